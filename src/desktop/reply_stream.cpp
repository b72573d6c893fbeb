// Design notes: the scan keeps where it stopped (at_, state_) and goes on from there when more
// text comes, so the reply is scanned once in all. A growing text ends after a list element,
// but the scan does not rely on it: whatever it cannot finish yet (a value running to the end
// of the text, or one not yet followed by a comma or bracket) it leaves for the next call, and
// only the whole text must end where the data object does.
#include "desktop/reply_stream.h"

#include "desktop/json_spans.h"

namespace nuvelo::desktop {

using spans::kNoEnd;
using spans::stringEnd;
using spans::valueEnd;

ReplyStream::ReplyStream(std::size_t partBytes)
    : partBytes_(partBytes == 0 ? 1 : partBytes), packer_({}, layout_, partBytes_) {}

bool ReplyStream::grow(std::string_view written, std::vector<std::string>& parts) {
  if (!scan(written, false)) return false;
  packer_.follow(written, false);
  // The packer takes up to a part's worth of what the layout holds at a time.
  while (laidOut_ - packer_.position() >= partBytes_) {
    parts.emplace_back();
    packer_.next(parts.back());
    started_ = true;
  }
  return true;
}

bool ReplyStream::finish(std::string_view reply, std::vector<std::string>& parts) {
  if (!reply.starts_with(kDataReplyPrefix) || !scan(reply, true)) return false;
  packer_.follow(reply, true);
  for (std::string part; packer_.next(part); part = {}) parts.push_back(std::move(part));
  return true;
}

bool ReplyStream::scan(std::string_view t, bool whole) {
  // Not there yet: fine while more text may come.
  const auto wait = [&] {
    if (whole) state_ = State::Failed;
    return !whole;
  };
  const auto fail = [&] {
    state_ = State::Failed;
    return false;
  };
  for (;;) {
    switch (state_) {
      case State::Failed:
        return false;
      case State::Closed:
        return !whole || (at_ + 1 == t.size() && t[at_] == '}') || fail();
      case State::Start:
        if (at_ >= t.size()) return wait();
        if (t[at_] == '}') {
          ++at_;
          state_ = State::Closed;
        } else {
          state_ = State::Key;
        }
        break;
      case State::AfterValue:
        if (at_ >= t.size()) return wait();
        if (t[at_] == '}') {
          ++at_;
          state_ = State::Closed;
        } else if (t[at_] == ',') {
          ++at_;
          state_ = State::Key;
        } else {
          return fail();
        }
        break;
      case State::Key: {
        if (at_ >= t.size()) return wait();
        if (t[at_] != '"') return fail();
        const std::size_t keyEnd = stringEnd(t, at_);
        if (keyEnd == kNoEnd || keyEnd + 1 >= t.size()) return wait();
        ReplyLayout::Member member;
        member.key = {at_, keyEnd};
        if (t[keyEnd] != ':' || repeated(t, member.key)) return fail();
        member.value.begin = keyEnd + 1;
        if (t[member.value.begin] == '[') {
          member.isArray = true;
          layout_.members.push_back(std::move(member));
          at_ = keyEnd + 2;
          state_ = State::InList;
          break;
        }
        const std::size_t end = valueEnd(t, member.value.begin);
        if (end == kNoEnd || end >= t.size()) return wait();
        member.value.end = end;
        layout_.members.push_back(std::move(member));
        at_ = laidOut_ = end;
        state_ = State::AfterValue;
        break;
      }
      case State::InList: {
        // at_ is where an element begins, or the end of a list without any.
        auto& member = layout_.members.back();
        if (at_ >= t.size()) return wait();
        if (t[at_] == ']' && member.elements.empty()) {
          member.value.end = laidOut_ = ++at_;
          state_ = State::AfterValue;
          break;
        }
        const std::size_t end = valueEnd(t, at_);
        if (end == kNoEnd || end >= t.size()) return wait();
        member.elements.push_back({at_, end});
        laidOut_ = end;
        if (t[end] == ',') {
          at_ = end + 1;
        } else if (t[end] == ']') {
          at_ = laidOut_ = end + 1;
          member.value.end = at_;
          state_ = State::AfterValue;
        } else {
          return fail();
        }
        break;
      }
    }
  }
}

bool ReplyStream::repeated(std::string_view t, ReplyLayout::Span key) const {
  const std::string_view name = t.substr(key.begin, key.size());
  for (const auto& member : layout_.members) {
    if (t.substr(member.key.begin, member.key.size()) == name) return true;
  }
  return false;
}

}  // namespace nuvelo::desktop
