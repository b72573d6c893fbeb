/*
 * Carries calls from a window's page to the request router and the print service, and their
 * results back as signals. The call id travels inside each callback, so answers can arrive in any
 * order and still find their call. deliver chooses the route of a reply by its kind and size.
 */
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

// The router is used here one last time, so it must still exist when the bridge is destroyed.
HostBridge::~HostBridge() { router_.forgetWindow(label_); }

// `base` is a double because JavaScript numbers are. The limit 9e15 lies just below 2^53, up to
// which a double holds whole numbers exactly. Zero, negatives, NaN and 1e16 all become 0, which
// also avoids an undefined conversion.
void HostBridge::request(int callId, const QString& method, const QString& payloadJson,
                         double base) {
  // Generations are small whole numbers; anything else names none.
  const std::uint64_t pageGen = base >= 1 && base < 9e15 ? std::uint64_t(base) : 0;
  router_.handle(label_, method.toStdString(), payloadJson.toStdString(), pageGen, this,
                 [this, callId](Reply reply) { deliver(callId, std::move(reply)); });
}

void HostBridge::print(int callId, const QString& html) {
  printer_.print(html, this, [this, callId](PrintService::Outcome outcome, const QString& error) {
    // An outcome other than these two leaves the name empty, and the page then reads `error`.
    const QString name = outcome == PrintService::Outcome::Printed     ? QStringLiteral("printed")
                         : outcome == PrintService::Outcome::Cancelled ? QStringLiteral("cancelled")
                                                                       : QString();
    Q_EMIT printed(callId, name, error);
  });
}

void HostBridge::deliver(int callId, Reply reply) {
  const double gen = double(reply.gen);
  // The order of the tests matters: a packed part stays on the channel whatever its size, because
  // it is handled before the limit is checked.
  if (reply.refused) {
    Q_EMIT refused(callId, QString::fromStdString(reply.text));
  } else if (reply.packed) {
    Q_EMIT repliedPart(callId, QString::fromStdString(reply.text), gen, reply.more);
  } else if (reply.full || reply.text.size() > kChannelReplyLimit) {
    // A text exactly at the limit still goes in the signal. Beyond it the text is moved into a
    // shared body, while a ready shared body is passed on without copying.
    auto body = reply.full ? std::move(reply.full)
                           : std::make_shared<const SharedReply>(std::move(reply.text));
    const QString id = replies_.put(std::move(body));
    Q_EMIT repliedAt(callId, QLatin1String(kReplyPath) + id, gen);
  } else {
    Q_EMIT replied(callId, QString::fromStdString(reply.text), gen);
  }
}

}  // namespace nuvelo::desktop
