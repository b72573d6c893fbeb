// Routes one request from a window to where it runs.
//
// The per-window rules come first. `window` actions and the update methods run here on the GUI
// thread; every other method goes to a worker of the pool, which calls WorkspaceHost::request
// (workspace lock, poisoned-lock rule, dispatch, kiosk reduction, envelope). Replies come back
// on the GUI thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "desktop/reply_bases.h"

namespace nuvelo {
class WorkspaceHost;
}

namespace nuvelo::desktop {

class WindowManager;
class UpdateMethods;

// Replies above this size do not go through the channel as they are: they are read through the
// app scheme, those with a data object go as deltas when the page holds the window's base, and
// whole data replies go packed, in parts through the channel.
inline constexpr std::size_t kChannelReplyLimit = 64 * 1024;

// Set to 1, whole replies go to the page as their JSON text instead of packed: for benchmarks
// that compare the two forms side by side.
inline constexpr char kWholeRepliesVariable[] = "NUVELO_WHOLE_REPLIES";

// What a request produced: an envelope text (or a delta, see reply_delta.h), a large envelope
// shared with the window's base, one part of a packed whole reply (see reply_pack.h; `more`
// while parts follow), or (refused) a call that could not be decoded and never reached the
// service, with the reason. `gen` numbers the data the page now holds (0: none). A request
// answers with one Reply, or with one per part.
struct Reply {
  Reply() = default;
  Reply(std::string envelope, bool refusedCall = false)
      : text(std::move(envelope)), refused(refusedCall) {}

  std::string text;
  bool refused = false;
  SharedReplyPtr full;
  std::uint64_t gen = 0;
  bool packed = false;
  bool more = false;
};
using ReplyFn = std::function<void(Reply)>;

class RequestRouter {
 public:
  // All three must outlive the router.
  RequestRouter(WorkspaceHost& host, UpdateMethods& updates, QThreadPool& pool);

  // Set once the windows exist; window actions before that are refused.
  void setWindows(WindowManager* windows) { windows_ = windows; }
  // Whole data replies go packed in parts by default; false sends them as one JSON text (the
  // form readers outside the page, such as tests of the router, parse directly).
  void setPackWholeReplies(bool pack) { packWholeReplies_ = pack; }

  // GUI thread. `payloadJson` is the payload as JSON text; the page holds the data of reply
  // `pageGen` (0: none). `reply` runs on the GUI thread, and only while `context` still exists;
  // restarts never reply.
  void handle(const QString& label, const std::string& method, std::string payloadJson,
              std::uint64_t pageGen, QObject* context, ReplyFn reply);

  // The window `label` closed: its base is let go of.
  void forgetWindow(const QString& label) { bases_.forget(label.toStdString()); }

 private:
  void runWindowAction(const QString& label, const nlohmann::json& payload, const ReplyFn& reply);
  void runOnWorker(const QString& label, const std::string& method, std::string payloadJson,
                   std::uint64_t pageGen, QObject* context, ReplyFn reply);
  // Worker thread: a large envelope becomes shared with the window's base, or a delta. Returns
  // the layout of a whole data reply that goes to the page (to be packed), else null; `known`
  // is that layout when already worked out.
  std::shared_ptr<const ReplyLayout> prepareLarge(
      const std::string& label, std::uint64_t pageGen, Reply& out,
      std::shared_ptr<const ReplyLayout> known = nullptr);

  WorkspaceHost& host_;
  UpdateMethods& updates_;
  QThreadPool& pool_;
  WindowManager* windows_ = nullptr;
  ReplyBases bases_;
  bool packWholeReplies_ = true;
  // Where whole replies are packed while the service writes them: threads kept for good, so
  // that each stream reuses the memory the one before it gave back.
  QThreadPool streams_;
};

}  // namespace nuvelo::desktop
