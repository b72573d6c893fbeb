// The command-line arguments every web view of the process runs with: an unreachable proxy
// (with the app's own hosts bypassing it) and the engine's background network services off.
#pragma once

#include <string>

namespace nuvelo::desktop {

// The argument string, arguments separated by single spaces.
std::string browserArguments();

// Writes the argument string to WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS (replacing any value) and
// hands it to Chromium through QTWEBENGINE_CHROMIUM_FLAGS, keeping flags already there after
// ours. Must run before the web engine starts. Throws SystemError when the environment cannot
// be changed.
void applyBrowserArguments();

}  // namespace nuvelo::desktop
