// Window sizes derived from a monitor's logical size (physical pixels / scale factor).
#pragma once

#include <optional>

namespace nuvelo::desktop {

struct LogicalSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const LogicalSize&, const LogicalSize&) = default;
};

// 0.9 W clamped to 960–1480, 0.88 H clamped to 640–960; 1400 × 900 without a monitor.
LogicalSize mainWindowSize(std::optional<LogicalSize> monitor);
// 0.85 W clamped to 960–1280, 0.85 H clamped to 640–820; 1080 × 720 without a monitor.
LogicalSize kioskWindowSize(std::optional<LogicalSize> monitor);

inline constexpr LogicalSize kSplashSize{860, 520};
inline constexpr LogicalSize kMainMinimumSize{960, 600};
inline constexpr LogicalSize kKioskMinimumSize{880, 600};

}  // namespace nuvelo::desktop
