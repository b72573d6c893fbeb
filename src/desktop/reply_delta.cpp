// Design notes: the new reply is walked once, member by member and element by element. Where
// the base has an element of the same bytes at the expected place, one memcmp both proves the
// element unchanged and tells where it ends (a complete JSON value that starts at an element
// boundary ends after the same bytes), so unchanged lists cost a memory comparison instead of a
// scan. Only elements that differ are scanned, and each is looked for a few places ahead in the
// base, which follows an inserted, removed or edited element in a list sorted the same way.
#include "desktop/reply_delta.h"

#include <charconv>
#include <cstring>

#include "desktop/json_spans.h"

namespace nuvelo::desktop {

namespace {

using spans::endsValue;
using spans::stringEnd;
using spans::valueEnd;

constexpr std::size_t kNone = spans::kNoEnd;
// How far ahead in the base a changed element is looked for.
constexpr std::size_t kLookAhead = 8;

// True when `next` holds the base's bytes `span` at `at`, as a whole value.
bool sameAt(std::string_view next, std::size_t at, std::string_view base, ReplyLayout::Span span) {
  const std::size_t size = span.size();
  return at + size < next.size() &&
         std::memcmp(next.data() + at, base.data() + span.begin, size) == 0 &&
         endsValue(next, at + size);
}

void appendNumber(std::string& out, std::size_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// Writes the operations of one array member: runs of copied base elements and of new ones.
class ListWriter {
 public:
  ListWriter(std::string* out, std::string_view next) : out_(out), next_(next) {}

  void copy(std::size_t index) {
    if (!out_) return;
    if (state_ == State::Copy && copyStart_ + copyCount_ == index) {
      ++copyCount_;
      return;
    }
    close();
    state_ = State::Copy;
    copyStart_ = index;
    copyCount_ = 1;
  }

  void add(ReplyLayout::Span span) {
    if (!out_) return;
    if (state_ != State::Add) {
      close();
      separate();
      out_->append(R"({"add":[)");
      state_ = State::Add;
    } else {
      out_->push_back(',');
    }
    out_->append(next_.substr(span.begin, span.size()));
  }

  void close() {
    if (!out_) return;
    if (state_ == State::Copy) {
      separate();
      out_->append(R"({"copy":[)");
      appendNumber(*out_, copyStart_);
      out_->push_back(',');
      appendNumber(*out_, copyCount_);
      out_->append("]}");
    } else if (state_ == State::Add) {
      out_->append("]}");
    }
    state_ = State::None;
  }

 private:
  enum class State { None, Copy, Add };
  void separate() {
    if (written_++) out_->push_back(',');
  }
  std::string* out_;
  std::string_view next_;
  State state_ = State::None;
  std::size_t copyStart_ = 0;
  std::size_t copyCount_ = 0;
  std::size_t written_ = 0;
};

class Walker {
 public:
  // Without a base layout every value counts as new; without `out` nothing is written.
  Walker(std::string_view next, std::string_view base, const ReplyLayout* baseLayout,
         std::string* out)
      : next_(next), base_(base), baseLayout_(baseLayout), out_(out) {}

  std::optional<ReplyLayout> run() {
    if (!next_.starts_with(kDataReplyPrefix)) return std::nullopt;
    std::size_t at = kDataReplyPrefix.size();
    if (at < next_.size() && next_[at] == '}') return finish(at + 1);
    for (;;) {
      if (at >= next_.size() || next_[at] != '"') return std::nullopt;
      ReplyLayout::Member member;
      member.key = {at, stringEnd(next_, at)};
      if (member.key.end == kNone || member.key.end >= next_.size() ||
          next_[member.key.end] != ':' || repeated(member.key)) {
        return std::nullopt;
      }
      member.value.begin = member.key.end + 1;
      if (!walkMember(member)) return std::nullopt;
      at = member.value.end;
      layout_.members.push_back(std::move(member));
      if (at >= next_.size()) return std::nullopt;
      if (next_[at] == '}') return finish(at + 1);
      if (next_[at] != ',') return std::nullopt;
      ++at;
    }
  }

 private:
  std::optional<ReplyLayout> finish(std::size_t at) {
    if (at + 1 != next_.size() || next_[at] != '}') return std::nullopt;
    return std::move(layout_);
  }

  std::string_view text(std::string_view t, ReplyLayout::Span span) const {
    return t.substr(span.begin, span.size());
  }

  bool repeated(ReplyLayout::Span key) const {
    for (const auto& member : layout_.members) {
      if (text(next_, member.key) == text(next_, key)) return true;
    }
    return false;
  }

  const ReplyLayout::Member* baseMember(ReplyLayout::Span key) const {
    if (!baseLayout_) return nullptr;
    for (const auto& member : baseLayout_->members) {
      if (text(base_, member.key) == text(next_, key)) return &member;
    }
    return nullptr;
  }

  void beginEntry(ReplyLayout::Span key) {
    if (!out_) return;
    if (entries_++) out_->push_back(',');
    out_->append(R"({"key":)");
    out_->append(text(next_, key));
  }

  bool walkMember(ReplyLayout::Member& member) {
    const std::size_t at = member.value.begin;
    const ReplyLayout::Member* old = baseMember(member.key);
    if (old && sameAt(next_, at, base_, old->value)) {
      member.value.end = at + old->value.size();
      member.isArray = old->isArray;
      for (const auto& element : old->elements) {
        member.elements.push_back(
            {element.begin - old->value.begin + at, element.end - old->value.begin + at});
      }
      beginEntry(member.key);
      if (out_) out_->append(R"(,"same":true})");
      return true;
    }
    if (at < next_.size() && next_[at] == '[') return walkArray(member, old);
    member.value.end = valueEnd(next_, at);
    if (member.value.end == kNone) return false;
    beginEntry(member.key);
    if (out_) {
      out_->append(R"(,"value":)");
      out_->append(text(next_, member.value));
      out_->push_back('}');
    }
    return true;
  }

  bool walkArray(ReplyLayout::Member& member, const ReplyLayout::Member* old) {
    static const std::vector<ReplyLayout::Span> kNoElements;
    const auto& olds = old && old->isArray ? old->elements : kNoElements;
    member.isArray = true;
    beginEntry(member.key);
    if (out_) out_->append(R"(,"list":[)");
    ListWriter list(out_, next_);
    std::size_t at = member.value.begin + 1;
    std::size_t expected = 0;  // the base element the next one is compared with first
    if (at < next_.size() && next_[at] == ']') {
      at += 1;
    } else {
      for (;;) {
        ReplyLayout::Span element{at, kNone};
        if (expected < olds.size() && sameAt(next_, at, base_, olds[expected])) {
          element.end = at + olds[expected].size();
          list.copy(expected++);
        } else {
          element.end = valueEnd(next_, at);
          if (element.end == kNone) return false;
          const std::size_t found = lookAhead(element, olds, expected);
          if (found != kNone) {
            list.copy(found);
            expected = found + 1;
          } else {
            list.add(element);
          }
        }
        member.elements.push_back(element);
        at = element.end;
        if (at >= next_.size()) return false;
        if (next_[at] == ']') {
          at += 1;
          break;
        }
        if (next_[at] != ',') return false;
        ++at;
      }
    }
    list.close();
    if (out_) out_->append("]}");
    member.value.end = at;
    return true;
  }

  std::size_t lookAhead(ReplyLayout::Span element, const std::vector<ReplyLayout::Span>& olds,
                        std::size_t from) const {
    const std::string_view bytes = text(next_, element);
    for (std::size_t i = from; i < olds.size() && i < from + kLookAhead; ++i) {
      if (text(base_, olds[i]) == bytes) return i;
    }
    return kNone;
  }

  std::string_view next_;
  std::string_view base_;
  const ReplyLayout* baseLayout_;
  std::string* out_;
  ReplyLayout layout_;
  std::size_t entries_ = 0;
};

}  // namespace

std::optional<ReplyLayout> scanReply(std::string_view text) {
  return Walker(text, {}, nullptr, nullptr).run();
}

std::optional<ReplyLayout> encodeDelta(std::string_view base, const ReplyLayout& baseLayout,
                                       std::uint64_t baseGen, std::string_view next,
                                       std::string& delta) {
  delta.assign(R"({"ok":true,"delta":{"base":)");
  appendNumber(delta, baseGen);
  delta.append(R"(,"members":[)");
  auto layout = Walker(next, base, &baseLayout, &delta).run();
  delta.append("]}}");
  return layout;
}

}  // namespace nuvelo::desktop
