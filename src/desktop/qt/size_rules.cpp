/*
 * Takes a share of the monitor, then clamps width and height separately, so proportions can
 * change.
 */
#include "desktop/qt/size_rules.h"

#include <algorithm>

namespace nuvelo::desktop {

LogicalSize mainWindowSize(std::optional<LogicalSize> monitor) {
  if (!monitor) return {1400, 900};
  // 1920 × 1080 gives 1480 (1728 clamped) × 950.4.
  return {std::clamp(0.9 * monitor->width, 960.0, 1480.0),
          std::clamp(0.88 * monitor->height, 640.0, 960.0)};
}

LogicalSize kioskWindowSize(std::optional<LogicalSize> monitor) {
  if (!monitor) return {1080, 720};
  return {std::clamp(0.85 * monitor->width, 960.0, 1280.0),
          std::clamp(0.85 * monitor->height, 640.0, 820.0)};
}

}  // namespace nuvelo::desktop
