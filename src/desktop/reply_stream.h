// A whole data reply packed while the service is still writing it.
//
// The service tells how a large reply grows (nuvelo::ReplyProgress): its text so far, cut after
// an element of one of its lists. The stream lays out what is complete (members and list
// elements, as scanReply lays out the whole reply) and packs it (reply_pack.h) as soon as a
// part's worth is there, so the page decodes the first lists while the service still writes the
// next ones. The envelope's front is blank until the reply is whole; the layout starts after it,
// at the same offsets as in the whole reply.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/reply_delta.h"
#include "desktop/reply_pack.h"

namespace nuvelo::desktop {

class ReplyStream {
 public:
  explicit ReplyStream(std::size_t partBytes = ReplyPacker::kPartBytes);
  ReplyStream(const ReplyStream&) = delete;
  ReplyStream& operator=(const ReplyStream&) = delete;

  // `written` is the reply so far, from offset `base` on (base 0: all of it); `base` must not
  // pass kept(). Appends every part that is ready to `parts`. False once the text is not of the
  // expected shape: the stream then gives nothing more, and the reply has to go as it would
  // without it.
  bool grow(std::string_view written, std::size_t base, std::vector<std::string>& parts);
  // Where the text the stream still needs begins: what comes before it will not be read again.
  std::size_t kept() const { return packer_.position(); }

  // `reply` is the whole reply, of which every grow() saw a beginning (front aside). Appends the
  // remaining parts, the last one last. False, with `parts` untouched, when it is not a data
  // reply of the expected shape.
  bool finish(std::string_view reply, std::vector<std::string>& parts);

  // True once grow() has given a part (the page may hold the beginning of this reply).
  bool started() const { return started_; }

  // After a finish() that succeeded: the whole reply's layout, as scanReply gives it. The
  // stream gives nothing more.
  ReplyLayout takeLayout() { return std::move(layout_); }

 private:
  enum class State { Start, Key, AfterValue, InList, Closed, Failed };
  // Extends the layout over `text` (the reply from offset `base` on); `whole` when no more text
  // will come. False on a text not of the expected shape (or, when whole, not complete).
  bool scan(std::string_view text, std::size_t base, bool whole);

  std::size_t partBytes_;
  ReplyLayout layout_;
  ReplyPacker packer_;  // reads layout_
  State state_ = State::Start;
  std::size_t at_ = kDataReplyPrefix.size();  // where the scan goes on
  std::size_t laidOut_ = 0;                   // where what the layout holds ends
  std::vector<std::string> names_;            // the data object's member names so far
  bool started_ = false;
};

}  // namespace nuvelo::desktop
