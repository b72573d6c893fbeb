#include "desktop/qt/request_router.h"

#include <QCoreApplication>

#include <cstdlib>
#include <string_view>

#include "desktop/qt/update_methods.h"
#include "desktop/qt/window_manager.h"
#include "desktop/reply_pack.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "nuvelo/host.h"

namespace nuvelo::desktop {

namespace {

constexpr char kUndecodable[] = "The request payload is not valid JSON";

}  // namespace

RequestRouter::RequestRouter(WorkspaceHost& host, UpdateMethods& updates, QThreadPool& pool)
    : host_(host), updates_(updates), pool_(pool) {
  const char* whole = std::getenv(kWholeRepliesVariable);
  packWholeReplies_ = !(whole && std::string_view(whole) == "1");
}

void RequestRouter::handle(const QString& label, const std::string& method, std::string payloadJson,
                           std::uint64_t pageGen, QObject* context, ReplyFn reply) {
  const MethodSide side = methodSide(method);
  if (side != MethodSide::Window && side != MethodSide::Update) {
    runOnWorker(label, method, std::move(payloadJson), pageGen, context, std::move(reply));
    return;
  }
  const nlohmann::json payload = nlohmann::json::parse(payloadJson, nullptr, false);
  if (payload.is_discarded()) return reply({kUndecodable, true});
  const std::string refusal = windowRefusal(method, payload, label.toStdString());
  if (!refusal.empty()) return reply({errorEnvelope(refusal)});
  if (side == MethodSide::Window) return runWindowAction(label, payload, reply);

  // Update replies can come much later; drop them when the asking window is gone.
  updates_.handle(method, payload, [context = QPointer<QObject>(context), reply](std::string text) {
    if (context) reply({std::move(text)});
  });
}

void RequestRouter::runWindowAction(const QString& label, const nlohmann::json& payload,
                                    const ReplyFn& reply) {
  try {
    const std::string action =
        fields::option(payload, "action",
                       {"minimize", "maximize", "close", "drag", "show", "enter_workspace",
                        "close_splashscreen", "open_kiosk", "close_kiosk"});
    if (!windows_) throw SystemError("The windows are not ready yet");
    windows_->perform(label, action);
    reply({okEnvelope(std::string_view("null"))});
  } catch (const ServiceError& e) {
    reply({errorEnvelope(e.what())});
  } catch (const SystemError& e) {
    reply({errorEnvelope(e.what())});
  } catch (const std::exception&) {
    reply({errorEnvelope("The operation could not be completed")});
  }
}

void RequestRouter::runOnWorker(const QString& label, const std::string& method,
                                std::string payloadJson, std::uint64_t pageGen, QObject* context,
                                ReplyFn reply) {
  pool_.start([this, label = label.toStdString(), method, payloadJson = std::move(payloadJson),
               pageGen, context = QPointer<QObject>(context), reply = std::move(reply)]() mutable {
    // Queued in order, so the page gets the parts of a packed reply in the order written.
    const auto send = [&context, &reply](Reply out) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [context, reply, out = std::move(out)]() mutable {
            if (context) reply(std::move(out));
          },
          Qt::QueuedConnection);
    };
    Reply out;
    std::shared_ptr<const ReplyLayout> layout;
    const nlohmann::json payload = nlohmann::json::parse(payloadJson, nullptr, false);
    payloadJson = {};
    if (payload.is_discarded()) {
      out = {kUndecodable, true};
    } else {
      try {
        out.text = host_.request(method, payload, label);
      } catch (...) {
        // request() answers every failure itself; this only guards against a broken promise.
        out.text = errorEnvelope("The operation could not be completed");
      }
      if (out.text.size() > kChannelReplyLimit) layout = prepareLarge(label, pageGen, out);
      // A signed-out window keeps no picture of the workspace for later deltas.
      if (method == "logout") bases_.forget(label);
    }
    if (!layout) return send(std::move(out));
    // A whole data reply goes packed, each part as soon as it is written.
    const SharedReplyPtr whole = std::move(out.full);
    ReplyPacker packer(whole->text(), *layout);
    for (std::string part; packer.next(part); part = {}) {
      Reply piece(std::move(part));
      piece.gen = out.gen;
      piece.packed = true;
      piece.more = !packer.done();
      send(std::move(piece));
    }
  });
}

std::shared_ptr<const ReplyLayout> RequestRouter::prepareLarge(const std::string& label,
                                                               std::uint64_t pageGen, Reply& out) {
  // The reply's memory goes back to the service once neither the page nor the base needs it.
  auto shared = std::make_shared<const SharedReply>(
      std::move(out.text),
      [&host = host_](std::string&& text) { host.recycleReply(std::move(text)); });
  auto outgoing = bases_.prepare(label, pageGen, std::move(shared));
  out.text = std::move(outgoing.delta);
  out.full = std::move(outgoing.full);
  out.gen = outgoing.gen;
  if (!packWholeReplies_ || !out.full || out.gen == 0) return nullptr;
  return bases_.layout(label, out.gen);
}

}  // namespace nuvelo::desktop
