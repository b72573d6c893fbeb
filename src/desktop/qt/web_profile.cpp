#include "desktop/qt/web_profile.h"

#include <QPainter>
#include <QPixmap>
#include <QWebEngineNotification>
#include <QWebEngineSettings>

#include "desktop/qt/app_origin.h"
#include "desktop/qt/guarded_page.h"

namespace nuvelo::desktop {

void AppOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  const QString scheme = url.scheme();
  const bool allowed = isAppOrigin(url) || scheme == QLatin1String("data") ||
                       scheme == QLatin1String("blob") || scheme == QLatin1String("about");
  if (!allowed) info.block(true);
}

WebProfile::WebProfile(const std::filesystem::path& storageDir, const QString& webRoot,
                       OneTimeStore& replies, OneTimeStore& printDocuments)
    : profile_(std::make_unique<QWebEngineProfile>(QStringLiteral("nuvelo"))),
      scheme_(webRoot, replies, printDocuments) {
  const QString storage = QString::fromStdU16String(storageDir.u16string());
  profile_->setPersistentStoragePath(storage);
  profile_->setCachePath(storage + QStringLiteral("/cache"));
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile_->setSpellCheckEnabled(false);
  profile_->installUrlSchemeHandler(kAppScheme, &scheme_);
  profile_->setUrlRequestInterceptor(&interceptor_);
  profile_->setNotificationPresenter(
      [this](std::unique_ptr<QWebEngineNotification> n) { notify(std::move(n)); });
  QWebEngineSettings* settings = profile_->settings();
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
  // The kiosk's "Fullscreen Kiosk" asks for full screen; the window follows (AppWindow).
  settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
  // The profile shows only the app's own pages (the navigation guard keeps others out): they
  // copy badges, codes and letters to the clipboard, and the unattended kiosk plays its tones
  // without a click first.
  settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, true);
  // The engine grants the asynchronous clipboard (navigator.clipboard, the only way to put a
  // PNG there) only when pasting is allowed as well; without it every copy is refused.
  settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, true);
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

WebProfile::~WebProfile() {
  profile_->setUrlRequestInterceptor(nullptr);
  profile_->removeAllUrlSchemeHandlers();
}

void WebProfile::notify(std::unique_ptr<QWebEngineNotification> notification) {
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  if (!tray_) {
    QPixmap icon(32, 32);
    icon.fill(QColor(0x18, 0x1D, 0x28));
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4F, 0x8C, 0xFF));
    painter.drawEllipse(6, 6, 20, 20);
    painter.end();
    tray_ = std::make_unique<QSystemTrayIcon>(QIcon(icon));
    tray_->setToolTip(QStringLiteral("Nuvelo Human Resource"));
    tray_->show();
  }
  tray_->showMessage(notification->title(), notification->message());
  notification->show();
}

}  // namespace nuvelo::desktop
