// The app:// scheme: the client bundle, one-time large replies and documents to print.
#pragma once

#include <QString>
#include <QWebEngineUrlSchemeHandler>

namespace nuvelo::desktop {

class OneTimeStore;

// Registers the scheme with the web engine; must run before the QApplication exists.
void registerAppScheme();

class AppSchemeHandler final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  // `webRoot` is a resource folder (":/ui") or a directory on disk. HTML documents are served
  // with the content security policy inside. Both stores must outlive the handler.
  AppSchemeHandler(QString webRoot, OneTimeStore& replies, OneTimeStore& printDocuments,
                   QObject* parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  void serveFile(QWebEngineUrlRequestJob* job, const QString& path);

  QString webRoot_;
  QString canonicalRoot_;  // for a directory on disk; empty for resources
  OneTimeStore& replies_;
  OneTimeStore& printDocuments_;
};

}  // namespace nuvelo::desktop
