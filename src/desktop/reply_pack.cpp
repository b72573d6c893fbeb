// Design notes: the reply is walked once, along the layout the delta step already needs (member
// and element boundaries), and each element is split into member names and values with the
// same boundary finders. Records gather per part and go column by column. A column shares
// values through its table while they repeat: a value equal to the one above it costs one
// comparison, any other one lookup; a column whose values mostly differ (ids, instants) goes as
// it is, and stays so for the rest of the run once a sizeable part has shown it.
#include "desktop/reply_pack.h"

#include <algorithm>
#include <charconv>

#include "desktop/json_spans.h"

namespace nuvelo::desktop {

namespace {

// Below this many records in a part, a column that repeats little says nothing about the run.
constexpr std::size_t kRecordsToJudge = 64;

// Table indexes go as base-32 digits '0'..'O' in one text: the page's JSON.parse reads a text
// several times faster than as many numbers. Seven digits hold any 32-bit index.
constexpr unsigned kDigitBits = 5;
constexpr std::uint32_t kDigitMask = 31;
constexpr std::size_t kMaxDigits = 7;

void appendNumber(std::string& out, std::size_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

bool isScalar(std::string_view value) {
  return !value.empty() && value.front() != '{' && value.front() != '[';
}

}  // namespace

ReplyPacker::ReplyPacker(std::string_view reply, const ReplyLayout& layout, std::size_t partBytes)
    : reply_(reply), layout_(layout), partBytes_(partBytes == 0 ? 1 : partBytes) {}

void ReplyPacker::follow(std::string_view text, std::size_t base, bool complete) {
  reply_ = text;
  base_ = base;
  complete_ = complete;
}

bool ReplyPacker::next(std::string& part) {
  if (done_) return false;
  part.clear();
  part.push_back('[');
  out_ = &part;
  firstOp_ = true;
  std::size_t consumed = 0;
  const auto& members = layout_.members;
  while (member_ < members.size() && consumed < partBytes_) {
    const auto& member = members[member_];
    if (!member.isArray) {
      beginOp();
      part.append(R"(["v",)").append(text(member.key)).push_back(',');
      part.append(text(member.value)).push_back(']');
      consumed += member.value.size();
      position_ = member.value.end;
      ++member_;
      continue;
    }
    if (!listOpen_) {
      beginOp();
      part.append(R"(["l",)").append(text(member.key)).push_back(']');
      listOpen_ = true;
      runOpen_ = false;
    }
    while (element_ < member.elements.size() && consumed < partBytes_) {
      const Span element = member.elements[element_++];
      consumed += element.size();
      position_ = element.end;
      scratchKeys_.clear();
      const std::size_t cellsBefore = cells_.size();
      if (!splitRecord(element, scratchKeys_)) {
        cells_.resize(cellsBefore);
        flushRecords();
        elements_.push_back(element);
        continue;
      }
      flushElements();
      if (!runOpen_ || !sameKeys(scratchKeys_)) {
        // The new record's values stay aside while the records before it go out.
        std::vector<Span> values(cells_.begin() + std::ptrdiff_t(cellsBefore), cells_.end());
        cells_.resize(cellsBefore);
        flushRecords();
        startRecords(scratchKeys_);
        cells_.insert(cells_.end(), values.begin(), values.end());
      }
      ++records_;
    }
    flushRecords();
    flushElements();
    // A list that is still growing stays open for its next elements.
    if (element_ == member.elements.size() && !complete_ && member.value.end == 0) break;
    if (element_ == member.elements.size()) {
      position_ = member.value.end;
      ++member_;
      element_ = 0;
      listOpen_ = false;
      runOpen_ = false;
    }
  }
  part.push_back(']');
  done_ = complete_ && member_ == members.size();
  out_ = nullptr;
  return true;
}

bool ReplyPacker::splitRecord(Span element, std::vector<Span>& keys) {
  // Offsets within the element, spans in the reply.
  const std::string_view e = text(element);
  const auto span = [&](std::size_t begin, std::size_t end) {
    return Span{element.begin + begin, element.begin + end};
  };
  std::size_t at = 0;
  if (e[at] != '{') return false;
  ++at;
  if (e[at] == '}') return at + 1 == e.size();
  for (;;) {
    if (e[at] != '"') return false;
    const std::size_t keyEnd = spans::stringEnd(e, at);
    if (keyEnd == spans::kNoEnd || keyEnd >= e.size() || e[keyEnd] != ':') return false;
    const std::size_t valueEnd = spans::valueEnd(e, keyEnd + 1);
    if (valueEnd == spans::kNoEnd || valueEnd >= e.size()) return false;
    keys.push_back(span(at, keyEnd));
    cells_.push_back(span(keyEnd + 1, valueEnd));
    at = valueEnd;
    if (e[at] == '}') return at + 1 == e.size();
    if (e[at] != ',') return false;
    ++at;
  }
}

bool ReplyPacker::sameKeys(const std::vector<Span>& keys) const {
  if (keys.size() != runKeys_.size()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (text(keys[i]) != runKeys_[i]) return false;
  }
  return true;
}

void ReplyPacker::startRecords(const std::vector<Span>& keys) {
  runKeys_.clear();
  for (const Span key : keys) runKeys_.emplace_back(text(key));
  columns_.clear();
  columns_.resize(keys.size());
  runOpen_ = true;
  beginOp();
  out_->append(R"(["k",[)");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out_->push_back(',');
    out_->append(runKeys_[i]);
  }
  out_->append("]]");
}

void ReplyPacker::flushRecords() {
  if (records_ == 0) return;
  beginOp();
  out_->append(R"(["r",)");
  appendNumber(*out_, records_);
  out_->append(",[");
  for (std::size_t column = 0; column < runKeys_.size(); ++column) {
    if (column) out_->push_back(',');
    writeColumn(column);
  }
  out_->append("]]");
  cells_.clear();
  records_ = 0;
}

void ReplyPacker::writeColumn(std::size_t column) {
  const std::size_t width = runKeys_.size();
  Column& state = columns_[column];
  bool shared = !state.raw;
  indexes_.clear();
  added_.clear();
  if (shared) {
    std::string_view above;
    std::uint32_t aboveIndex = 0;
    for (std::size_t record = 0; record < records_; ++record) {
      const Span cell = cells_[record * width + column];
      const std::string_view value = text(cell);
      if (record > 0 && value == above) {
        indexes_.push_back(aboveIndex);
        continue;
      }
      if (!isScalar(value)) {
        shared = false;
        break;
      }
      auto at = state.index.find(value);
      if (at == state.index.end()) {
        at = state.index.emplace(value, std::uint32_t(state.size + added_.size())).first;
        added_.push_back(cell);
        if (added_.size() * 2 > records_) {
          shared = false;
          if (records_ >= kRecordsToJudge) state.raw = true;
          break;
        }
      }
      above = value;
      aboveIndex = at->second;
      indexes_.push_back(aboveIndex);
    }
    if (!shared) {
      for (const Span cell : added_) state.index.erase(state.index.find(text(cell)));
    }
  }
  if (!shared) {
    out_->append(R"({"v":[)");
    for (std::size_t record = 0; record < records_; ++record) {
      if (record) out_->push_back(',');
      out_->append(text(cells_[record * width + column]));
    }
    out_->append("]}");
    return;
  }
  state.size += std::uint32_t(added_.size());
  out_->append(R"({"t":[)");
  for (std::size_t i = 0; i < added_.size(); ++i) {
    if (i) out_->push_back(',');
    out_->append(text(added_[i]));
  }
  std::uint32_t largest = 0;
  for (const std::uint32_t index : indexes_) largest = std::max(largest, index);
  std::size_t digits = 1;
  while (digits < kMaxDigits && (largest >> (kDigitBits * digits)) != 0) ++digits;
  out_->append(R"(],"w":)");
  appendNumber(*out_, digits);
  out_->append(R"(,"d":")");
  for (const std::uint32_t index : indexes_) {
    for (std::size_t digit = digits; digit-- > 0;) {
      out_->push_back(char('0' + ((index >> (kDigitBits * digit)) & kDigitMask)));
    }
  }
  out_->append("\"}");
}

void ReplyPacker::flushElements() {
  if (elements_.empty()) return;
  beginOp();
  out_->append(R"(["e",[)");
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (i) out_->push_back(',');
    out_->append(text(elements_[i]));
  }
  out_->append("]]");
  elements_.clear();
}

void ReplyPacker::beginOp() {
  if (!firstOp_) out_->push_back(',');
  firstOp_ = false;
}

}  // namespace nuvelo::desktop
