// What every window needs from the host; owned by the application, outlives all windows.
#pragma once

#include <QString>

namespace nuvelo::desktop {

class OneTimeStore;
class PrintService;
class RequestRouter;
class WebProfile;

struct HostServices {
  WebProfile& profile;
  RequestRouter& router;
  PrintService& printer;
  OneTimeStore& replies;

  // The injected bridge script for a window with `label`.
  QString bridgeScript(const QString& label) const;
};

}  // namespace nuvelo::desktop
