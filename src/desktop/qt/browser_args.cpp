/*
 * Assembles the browser engine's switches into one string and publishes it through environment
 * variables, which has to happen before the engine starts and reads them.
 */
#include "desktop/qt/browser_args.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "desktop/qt/app_origin.h"
#include "nuvelo/platform.h"

namespace nuvelo::desktop {

std::string browserArguments() {
  // Nothing can listen on port 0, so requests sent to this proxy fail; hosts on the bypass list
  // are reached directly.
  return std::string("--proxy-server=http://127.0.0.1:0") +
         " --proxy-bypass-list=<local>;localhost;127.0.0.1;" + kAssetHost +
         " --disable-background-networking --disable-component-update --disable-sync"
         " --disable-domain-reliability --no-pings --no-report-upload"
         " --disable-features=Translate,AutofillServerCommunication,OptimizationHints,"
         "MediaRouter,DialMediaRouteProvider,NetworkTimeTracker,"
         "CertificateTransparencyComponentUpdater,CalculateNativeWinOcclusion,"
         "AudioServiceOutOfProcess";
}

namespace {

// Replaces any existing value on either platform; the 1 passed to setenv asks for that.
void setVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  if (_putenv_s(name, value.c_str()) != 0)
#else
  if (setenv(name, value.c_str(), 1) != 0)
#endif
    throw SystemError(std::string("Cannot set ") + name + ": " + std::strerror(errno));
}

}  // namespace

void applyBrowserArguments() {
  const std::string args = browserArguments();
  setVariable("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", args);
  // Existing flags are copied into the new string before the variable is set, because setting it
  // may invalidate the pointer from getenv.
  const char* existing = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string flags = args;
  if (existing && *existing) flags += std::string(" ") + existing;
  setVariable("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace nuvelo::desktop
