/*
 * Pins down the browser command line and how it reaches the environment. One test compares the
 * whole string, so a changed, added or reordered flag fails it; the other applies the arguments
 * over several starting environments and reads both variables back.
 */
#include "desktop/qt/browser_args.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace nuvelo::desktop {
namespace {

TEST(BrowserArguments, AreTheFixedStringInOrder) {
  EXPECT_EQ(browserArguments(),
            "--proxy-server=http://127.0.0.1:0 "
            "--proxy-bypass-list=<local>;localhost;127.0.0.1;app.localhost "
            "--disable-background-networking --disable-component-update --disable-sync "
            "--disable-domain-reliability --no-pings --no-report-upload "
            "--disable-features=Translate,AutofillServerCommunication,OptimizationHints,"
            "MediaRouter,DialMediaRouteProvider,NetworkTimeTracker,"
            "CertificateTransparencyComponentUpdater,CalculateNativeWinOcclusion,"
            "AudioServiceOutOfProcess");
}

TEST(BrowserArguments, ReplaceTheWebViewVariableAndKeepExistingChromiumFlagsAfterOurs) {
  struct Case {
    const char* existingFlags;  // nullptr: unset
    std::string expectedFlags;
  };
  // Unset and empty must give the same result, without a trailing space; existing flags follow
  // after a single space.
  const Case cases[] = {
      {nullptr, browserArguments()},
      {"", browserArguments()},
      {"--no-sandbox --use-fake-ui-for-media-stream",
       browserArguments() + " --no-sandbox --use-fake-ui-for-media-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.existingFlags ? c.existingFlags : "(unset)");
    // Both variables are set up anew for each case because applyBrowserArguments overwrites them.
    // The placeholder flag shows that an earlier value is replaced and not extended.
    setenv("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", "--user-choice", 1);
    if (c.existingFlags)
      setenv("QTWEBENGINE_CHROMIUM_FLAGS", c.existingFlags, 1);
    else
      unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    applyBrowserArguments();
    EXPECT_EQ(std::getenv("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS"), browserArguments());
    EXPECT_EQ(std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"), c.expectedFlags);
  }
  // The environment belongs to the whole process, so values left behind would reach later tests.
  // EXPECT_EQ does not end the test on a mismatch, so this cleanup still runs then.
  unsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  unsetenv("WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS");
}

}  // namespace
}  // namespace nuvelo::desktop
