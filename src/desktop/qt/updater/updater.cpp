/*
 * Asks the server for a release and, on request, downloads, verifies and installs it. Both jobs go
 * through get, which applies one address rule to redirects, and end in a finished handler where
 * failureOf sorts out what went wrong. install hashes the package while writing it to a temporary
 * file, and only a verified file replaces the program or, on Windows, is started. The handlers run
 * on the event loop, while some failures call `done` before check or install returns.
 */
#include "desktop/qt/updater/updater.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryFile>

#include <memory>
#include <system_error>

#include "desktop/qt/updater/minisign.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace nuvelo::desktop {

namespace {

constexpr qint64 kMaxDescriptionBytes = 1 << 20;
constexpr qint64 kMaxPackageBytes = qint64(1) << 30;
// Qt applies this to a stalled transfer, not to the total time, so a slow but steady download can
// take longer.
constexpr int kTransferTimeoutMs = 60'000;
constexpr char kRefusal[] = "nuveloRefusal";  // reply property: why the updater aborted it
constexpr char kHttpsOnly[] = "Update addresses must use HTTPS";

// The reason must be stored first: abort emits finished at once, and that handler reads it.
void refuse(QNetworkReply* reply, const QString& why) {
  reply->setProperty(kRefusal, why);
  reply->abort();
}

// The failure of a finished reply, or an empty text when it succeeded with a 2xx status.
QString failureOf(QNetworkReply* reply) {
  // The order picks the most telling message. An own refusal comes first, as Qt would report it as
  // a cancelled operation; without a status no response arrived; a bad status is named by its
  // number; last comes a transfer that broke off after a 2xx.
  if (const QVariant why = reply->property(kRefusal); why.isValid()) return why.toString();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return reply->errorString();
  const int code = status.toInt();
  if (code < 200 || code > 299)
    return QStringLiteral("Download request failed with status: %1").arg(code);
  if (reply->error() != QNetworkReply::NoError) return reply->errorString();
  return {};
}

// Keeps the installed file's mode and adds full owner rights, so 0644 becomes 0744. When the mode
// cannot be read, 0755 is used.
std::filesystem::perms installedPermissions(const std::filesystem::path& path) {
  using std::filesystem::perms;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  perms p = ec ? perms::unknown : status.permissions();
  if (p == perms::unknown)
    p = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
        perms::others_exec;
  return p | perms::owner_read | perms::owner_write | perms::owner_exec;
}

}  // namespace

bool isAllowedUpdateUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  if (scheme != QLatin1String("http")) return false;
  if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(url.host()) && address.isLoopback();
}

Updater::Updater(UpdaterConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {}

QNetworkReply* Updater::get(const QUrl& url) {
  QNetworkRequest request(url);
  // Under this policy Qt holds a redirect until redirectAllowed is emitted, which lets the handler
  // below test the new address. Without it, an accepted address could lead on to one that the rule
  // forbids.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::UserVerifiedRedirectPolicy);
  request.setTransferTimeout(kTransferTimeoutMs);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QByteArray("NuveloHR/") + QByteArray::fromStdString(config_.currentVersion));
  QNetworkReply* reply = network_.get(request);
  connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
    if (isAllowedUpdateUrl(to))
      Q_EMIT reply->redirectAllowed();
    else
      refuse(reply, kHttpsOnly);
  });
  return reply;
}

void Updater::check(const std::string& channel, CheckDone done) {
  const QUrl url(QString::fromStdString(resolveEndpoint(updateEndpoint(config_.baseUrl, channel),
                                                        config_.target, config_.arch,
                                                        config_.currentVersion)));
  if (!isAllowedUpdateUrl(url)) return done(std::nullopt, kHttpsOnly);
  QNetworkReply* reply = get(url);
  // Nothing is read before the end, so bytesAvailable is the size of the whole body so far.
  connect(reply, &QNetworkReply::readyRead, reply, [reply] {
    if (reply->bytesAvailable() > kMaxDescriptionBytes)
      refuse(reply, QStringLiteral("The update server's release description is too large"));
  });
  // With this object as context, the handler is dropped if the Updater is destroyed first.
  connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
    // Deletion waits for the event loop, because the reply is still emitting its signal and is
    // read below.
    reply->deleteLater();
    if (const QString failure = failureOf(reply); !failure.isEmpty())
      return done(std::nullopt, failure);
    // A 204 has no body, which parseRelease would reject as unreadable.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 204)
      return done(std::nullopt, {});
    const QByteArray body = reply->readAll();
    try {
      done(parseRelease(body.toStdString(), config_.target + "-" + config_.arch,
                        config_.currentVersion),
           {});
    } catch (const UpdateError& e) {
      done(std::nullopt, QString::fromUtf8(e.what()));
    }
  });
}

