// The application's windows (at most one per label) and the nine window actions.
//
// Windows are created and acted on only on the GUI thread. A window that closes is deleted
// after the current event, so a page can close its own window from inside its request.
#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "desktop/qt/app_window.h"

class QScreen;

namespace nuvelo::desktop {

struct HostServices;

// The monitor's logical size, or nullopt without a monitor.
std::optional<LogicalSize> monitorSize(const QScreen* screen);

class WindowManager final : public QObject {
  Q_OBJECT
 public:
  explicit WindowManager(HostServices& services);
  ~WindowManager() override;

  // The splash screen (860 × 520), then the main window sized for the primary monitor; both
  // hidden until their pages ask.
  void createStartupWindows();

  AppWindow* find(const QString& label) const;

  // Carries out `action` for the window `label`. Throws SystemError when it cannot.
  void perform(const QString& label, const std::string& action);

  // Deletes every window (and with it its page), e.g. before the web profile goes away.
  void closeAll();

 private:
  AppWindow* create(const WindowSpec& spec);
  void openKiosk(AppWindow& caller);
  void enterWorkspace(AppWindow& caller);
  // Closes `window` once the current event is done.
  void closeLater(AppWindow* window);
  void forget(const QString& label);

  HostServices& services_;
  std::map<QString, std::unique_ptr<AppWindow>> windows_;
};

}  // namespace nuvelo::desktop
