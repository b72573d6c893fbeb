// The last large reply each window's page was sent, so the next one can go as a delta.
//
// Numbers: every reply that becomes a base gets a new number (its generation), sent to the page
// beside the reply. The page names, with each request, the generation whose data it still holds
// (0: none); when that is the window's base, the reply goes as a delta against it. A page that
// missed a reply, reloaded or asks twice at once simply names another generation and gets the
// reply in full. Thread-safe: requests finish on worker threads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/reply_delta.h"
#include "desktop/shared_reply.h"

namespace nuvelo::desktop {

class ReplyBases {
 public:
  // What goes to the page: the reply in full or a delta text, and the generation of the data it
  // carries (0: not a base, the page keeps what it holds).
  struct Outgoing {
    SharedReplyPtr full;
    std::string delta;
    std::uint64_t gen = 0;
  };

  // `reply` is a large envelope for `label`'s page, which holds the data of reply `pageGen`.
  // Replies with a data object become the window's base; others go in full and leave it.
  // `layout`, when given, is the reply's scanReply layout, already worked out.
  Outgoing prepare(const std::string& label, std::uint64_t pageGen, SharedReplyPtr reply,
                   std::shared_ptr<const ReplyLayout> layout = nullptr);

  // True when a reply for `label`'s page, which holds the data of reply `pageGen`, could go as
  // a delta.
  bool holds(const std::string& label, std::uint64_t pageGen);

  // The layout of `label`'s base when it is still reply `gen`, worked out now if it was not yet
  // (outside the lock); null when the base moved on or the reply is not of the expected shape.
  std::shared_ptr<const ReplyLayout> layout(const std::string& label, std::uint64_t gen);

  // Drops `label`'s base (its window closed).
  void forget(const std::string& label);

 private:
  struct Base {
    std::uint64_t gen = 0;
    SharedReplyPtr reply;
    // Worked out when first needed: a reply that went in full is laid out only if a delta
    // against it is asked for.
    std::shared_ptr<const ReplyLayout> layout;
    // Whether a page that holds the data of reply `pageGen` holds this one.
    bool heldBy(std::uint64_t pageGen) const { return reply && gen == pageGen; }
  };

  std::mutex mutex_;
  std::map<std::string, Base, std::less<>> bases_;
  std::uint64_t lastGen_ = 0;
};

}  // namespace nuvelo::desktop