void Updater::install(const Release& release, InstallDone done) {
  // Key and signature are read before anything is downloaded.
  MinisignKey key;
  MinisignSignature signature;
  try {
    key = parsePublicKey(config_.publicKey);
    signature = parseSignature(release.signature);
  } catch (const UpdateError& e) {
    return done(QString::fromUtf8(e.what()));
  }
  const QUrl url(QString::fromStdString(release.url));
  if (!isAllowedUpdateUrl(url)) return done(kHttpsOnly);

#ifdef _WIN32
  // Windows: the package is an installer; it is kept in the temporary folder and run.
  const QString pattern =
      QDir::temp().filePath(QStringLiteral("nuvelo-hr-update-XXXXXX-") + url.fileName());
#else
  // The temporary file sits beside the installed one because a rename works only within one file
  // system. For a program named hr the pattern is ".hr.update-XXXXXX", and Qt fills in the X's.
  const auto& target = config_.installPath;
  const QString pattern = QString::fromStdString(
      (target.parent_path() / ("." + target.filename().string() + ".update-XXXXXX")).string());
#endif
  // Shared by the handlers below. When the last of them goes, the file object removes the file
  // from disk, so the early returns need no clean-up.
  auto file = std::make_shared<QTemporaryFile>(pattern);
  if (!file->open())
    return done(QStringLiteral("The update could not be saved: ") + file->errorString());
  auto digest = std::make_shared<Blake2b512>();
  auto received = std::make_shared<qint64>(0);

  QNetworkReply* reply = get(url);
  // Hashes the same chunk that it writes, so the digest describes the saved file without reading
  // it again. The size is tested first, so a chunk that goes over the limit is neither hashed nor
  // written.
  auto consume = [reply, file, digest, received] {
    const QByteArray chunk = reply->readAll();
    *received += chunk.size();
    if (*received > kMaxPackageBytes)
      return refuse(reply, QStringLiteral("The update package is too large"));
    digest->update({reinterpret_cast<const std::uint8_t*>(chunk.constData()),
                    static_cast<std::size_t>(chunk.size())});
    if (file->write(chunk) != chunk.size())
      refuse(reply, QStringLiteral("The update could not be saved: ") + file->errorString());
  };
  connect(reply, &QNetworkReply::readyRead, reply, consume);
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, file, digest, key, signature, consume, done = std::move(done)] {
            reply->deleteLater();
            // Bytes can still be waiting when the reply finishes, and they must be in the digest
            // before it is closed. If this last pass refuses the package, failureOf on the next
            // line picks that up.
            if (reply->property(kRefusal).isNull() && reply->bytesAvailable() > 0) consume();
            if (const QString failure = failureOf(reply); !failure.isEmpty()) return done(failure);
            try {
              // Comes before any step that touches the installed program or starts an installer;
              // on failure the download is just dropped.
              verifySignature(key, signature, digest->finish());
            } catch (const UpdateError& e) {
              return done(QString::fromUtf8(e.what()));
            }
            // Writes are buffered, so a full disk may show only here.
            if (!file->flush())
              return done(QStringLiteral("The update could not be saved: ") + file->errorString());
#ifdef _WIN32
            // The installer must outlive this object, and it is closed so that another process can
            // open it.
            file->setAutoRemove(false);
            file->close();
            const QString installer = file->fileName();
            // The file pattern ends in the download's own name, so the extension is there to
            // choose by. An .msi is not a program itself and needs msiexec.
            const bool started = installer.endsWith(QLatin1String(".msi"), Qt::CaseInsensitive)
                                     ? QProcess::startDetached(QStringLiteral("msiexec"),
                                                               {QStringLiteral("/i"),
                                                                QDir::toNativeSeparators(installer),
                                                                QStringLiteral("/passive")})
                                     : QProcess::startDetached(installer, {QStringLiteral("/P")});
            done(started ? QString() : QStringLiteral("The update installer could not be started"));
#else
            ::fsync(file->handle());
            // The sync above comes before the rename so that a power failure does not leave the
            // program's name on a half-written file.
            const std::filesystem::path staged = file->fileName().toStdString();
            std::error_code ec;
            // Temporary files are created for their owner alone and not executable, so the mode is
            // set before the file takes the program's place. If this fails, auto-remove is still
            // on and clears the file.
            std::filesystem::permissions(staged, installedPermissions(config_.installPath), ec);
            if (!ec) {
              file->setAutoRemove(false);
              file->close();
              // Replaces the old file in one step: the path holds either the old program or the
              // new one, and a running process keeps the old file open.
              std::filesystem::rename(staged, config_.installPath, ec);
              if (ec) {
                std::error_code ignored;
                // Auto-remove is off by now, so the leftover is deleted by hand. A separate error
                // code keeps the rename's error for the message.
                std::filesystem::remove(staged, ignored);
              }
            }
            done(ec ? QStringLiteral("The update could not be installed: ") +
                          QString::fromStdString(ec.message())
                    : QString());
#endif
          });
}

}  // namespace nuvelo::desktop
