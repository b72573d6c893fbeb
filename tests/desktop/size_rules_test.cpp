/*
 * Checks that the main and kiosk window sizes scale with the monitor, stay between a minimum and a
 * maximum, and have fixed values when no monitor is known.
 */
#include "desktop/qt/size_rules.h"

#include <gtest/gtest.h>

namespace nuvelo::desktop {
namespace {

struct SizeCase {
  const char* name;
  std::optional<LogicalSize> monitor;
  LogicalSize main;
  LogicalSize kiosk;
};

TEST(SizeRules, FollowTheMonitorWithinTheirBounds) {
  // For the main window, 950.4 is 0.88 of 1080 and 1152 is 0.9 of 1280. The minimum wins even on a
  // smaller monitor: 800x600 still gives 960x640.
  const SizeCase cases[] = {
      {"full HD", LogicalSize{1920, 1080}, {1480, 950.4}, {1280, 820}},
      {"720p", LogicalSize{1280, 720}, {1152, 640}, {1088, 640}},
      {"4K logical", LogicalSize{3840, 2160}, {1480, 960}, {1280, 820}},
      {"small", LogicalSize{800, 600}, {960, 640}, {960, 640}},
      {"no monitor", std::nullopt, {1400, 900}, {1080, 720}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LogicalSize main = mainWindowSize(c.monitor);
    EXPECT_DOUBLE_EQ(main.width, c.main.width);
    EXPECT_DOUBLE_EQ(main.height, c.main.height);
    const LogicalSize kiosk = kioskWindowSize(c.monitor);
    EXPECT_DOUBLE_EQ(kiosk.width, c.kiosk.width);
    EXPECT_DOUBLE_EQ(kiosk.height, c.kiosk.height);
  }
}

}  // namespace
}  // namespace nuvelo::desktop
