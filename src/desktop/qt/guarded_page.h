// A web page that stays inside the application: navigation only to the app's own pages,
// window.open leading nowhere, camera and notifications only for the app's own origin.
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace nuvelo::desktop {

// app://localhost/… or http://<asset host>/…
bool isAppPage(const QUrl& url);
// The app's own origin (scheme app, host localhost), whatever the path.
bool isAppOrigin(const QUrl& origin);

class GuardedPage final : public QWebEnginePage {
  Q_OBJECT
 public:
  // `name` tags console messages on the standard error stream (the window label).
  GuardedPage(QWebEngineProfile* profile, QString name, QObject* parent = nullptr);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int line, const QString& source) override;

 private:
  void decidePermission(const QUrl& origin, Feature feature);

  QString name_;
};

}  // namespace nuvelo::desktop
