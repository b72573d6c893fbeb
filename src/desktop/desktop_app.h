#pragma once

#include <filesystem>

namespace nuvelo::desktop {

// Runs the windowed application (Qt) on the chosen data directory; returns the exit code.
int runDesktop(int argc, char** argv, const std::filesystem::path& dataDir);

}  // namespace nuvelo::desktop
