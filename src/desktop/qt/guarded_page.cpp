/*
 * Decides what a page in a window may do: where it may navigate, whether it can open windows and
 * which device features it gets. The web engine calls the overrides, and the constructor connects
 * the remaining two events, permission requests and renderer exits. Refused navigations and script
 * errors go to the standard error stream under the page's name.
 */
#include "desktop/qt/guarded_page.h"

#include <iostream>

#include "desktop/qt/app_origin.h"

namespace nuvelo::desktop {

bool isAppOrigin(const QUrl& origin) {
  return origin.scheme() == QLatin1String(kAppScheme) && origin.host() == QLatin1String(kAppHost);
}

// Wider than isAppOrigin: a page from the asset host may be navigated to, but gets no camera or
// notifications.
bool isAppPage(const QUrl& url) {
  return isAppOrigin(url) ||
         (url.scheme() == QLatin1String("http") && url.host() == QLatin1String(kAssetHost));
}

GuardedPage::GuardedPage(QWebEngineProfile* profile, QString name, QObject* parent)
    : QWebEnginePage(profile, parent), name_(std::move(name)) {
  connect(this, &QWebEnginePage::featurePermissionRequested, this, &GuardedPage::decidePermission);
  // A crashed or killed renderer would leave the window blank; load the page again.
  connect(this, &QWebEnginePage::renderProcessTerminated, this,
          [this](RenderProcessTerminationStatus status, int) {
            if (status != NormalTerminationStatus) triggerAction(Reload);
          });
}

// Returning false cancels the navigation. The frame argument is ignored, so subframes obey the
// same rule as the main page.
bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
  if (isAppPage(url)) return true;
  std::cerr << "[" << name_.toStdString()
            << "] navigation refused: " << url.toDisplayString().toStdString() << std::endl;
  return false;
}

// With no page to load into, the engine drops the request for a new window.
QWebEnginePage* GuardedPage::createWindow(WebWindowType) { return nullptr; }

void GuardedPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message, int line,
                                           const QString& source) {
  if (level != ErrorMessageLevel) return;
  std::cerr << "[" << name_.toStdString() << "] " << message.toStdString() << " ("
            << source.toStdString() << ":" << line << ")" << std::endl;
}

void GuardedPage::decidePermission(const QUrl& origin, Feature feature) {
  const bool allowed =
      isAppOrigin(origin) && (feature == MediaVideoCapture || feature == Notifications);
  // Denials are answered explicitly too, so the requesting script gets a result. No prompt is
  // shown, despite the names of the constants.
  setFeaturePermission(origin, feature, allowed ? PermissionGrantedByUser : PermissionDeniedByUser);
}

}  // namespace nuvelo::desktop
