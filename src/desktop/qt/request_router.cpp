#include "desktop/qt/request_router.h"

#include <QCoreApplication>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "desktop/qt/update_methods.h"
#include "desktop/qt/window_manager.h"
#include "desktop/reply_pack.h"
#include "desktop/reply_stream_thread.h"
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
  streams_.setExpiryTimeout(-1);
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
    const auto sendPart = [&send](std::string part, std::uint64_t gen, bool more) {
      Reply piece(std::move(part));
      piece.gen = gen;
      piece.packed = true;
      piece.more = more;
      send(std::move(piece));
    };
    // A whole data reply goes packed while the service writes it, unless it may go as a delta
    // (the service tells no progress of the kiosk's reply, which it cuts down once written).
    // The parts before the last carry no generation: the page holds the data only once whole.
    std::optional<ReplyStreamThread> stream;
    const bool streams = packWholeReplies_ && !bases_.holds(label, pageGen);
    const ReplyProgress progress = [&](std::string_view written) {
      // Runs inside the service's request: a failure here only stops the stream.
      try {
        if (!stream) {
          stream.emplace([&sendPart](std::string part) { sendPart(std::move(part), 0, true); },
                         [this](std::function<void()> work) { streams_.start(std::move(work)); });
        }
        stream->grow(written);
      } catch (...) {
      }
    };
    Reply out;
    std::shared_ptr<const ReplyLayout> layout;
    bool started = false;  // parts of this reply went to the page
    const nlohmann::json payload = nlohmann::json::parse(payloadJson, nullptr, false);
    payloadJson = {};
    if (payload.is_discarded()) {
      out = {kUndecodable, true};
    } else {
      try {
        out.text = host_.request(method, payload, label, streams ? progress : ReplyProgress{});
      } catch (...) {
        // request() answers every failure itself; this only guards against a broken promise.
        out.text = errorEnvelope("The operation could not be completed");
      }
      if (stream) stream->stop();
      started = stream && stream->started();
      std::vector<std::string> rest;
      if (started && stream->finish(out.text, rest)) {
        auto known = std::make_shared<const ReplyLayout>(stream->takeLayout());
        prepareLarge(label, pageGen, out, std::move(known));
        if (out.full) {
          for (std::size_t i = 0; i < rest.size(); ++i) {
            const bool more = i + 1 < rest.size();
            sendPart(std::move(rest[i]), more ? 0 : out.gen, more);
          }
          return;
        }
      } else if (out.text.size() > kChannelReplyLimit) {
        layout = prepareLarge(label, pageGen, out);
      }
      // A signed-out window keeps no picture of the workspace for later deltas.
      if (method == "logout") bases_.forget(label);
    }
    // Any reply other than a part settles the call, also one whose first parts went already
    // (a failure found after them, or a delta after all); it is not packed again then.
    if (!layout || started) return send(std::move(out));
    // A whole data reply goes packed, each part as soon as it is written.
    const SharedReplyPtr whole = std::move(out.full);
    ReplyPacker packer(whole->text(), *layout);
    for (std::string part; packer.next(part); part = {})
      sendPart(std::move(part), out.gen, !packer.done());
  });
}

std::shared_ptr<const ReplyLayout> RequestRouter::prepareLarge(
    const std::string& label, std::uint64_t pageGen, Reply& out,
    std::shared_ptr<const ReplyLayout> known) {
  // The reply's memory goes back to the service once neither the page nor the base needs it.
  auto shared = std::make_shared<const SharedReply>(
      std::move(out.text),
      [&host = host_](std::string&& text) { host.recycleReply(std::move(text)); });
  auto outgoing = bases_.prepare(label, pageGen, std::move(shared), std::move(known));
  out.text = std::move(outgoing.delta);
  out.full = std::move(outgoing.full);
  out.gen = outgoing.gen;
  if (!packWholeReplies_ || !out.full || out.gen == 0) return nullptr;
  return bases_.layout(label, out.gen);
}

}  // namespace nuvelo::desktop
