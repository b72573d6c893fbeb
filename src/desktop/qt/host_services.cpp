/*
 * Builds the script injected into a window's page from a template resource, putting two library
 * scripts and the window's label in place of its markers. The template is assembled on the first
 * call and kept for later ones; only the label differs.
 */
#include "desktop/qt/host_services.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include "nuvelo/platform.h"

namespace nuvelo::desktop {

namespace {

QString readResource(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) throw SystemError("Missing resource " + name.toStdString());
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString HostServices::bridgeScript(const QString& label) const {
  static const QString templ =
      readResource(QStringLiteral(":/nuvelo/bridge.js"))
          .replace(QStringLiteral("/*__QWEBCHANNEL_JS__*/"),
                   readResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")))
          .replace(QStringLiteral("/*__REPLY_UNPACK_JS__*/"),
                   readResource(QStringLiteral(":/nuvelo/reply_unpack.js")));
  // The label goes in as a JSON string literal (labels are fixed names, but stay safe).
  const QByteArray quoted = QJsonDocument(QJsonArray{label}).toJson(QJsonDocument::Compact);
  // A copy, since replace() edits in place and the shared template must keep its marker.
  QString script = templ;
  // For the label main, the array text ["main"] loses its brackets and leaves "main", which
  // replaces the marker together with its quotes.
  return script.replace(QStringLiteral("\"__NUVELO_LABEL__\""),
                        QString::fromUtf8(quoted.mid(1, quoted.size() - 2)));
}

}  // namespace nuvelo::desktop
