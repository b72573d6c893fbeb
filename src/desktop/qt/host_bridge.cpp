#include "desktop/qt/host_bridge.h"

#include "desktop/qt/app_origin.h"
#include "desktop/qt/one_time_store.h"
#include "desktop/qt/print_service.h"
#include "desktop/qt/request_router.h"

namespace nuvelo::desktop {

HostBridge::HostBridge(QString label, RequestRouter& router, PrintService& printer,
                       OneTimeStore& replies, QObject* parent)
    : QObject(parent),
      label_(std::move(label)),
      router_(router),
      printer_(printer),
      replies_(replies) {}

void HostBridge::request(int callId, const QString& method, const QString& payloadJson) {
  router_.handle(label_, method.toStdString(), payloadJson.toStdString(), this,
                 [this, callId](Reply reply) { deliver(callId, std::move(reply)); });
}

void HostBridge::print(int callId, const QString& html) {
  printer_.print(html, this,
                 [this, callId](const QString& error) { Q_EMIT printed(callId, error); });
}

void HostBridge::deliver(int callId, Reply reply) {
  if (reply.refused) {
    Q_EMIT refused(callId, QString::fromStdString(reply.text));
  } else if (qsizetype(reply.text.size()) > kChannelReplyLimit) {
    const QString id = replies_.put(std::move(reply.text));
    Q_EMIT repliedAt(callId, QLatin1String(kReplyPath) + id);
  } else {
    Q_EMIT replied(callId, QString::fromStdString(reply.text));
  }
}

}  // namespace nuvelo::desktop
