// One top-level window of the application: frameless, dark before its page paints, showing
// the client page with the host bridge injected under the window's label.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "desktop/qt/size_rules.h"

class QWebChannel;
class QWebEngineView;

namespace nuvelo::desktop {

class GuardedPage;
class HostBridge;
struct HostServices;

struct WindowSpec {
  QString label;
  QString title;
  LogicalSize size;
  std::optional<LogicalSize> minimumSize;
  bool resizable = true;
};

class AppWindow final : public QWidget {
  Q_OBJECT
 public:
  // Creates the window hidden and starts loading the start page. `services` must outlive it.
  AppWindow(const WindowSpec& spec, HostServices& services);
  ~AppWindow() override;

  const QString& label() const { return label_; }
  QWebEngineView* view() const { return view_.get(); }

  // Sets the inner size in logical pixels (rounded to whole pixels).
  void resizeLogical(LogicalSize size);
  void centerOnScreen();
  // Shows the window, restored if it was minimized, raised and focused.
  void bringForward();
  // Lets the next close go through. The kiosk window otherwise answers a close from outside
  // (its system menu, Alt+F4) by asking its page, which opens the unlock dialog.
  void allowClose() { closeAllowed_ = true; }

 Q_SIGNALS:
  void closed(const QString& label);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  const QString label_;
  bool closeAllowed_ = false;
  // Declared in this order so the view goes first, then the channel, bridge and page.
  std::unique_ptr<GuardedPage> page_;
  std::unique_ptr<HostBridge> bridge_;
  std::unique_ptr<QWebChannel> channel_;
  std::unique_ptr<QWebEngineView> view_;
};

}  // namespace nuvelo::desktop
