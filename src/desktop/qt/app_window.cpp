/*
 * Builds a frameless window around one web page and connects that page to the host. The web
 * channel, the bridge object and the injected script are all in place before the start page loads,
 * since its scripts may need them at once. Tear-down starts with the view and ends with the page.
 * A close normally goes through and emits the window's label; the kiosk window refuses it and
 * notifies its page until allowClose has been called.
 */
#include "desktop/qt/app_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <cmath>

#include "desktop/qt/app_origin.h"
#include "desktop/qt/guarded_page.h"
#include "desktop/qt/host_bridge.h"
#include "desktop/qt/host_services.h"
#include "desktop/qt/make_child.h"
#include "desktop/qt/web_profile.h"

namespace nuvelo::desktop {

namespace {

const QColor kBackground(0x18, 0x1D, 0x28);
// The event the kiosk page listens for to open its unlock dialog.
constexpr char kCloseRequestScript[] =
    "window.dispatchEvent(new CustomEvent('nuvelo-close-request'));";

// Rounds each side to the nearest pixel: 1023.6 by 700.4 becomes 1024 by 700.
QSize whole(LogicalSize size) {
  return {int(std::lround(size.width)), int(std::lround(size.height))};
}

}  // namespace

AppWindow::AppWindow(const WindowSpec& spec, HostServices& services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), label_(spec.label) {
  setWindowTitle(spec.title);
  setObjectName(spec.label);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackground);
  setPalette(palette);
  setAutoFillBackground(true);
  if (spec.resizable) {
    resizeLogical(spec.size);
    if (spec.minimumSize) setMinimumSize(whole(*spec.minimumSize));
  } else {
    // A fixed size sets both minimum and maximum, so spec.minimumSize is not consulted here.
    setFixedSize(whole(spec.size));
  }

  page_ = std::make_unique<GuardedPage>(services.profile.profile(), label_);
  page_->setBackgroundColor(kBackground);
  // The page's own full-screen request (the kiosk's toggle) fills the screen with the window.
  connect(page_.get(), &QWebEnginePage::fullScreenRequested, this,
          [this](QWebEngineFullScreenRequest request) {
            request.accept();
            if (request.toggleOn())
              showFullScreen();
            else
              showNormal();
          });
  bridge_ =
      std::make_unique<HostBridge>(label_, services.router, services.printer, services.replies);
  channel_ = std::make_unique<QWebChannel>();
  // Page scripts find the bridge in the channel under this name. Registering does not transfer
  // ownership; bridge_ keeps it.
  channel_->registerObject(QStringLiteral("nuveloHost"), bridge_.get());
  // The channel's transport is visible only in the world named here, so the bridge script below
  // must run in the same one.
  page_->setWebChannel(channel_.get(), QWebEngineScript::MainWorld);

  QWebEngineScript bridgeScript;
  bridgeScript.setName(QStringLiteral("nuvelo-host"));
  bridgeScript.setSourceCode(services.bridgeScript(label_));
  // Runs before the page's own scripts, so they can rely on the bridge script having run.
  bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
  bridgeScript.setWorldId(QWebEngineScript::MainWorld);
  bridgeScript.setRunsOnSubFrames(false);
  page_->scripts().insert(bridgeScript);

  view_ = std::make_unique<QWebEngineView>();
  view_->setPage(page_.get());
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* layout = makeChild<QVBoxLayout>(nullptr);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_.get());
  setLayout(layout);

  page_->load(QUrl(QString::fromLatin1(kStartPage)));
}

AppWindow::~AppWindow() {
  // The layout also made the view a child widget of this window; deleting it here takes it off the
  // child list before QWidget's destructor deletes the children. The page then lets go of the
  // channel before the channel is destroyed, and the bridge outlives the channel it is registered
  // with.
  view_.reset();
  page_->setWebChannel(nullptr);
  channel_.reset();
  bridge_.reset();
  page_.reset();
}

void AppWindow::resizeLogical(LogicalSize size) { resize(whole(size)); }

void AppWindow::centerOnScreen() {
  if (const QScreen* s = screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
  }
}

void AppWindow::bringForward() {
  // Clears only the minimized bit, so a maximized or full-screen window returns in that state.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void AppWindow::closeEvent(QCloseEvent* event) {
  if (label_ == QLatin1String("kiosk") && !closeAllowed_) {
    event->ignore();
    page_->runJavaScript(QString::fromLatin1(kCloseRequestScript));
    return;
  }
  event->accept();
  Q_EMIT closed(label_);
}

}  // namespace nuvelo::desktop
