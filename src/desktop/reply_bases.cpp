/*
 * Remembers one reply per window label and decides whether the next goes in full or as a delta
 * against it. One mutex guards the map and the generation counter. Large texts are released, and
 * layout's scan runs, outside it, so other threads wait less.
 */
#include "desktop/reply_bases.h"

#include <string_view>
#include <utility>

namespace nuvelo::desktop {

ReplyBases::Outgoing ReplyBases::prepare(const std::string& label, std::uint64_t pageGen,
                                         SharedReplyPtr reply,
                                         std::shared_ptr<const ReplyLayout> known) {
  const std::string_view next = reply->text();
  if (!next.starts_with(kDataReplyPrefix)) return {std::move(reply), {}, 0};

  Outgoing out;
  SharedReplyPtr previous;  // let go of outside the lock
  std::lock_guard lock(mutex_);
  Base& base = bases_[label];
  std::optional<ReplyLayout> layout;
  if (base.heldBy(pageGen)) {
    if (!base.layout) {
      if (auto scanned = scanReply(base.reply->text())) {
        base.layout = std::make_shared<const ReplyLayout>(std::move(*scanned));
      }
    }
    if (base.layout) {
      // For a reply of 1,000,000 bytes, a delta of 500,000 is still sent, while a larger one is
      // dropped. The new layout is kept even then, which saves a later scan.
      layout = encodeDelta(base.reply->text(), *base.layout, base.gen, next, out.delta);
      // A delta about as large as the reply saves the page nothing.
      if (!layout || out.delta.size() > next.size() / 2) out.delta.clear();
    }
  }
  previous = std::move(base.reply);
  // The counter is shared by all labels and starts at 1, so 0 never names a base and a reopened
  // window cannot match a number from before forget.
  base.gen = ++lastGen_;
  base.reply = reply;
  base.layout = layout ? std::make_shared<const ReplyLayout>(std::move(*layout)) : std::move(known);
  out.gen = base.gen;
  if (out.delta.empty()) out.full = std::move(reply);
  return out;
}

bool ReplyBases::holds(const std::string& label, std::uint64_t pageGen) {
  std::lock_guard lock(mutex_);
  const auto it = bases_.find(label);
  return it != bases_.end() && it->second.heldBy(pageGen);
}

std::shared_ptr<const ReplyLayout> ReplyBases::layout(const std::string& label, std::uint64_t gen) {
  SharedReplyPtr reply;  // let go of outside the lock
  {
    std::lock_guard lock(mutex_);
    const auto it = bases_.find(label);
    if (it == bases_.end() || it->second.gen != gen) return nullptr;
    if (it->second.layout) return it->second.layout;
    reply = it->second.reply;
  }
  auto scanned = scanReply(reply->text());
  if (!scanned) return nullptr;
  auto shared = std::make_shared<const ReplyLayout>(std::move(*scanned));
  // The base may have been replaced or dropped during the scan, so it is looked up again and the
  // layout stored only if the generation still matches.
  std::lock_guard lock(mutex_);
  const auto it = bases_.find(label);
  if (it != bases_.end() && it->second.gen == gen && !it->second.layout) it->second.layout = shared;
  return shared;
}

void ReplyBases::forget(const std::string& label) {
  SharedReplyPtr previous;
  std::lock_guard lock(mutex_);
  const auto it = bases_.find(label);
  if (it == bases_.end()) return;
  previous = std::move(it->second.reply);
  bases_.erase(it);
}

}  // namespace nuvelo::desktop
