#pragma once

#include <filesystem>
#include <iosfwd>

namespace nuvelo::desktop {

// The headless request mode: opens the workspace in `dataDir` like the desktop start-up, then
// answers one JSON request per input line with exactly one envelope line until end of input.
//   {"window":"main","method":"login","payload":{…},"dialogs":["/tmp/out.csv", null, true]}
// Returns the process exit code. Start-up failures are reported on `err`.
int runHeadless(const std::filesystem::path& dataDir, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace nuvelo::desktop
