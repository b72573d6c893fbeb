/*
 * Keeps the windows in a map keyed by label and turns action names into calls on them. An action
 * first looks up its calling window, then acts on it directly or hands over to the steps that open
 * the kiosk, leave the splash screen or schedule a close. The closed signal leads to forget, which
 * takes the window out of the map and deletes it later, so a pointer from find must not be kept
 * across events.
 */
#include "desktop/qt/window_manager.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "desktop/qt/host_services.h"
#include "nuvelo/host.h"
#include "nuvelo/platform.h"

namespace nuvelo::desktop {

namespace {

const QString kMain = QStringLiteral("main");
const QString kKiosk = QStringLiteral("kiosk");
const QString kSplash = QStringLiteral("splashscreen");
const QString kProductTitle = QString::fromLatin1(kProductName.data(), kProductName.size());

}  // namespace

std::optional<LogicalSize> monitorSize(const QScreen* screen) {
  if (!screen) return std::nullopt;
  const QSize size = screen->size();  // device-independent, i.e. logical, pixels
  if (size.isEmpty()) return std::nullopt;
  return LogicalSize{double(size.width()), double(size.height())};
}

WindowManager::WindowManager(HostServices& services) : services_(services) {}

WindowManager::~WindowManager() { closeAll(); }

void WindowManager::createStartupWindows() {
  create({kSplash, kProductTitle, kSplashSize, std::nullopt, false});
  create({kMain, kProductTitle, mainWindowSize(monitorSize(QGuiApplication::primaryScreen())),
          kMainMinimumSize, true});
}

// The map owns the window and the returned pointer is only borrowed. Storing under a label already
// in use would delete the old window at once, which is why openKiosk looks for an existing kiosk
// first.
AppWindow* WindowManager::create(const WindowSpec& spec) {
  auto window = std::make_unique<AppWindow>(spec, services_);
  AppWindow* raw = window.get();
  connect(raw, &AppWindow::closed, this, &WindowManager::forget);
  windows_[spec.label] = std::move(window);
  return raw;
}

AppWindow* WindowManager::find(const QString& label) const {
  const auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

void WindowManager::perform(const QString& label, const std::string& action) {
  AppWindow* caller = find(label);
  if (!caller) throw SystemError("The window " + label.toStdString() + " does not exist");

  if (action == "minimize") {
    caller->showMinimized();
  } else if (action == "maximize") {
    if (caller->isMaximized())
      caller->showNormal();
    else
      caller->showMaximized();
  } else if (action == "drag") {
    // Only possible while a mouse button is held on the window; otherwise nothing happens.
    if (QWindow* handle = caller->windowHandle()) handle->startSystemMove();
  } else if (action == "show") {
    caller->bringForward();
  } else if (action == "close") {
    if (label == kKiosk)
      if (AppWindow* main = find(kMain)) main->bringForward();
    closeLater(caller);
  } else if (action == "open_kiosk") {
    openKiosk(*caller);
  } else if (action == "close_kiosk") {
    if (AppWindow* kiosk = find(kKiosk)) {
      if (AppWindow* main = find(kMain)) main->bringForward();
      closeLater(kiosk);
    }
  } else if (action == "enter_workspace" || action == "close_splashscreen") {
    enterWorkspace(*caller);
  } else {
    throw SystemError("Unknown window action " + action);
  }
}

void WindowManager::openKiosk(AppWindow& caller) {
  if (AppWindow* kiosk = find(kKiosk)) return kiosk->bringForward();
  QScreen* screen = caller.screen();
  AppWindow* kiosk = create({kKiosk, QStringLiteral("Nuvelo Punch Kiosk"),
                             kioskWindowSize(monitorSize(screen)), kKioskMinimumSize, true});
  if (screen) kiosk->setScreen(screen);
  kiosk->centerOnScreen();
  kiosk->bringForward();
}

// While the splash screen is in the map, main comes forward before the splash closes, whichever
// window called. Without a splash, the caller itself takes the main window's minimum and size.
void WindowManager::enterWorkspace(AppWindow& caller) {
  if (AppWindow* splash = find(kSplash)) {
    if (AppWindow* main = find(kMain)) main->bringForward();
    closeLater(splash);
    return;
  }
  caller.setMinimumSize(int(kMainMinimumSize.width), int(kMainMinimumSize.height));
  caller.resizeLogical(mainWindowSize(monitorSize(caller.screen())));
  caller.centerOnScreen();
  caller.bringForward();
}

// The window is the timer's context object, so if it is deleted before the timer fires, the lambda
// never runs on a dangling pointer.
void WindowManager::closeLater(AppWindow* window) {
  window->allowClose();
  QTimer::singleShot(0, window, [window] { window->close(); });
}

void WindowManager::forget(const QString& label) {
  const auto it = windows_.find(label);
  if (it == windows_.end()) return;
  it->second->hide();
  // The window may still be emitting the signal that led here, so it is released from the map and
  // deleted later; erasing it while owned would destroy the sender mid-call.
  it->second.release()->deleteLater();
  windows_.erase(it);
}

void WindowManager::closeAll() {
  while (!windows_.empty()) {
    auto it = windows_.begin();
    // Removed from the map and disconnected first, so a closed signal during destruction cannot
    // reach forget and change the map; the window dies at the end of each pass.
    std::unique_ptr<AppWindow> window = std::move(it->second);
    windows_.erase(it);
    window->disconnect(this);
  }
}

}  // namespace nuvelo::desktop
