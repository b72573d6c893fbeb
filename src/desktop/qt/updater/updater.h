// Finds, downloads, verifies and installs updates (the host's application-updater component).
//
// Addresses must be HTTPS; plain HTTP is accepted only for loopback hosts (tests), and every
// redirect is held to the same rule. A package is streamed to a temporary file beside the
// installed application while its BLAKE2b-512 digest is computed; only when the minisign
// signature verifies is the file moved over the installation in one rename. Nothing is replaced
// otherwise, and the temporary file is removed.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "desktop/qt/updater/release.h"

class QNetworkReply;

namespace nuvelo::desktop {

struct UpdaterConfig {
  std::string baseUrl;    // the update server's base address
  std::string publicKey;  // Base64 of the minisign public-key file
  std::string currentVersion;
  std::string target{platformTarget()};
  std::string arch{platformArch()};
  std::filesystem::path installPath;  // the file that an update replaces
};

// True for https URLs, and for http URLs whose host is a loopback address or "localhost".
bool isAllowedUpdateUrl(const QUrl& url);

class Updater : public QObject {
  Q_OBJECT
 public:
  using CheckDone = std::function<void(std::optional<Release> release, QString error)>;
  using InstallDone = std::function<void(QString error)>;

  explicit Updater(UpdaterConfig config, QObject* parent = nullptr);

  // Asks the endpoint of `channel` for a newer release. `done` gets the release (nullopt when
  // there is none) or, on failure, an empty release and the error text.
  void check(const std::string& channel, CheckDone done);

  // Downloads `release`, verifies its signature and replaces the installation. `done` gets an
  // empty text on success, else the error; on error nothing was replaced.
  void install(const Release& release, InstallDone done);

  const UpdaterConfig& config() const { return config_; }

 private:
  QNetworkReply* get(const QUrl& url);

  UpdaterConfig config_;
  QNetworkAccessManager network_;
};

}  // namespace nuvelo::desktop
