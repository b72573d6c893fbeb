/*
 * Answers the web engine's requests for the application's own pages from three sources: two
 * one-time stores and the files under the web root. requestStarted checks the method and host,
 * then chooses the source by path prefix, and whatever matches no prefix is treated as a file.
 * Each path through the handler ends in one reply or one failure on the job. HTML has the content
 * policy added on its way out, with the theme script allowed for bundle pages but not for print
 * documents.
 */
#include "desktop/qt/app_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <cstring>

#include "desktop/qt/app_origin.h"
#include "desktop/qt/content_policy.h"
#include "desktop/qt/make_child.h"
#include "desktop/qt/one_time_store.h"
#include "desktop/qt/reply_device.h"

namespace nuvelo::desktop {

void registerAppScheme() {
  QWebEngineUrlScheme scheme(kAppScheme);
  // Host syntax gives these URLs a host part without port or user information, which
  // requestStarted compares with kAppHost.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled |
                  QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

namespace {

void reply(QWebEngineUrlRequestJob* job, const QByteArray& contentType, QByteArray body) {
  // The engine reads from the device after this function has returned, so the buffer has to live
  // as long as the job and cannot be a local.
  auto* buffer = makeChild<QBuffer>(job);
  buffer->setData(std::move(body));
  job->reply(contentType, buffer);
}

QByteArray htmlWithPolicy(std::string_view html, bool allowThemeScript) {
  return QByteArray::fromStdString(withContentPolicy(html, allowThemeScript));
}

QByteArray contentTypeOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  // Script and WebAssembly types are fixed here because browsers reject module scripts and
  // streaming compilation served under other types.
  if (suffix == QLatin1String("js") || suffix == QLatin1String("mjs")) return "text/javascript";
  if (suffix == QLatin1String("wasm")) return "application/wasm";
  static const QMimeDatabase mimes;
  // MatchExtension goes by the file name alone and does not read the content.
  return mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
}

}  // namespace

AppSchemeHandler::AppSchemeHandler(QString webRoot, OneTimeStore& replies,
                                   OneTimeStore& printDocuments, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent),
      webRoot_(std::move(webRoot)),
      replies_(replies),
      printDocuments_(printDocuments) {
  // Resource roots leave canonicalRoot_ empty, which makes serveFile skip its comparison of
  // canonical paths.
  if (!webRoot_.startsWith(':')) canonicalRoot_ = QFileInfo(webRoot_).canonicalFilePath();
}

void AppSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != QLatin1String(kAppHost))
    return job->fail(QWebEngineUrlRequestJob::RequestDenied);
  // Decoded before any check, so an encoded "%2e%2e" reaches serveFile's tests as "..".
  const QString path = url.path(QUrl::FullyDecoded);

  if (path.startsWith(QLatin1String(kReplyPath))) {
    auto body = replies_.take(path.mid(int(std::strlen(kReplyPath))));
    if (!body) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return job->reply("application/json", makeChild<ReplyDevice>(job, std::move(body)));
  }
  if (path.startsWith(QLatin1String(kPrintPath))) {
    auto body = printDocuments_.take(path.mid(int(std::strlen(kPrintPath))));
    if (!body) return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return reply(job, "text/html", htmlWithPolicy(body->text(), false));
  }
  serveFile(job, path == QLatin1String("/") ? QStringLiteral("/index.html") : path);
}

void AppSchemeHandler::serveFile(QWebEngineUrlRequestJob* job, const QString& path) {
  // Paths are relative to the root and may not climb out of it.
  if (!path.startsWith('/') || path.contains(QLatin1String("/../")) ||
      path.endsWith(QLatin1String("/..")) || path.contains('\\') || path.contains(QChar(0)))
    return job->fail(QWebEngineUrlRequestJob::RequestDenied);
  QString file = webRoot_ + path;
  if (!canonicalRoot_.isEmpty()) {
    // The canonical path has symbolic links resolved and is empty for a missing file, so a link
    // that leads out of the root is refused too. The added slash matters: with root "/srv/ui", a
    // file in "/srv/ui-old" would otherwise match.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(canonicalRoot_ + '/'))
      return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    file = canonical;
  }
  QFile source(file);
  if (QFileInfo(file).isDir() || !source.open(QIODevice::ReadOnly))
    return job->fail(QWebEngineUrlRequestJob::UrlNotFound);
  QByteArray body = source.readAll();
  const QByteArray type = contentTypeOf(file);
  if (type == "text/html")
    body = htmlWithPolicy(std::string_view(body.constData(), body.size()), true);
  reply(job, type, std::move(body));
}

}  // namespace nuvelo::desktop
