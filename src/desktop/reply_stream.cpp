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

bool ReplyStream::grow(std::string_view written, std::size_t base,
                       std::vector<std::string>& parts) {
  if (!scan(written, base, false)) return false;
  packer_.follow(written, base, false);
  // The packer takes up to a part's worth of what the layout holds at a time.
  while (laidOut_ - packer_.position() >= partBytes_) {
    parts.emplace_back();
    packer_.next(parts.back());
    started_ = true;
  }
  return true;
}

bool ReplyStream::finish(std::string_view reply, std::vector<std::string>& parts) {
  if (!reply.starts_with(kDataReplyPrefix) || !scan(reply, 0, true)) return false;
  packer_.follow(reply, 0, true);
  for (std::string part; packer_.next(part); part = {}) parts.push_back(std::move(part));
  return true;
}

bool ReplyStream::scan(std::string_view t, std::size_t base, bool whole) {
  // Offsets in the reply; `t` holds it from `base` on.
  const std::size_t end = base + t.size();
  const auto at = [&](std::size_t offset) { return t[offset - base]; };
  // Not there yet: fine while more text may come.
  const auto wait = [&] {
    if (whole) state_ = State::Failed;
    return !whole;
  };
  const auto fail = [&] {
    state_ = State::Failed;
    return false;
  };
  // Where the string or value that starts at `offset` ends, in the reply, or kNoEnd.
  const auto endAt = [&](std::size_t (*findEnd)(std::string_view, std::size_t),
                         std::size_t offset) {
    const std::size_t found = findEnd(t, offset - base);
    return found == kNoEnd ? kNoEnd : found + base;
  };
  if (at_ < base) return fail();
  for (;;) {
    switch (state_) {
      case State::Failed:
        return false;
      case State::Closed:
        return !whole || (at_ + 1 == end && at(at_) == '}') || fail();
      case State::Start:
        if (at_ >= end) return wait();
        if (at(at_) == '}') {
          ++at_;
          state_ = State::Closed;
        } else {
          state_ = State::Key;
        }
        break;
      case State::AfterValue:
        if (at_ >= end) return wait();
        if (at(at_) == '}') {
          ++at_;
          state_ = State::Closed;
        } else if (at(at_) == ',') {
          ++at_;
          state_ = State::Key;
        } else {
          return fail();
        }
        break;
      case State::Key: {
        if (at_ >= end) return wait();
        if (at(at_) != '"') return fail();
        const std::size_t keyEnd = endAt(stringEnd, at_);
        if (keyEnd == kNoEnd || keyEnd + 1 >= end) return wait();
        ReplyLayout::Member member;
        member.key = {at_, keyEnd};
        const std::string_view name = t.substr(at_ - base, member.key.size());
        if (at(keyEnd) != ':') return fail();
        for (const auto& before : names_) {
          if (before == name) return fail();
        }
        member.value.begin = keyEnd + 1;
        if (at(member.value.begin) == '[') {
          member.isArray = true;
          names_.emplace_back(name);
          layout_.members.push_back(std::move(member));
          at_ = keyEnd + 2;
          state_ = State::InList;
          break;
        }
        const std::size_t memberEnd = endAt(valueEnd, member.value.begin);
        if (memberEnd == kNoEnd || memberEnd >= end) return wait();
        member.value.end = memberEnd;
        names_.emplace_back(name);
        layout_.members.push_back(std::move(member));
        at_ = laidOut_ = memberEnd;
        state_ = State::AfterValue;
        break;
      }
      case State::InList: {
        // at_ is where an element begins, or the end of a list without any.
        auto& member = layout_.members.back();
        if (at_ >= end) return wait();
        if (at(at_) == ']' && member.elements.empty()) {
          member.value.end = laidOut_ = ++at_;
          state_ = State::AfterValue;
          break;
        }
        const std::size_t elementEnd = endAt(valueEnd, at_);
        if (elementEnd == kNoEnd || elementEnd >= end) return wait();
        member.elements.push_back({at_, elementEnd});
        laidOut_ = elementEnd;
        if (at(elementEnd) == ',') {
          at_ = elementEnd + 1;
        } else if (at(elementEnd) == ']') {
          at_ = laidOut_ = elementEnd + 1;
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

}  // namespace nuvelo::desktop
