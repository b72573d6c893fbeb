/*
 * Picks the workspace's directory by probing for known database file names in a fixed order where
 * the first match wins, and falls back to a path that may not exist yet.
 */
#include "desktop/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace nuvelo::desktop {

namespace {

// With an error_code, a folder that cannot be examined counts as not holding the file instead of
// throwing out of the search.
bool holds(const std::filesystem::path& dir, const char* file) {
  std::error_code ec;
  return std::filesystem::exists(dir / file, ec);
}

}  // namespace

std::optional<std::filesystem::path> roamingDataFolder() {
#ifdef _WIN32
  // An empty variable counts as unset; an empty base would make the application folder relative to
  // the working directory.
  if (const char* appData = std::getenv("APPDATA"); appData && *appData) return appData;
#else
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share";
  }
#endif
  return std::nullopt;
}

std::filesystem::path chooseDataDir(const std::filesystem::path& workingDir,
                                    const std::optional<std::filesystem::path>& roaming) {
  if (holds(workingDir, "nuvelo-human-resource.db")) return workingDir;

  // Without a roaming folder the application folder sits in the working directory, and its
  // parent stands in for the roaming folder when looking for earlier releases.
  std::filesystem::path base = roaming ? *roaming : workingDir;
  std::filesystem::path appFolder = base / kApplicationId;
  if (holds(appFolder, "nuvelo-human-resource.db") || holds(appFolder, "sample-workspace.db")) {
    return appFolder;
  }
  std::filesystem::path legacyBase = roaming ? *roaming : appFolder.parent_path();
  for (const char* name :
       {"Nuvelo Human Resource", "nuvelo-human-resource", "Tolvane HR", "tolvane-hr"}) {
    auto folder = legacyBase / name;
    // Folders form the outer loop, so any of these files in an earlier-listed folder beats every
    // file in a later one.
    for (const char* file : {"nuvelo-human-resource.db", "tolvane-hr.db", "sample-workspace.db"}) {
      if (holds(folder, file)) return folder;
    }
  }
  return appFolder;
}

}  // namespace nuvelo::desktop
