// The one persistent web profile shared by all windows: app:// scheme, request interceptor,
// desktop notifications, local storage kept under the data directory.
#pragma once

#include <QSystemTrayIcon>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

#include <filesystem>
#include <memory>

#include "desktop/qt/app_scheme.h"

namespace nuvelo::desktop {

class OneTimeStore;

// Refuses every load outside the app's own origin (data: and blob: URLs excepted).
class AppOnlyInterceptor final : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

class WebProfile {
 public:
  // Storage goes to `storageDir`; pages are served from `webRoot` (see AppSchemeHandler).
  // Both stores must outlive the profile.
  WebProfile(const std::filesystem::path& storageDir, const QString& webRoot, OneTimeStore& replies,
             OneTimeStore& printDocuments);
  ~WebProfile();
  WebProfile(const WebProfile&) = delete;
  WebProfile& operator=(const WebProfile&) = delete;

  QWebEngineProfile* profile() const { return profile_.get(); }

 private:
  void notify(std::unique_ptr<class QWebEngineNotification> notification);

  std::unique_ptr<QWebEngineProfile> profile_;
  AppSchemeHandler scheme_;
  AppOnlyInterceptor interceptor_;
  std::unique_ptr<QSystemTrayIcon> tray_;
};

}  // namespace nuvelo::desktop
