#pragma once

#include <filesystem>
#include <optional>

namespace nuvelo::desktop {

// The application's folder name inside the roaming application-data folder.
inline constexpr const char* kApplicationId = "com.nuvelo.humanresource";

// The roaming application-data folder: %APPDATA% on Windows, $XDG_DATA_HOME or
// ~/.local/share elsewhere; nullopt when it cannot be determined.
std::optional<std::filesystem::path> roamingDataFolder();

// The data directory by the start-up rule: the working directory when it holds the workspace
// database, else the application folder when it holds a workspace, else the first folder of an
// earlier release that holds one, else the application folder. Nothing is created or moved.
std::filesystem::path chooseDataDir(const std::filesystem::path& workingDir,
                                    const std::optional<std::filesystem::path>& roaming);

}  // namespace nuvelo::desktop
