#pragma once

#include <filesystem>

#include "nuvelo/platform.h"
#include "service/workspace.h"

namespace nuvelo::service {

// The daily copy at start-up and its retention. Never for the sample workspace; every failure
// is ignored so that start-up goes on.
void takeDailyCopy(Workspace& workspace, const std::filesystem::path& dataDir, TimePoint now);

}  // namespace nuvelo::service
