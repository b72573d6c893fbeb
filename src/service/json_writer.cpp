/*
 * Turns single values and SQLite rows into JSON text, appended to a string that the caller owns.
 * Calls come in document order, and separate() places the commas from two pieces of shared state:
 * the stack of open containers and the flag that a key was just written. For query results, a
 * RowLayout is built once per statement, and rows() then steps the statement and writes each row
 * through it. Keys and text values all pass through appendJsonString, which copies clean runs
 * whole and escapes or repairs the rest.
 */
#include "service/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace nuvelo::service {

RowLayout::RowLayout(const db::Statement& stmt, std::vector<std::string_view> exclude) {
  for (int i = 0; i < stmt.columnCount(); ++i) {
    std::string name = stmt.columnName(i);
    if (std::find(exclude.begin(), exclude.end(), name) != exclude.end()) continue;
    std::string key;
    appendJsonString(key, name);
    key.push_back(':');
    columns_.push_back({i, std::move(name), std::move(key)});
  }
  // Byte order of the names is also the order in which nlohmann's default object type keeps its
  // keys. `index` still holds the position in the statement, so sorting does not disturb the
  // column reads.
  std::stable_sort(columns_.begin(), columns_.end(),
                   [](const Column& a, const Column& b) { return a.name < b.name; });
}

namespace {

// At s[i] (a byte >= 0x80): the length of the valid UTF-8 sequence there as a positive number,
// or minus the length of the maximal invalid subpart (the bytes one U+FFFD replaces).
int sequenceAt(std::string_view s, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // Zero marks bytes that cannot start a sequence: stray continuation bytes (0x80 to 0xBF), 0xC0
  // and 0xC1 (overlong forms), and 0xF5 upwards (past U+10FFFF).
  int n = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
  if (n == 0) return -1;
  // Only the second byte has a narrowed range. It shuts out overlong forms (E0 80, F0 80),
  // surrogates (ED A0) and values past U+10FFFF (F4 90); the loop then restores the ordinary
  // range.
  unsigned char low = 0x80, high = 0xBF;
  if (c == 0xE0) low = 0xA0;
  if (c == 0xED) high = 0x9F;
  if (c == 0xF0) low = 0x90;
  if (c == 0xF4) high = 0x8F;
  int k = 1;
  for (; k < n && i + k < s.size(); ++k) {
    unsigned char b = byte(i + k);
    if (b < low || b > high) break;
    low = 0x80;
    high = 0xBF;
  }
  // For E2 82 followed by "A" the loop stops at k = 2 and returns -2, so one U+FFFD stands for
  // both bytes and "A" is read afresh.
  return k == n ? n : -k;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// True when one of the eight bytes of `word` is below 0x20, a quote, a backslash or at least
// 0x80: the bytes a JSON string cannot copy through unchanged.
inline bool needsCare(std::uint64_t word) {
  // A borrow may also flag the byte above a real match, but it never starts without one. The
  // answer for the whole word is therefore exact while the flagged position is not, which is why
  // plainRun looks again byte by byte.
  auto zeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const std::uint64_t control = (word - kOnes * 0x20) & ~word & kHigh;
  return (control | zeroByte(word ^ (kOnes * '"')) | zeroByte(word ^ (kOnes * '\\')) |
          (word & kHigh)) != 0;
}

inline bool plainByte(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c < 0x80; }

// The length of the run at the start of `text` that needs no escaping, eight bytes at a time.
std::size_t plainRun(const char* text, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    // memcpy reads the word at any alignment, and byte order does not matter because needsCare
    // asks only whether some byte matches.
    std::memcpy(&word, text + i, 8);
    if (needsCare(word)) break;
  }
  while (i < size && plainByte(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  // Most texts need no escaping at all: one scan, one append.
  std::size_t run = plainRun(text.data(), text.size());
  out.push_back('"');
  out.append(text.data(), run);
  std::size_t i = run;
  // Each pass handles one escape or one UTF-8 sequence, then the clean run after it, so `i` always
  // advances.
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      int n = sequenceAt(text, i);
      if (n < 0) {
        out.append("\xEF\xBF\xBD");
        i += static_cast<std::size_t>(-n);
      } else {
        out.append(text.data() + i, static_cast<std::size_t>(n));
        i += static_cast<std::size_t>(n);
      }
    } else {
      switch (c) {
        case '"':
          out.append("\\\"");
          break;
        case '\\':
          out.append("\\\\");
          break;
        case '\b':
          out.append("\\b");
          break;
        case '\f':
          out.append("\\f");
          break;
        case '\n':
          out.append("\\n");
          break;
        case '\r':
          out.append("\\r");
          break;
        case '\t':
          out.append("\\t");
          break;
        default:
          out.append("\\u00");
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 0x0f]);
      }
      ++i;
    }
    // Copy the next clean run in one go.
    run = plainRun(text.data() + i, text.size() - i);
    out.append(text.data() + i, run);
    i += run;
  }
  out.push_back('"');
}

void appendJsonNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char buffer[64];
  // Uses nlohmann's own formatter because std::to_chars would write 1.0 as "1", where dump()
  // writes "1.0". The result has no terminating NUL, hence the append up to `end`.
  char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// Runs before every key and value. For {"a":1,"b":2} the key "a" clears the first-element mark,
// the value 1 uses up afterKey_ and gets no comma, and the key "b" gets one.
void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_.push_back(',');
    first_.back() = false;
  }
}

void JsonWriter::beginObject() {
  separate();
  out_.push_back('{');
  first_.push_back(true);
}
// Each end call must pair with an earlier begin call, since pop_back on an empty stack is
// undefined.
void JsonWriter::endObject() {
  out_.push_back('}');
  first_.pop_back();
}
void JsonWriter::beginArray() {
  separate();
  out_.push_back('[');
  first_.push_back(true);
}
void JsonWriter::endArray() {
  out_.push_back(']');
  first_.pop_back();
}
void JsonWriter::key(std::string_view name) {
  separate();
  appendJsonString(out_, name);
  out_.push_back(':');
  afterKey_ = true;
}
void JsonWriter::string(std::string_view text) {
  separate();
  appendJsonString(out_, text);
}
void JsonWriter::integer(std::int64_t value) {
  separate();
  out_.append(std::to_string(value));
}
void JsonWriter::number(double value) {
  separate();
  appendJsonNumber(out_, value);
}
void JsonWriter::boolean(bool value) {
  separate();
  out_.append(value ? "true" : "false");
}
void JsonWriter::null() {
  separate();
  out_.append("null");
}
void JsonWriter::json(const nlohmann::json& value) {
  raw(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
// The text goes in unchecked, so it must be exactly one complete JSON value.
void JsonWriter::raw(std::string_view jsonText) {
  separate();
  out_.append(jsonText);
}

void JsonWriter::row(const db::Statement& stmt, const RowLayout& layout) {
  separate();
  out_.push_back('{');
  bool first = true;
  for (const auto& column : layout.columns()) {
    if (!first) out_.push_back(',');
    first = false;
    out_.append(column.quotedKey);
    // SQLite types belong to values, not columns, so the type is asked again for every row. A NULL
    // or a blob falls to the default and becomes null.
    switch (stmt.columnType(column.index)) {
      case SQLITE_INTEGER: {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, stmt.getInt(column.index));
        out_.append(buffer, result.ptr);
        break;
      }
      case SQLITE_FLOAT:
        appendJsonNumber(out_, stmt.getDouble(column.index));
        break;
      case SQLITE_TEXT:
        appendJsonString(out_, stmt.textView(column.index));
        break;
      default:
        out_.append("null");
    }
  }
  out_.push_back('}');
}

void JsonWriter::rows(db::Statement& stmt, const RowLayout& layout) {
  beginArray();
  while (stmt.step()) {
    row(stmt, layout);
    // With every_ = 1000 and told_ = 200, the first call comes after the row that brings the text
    // to 1200 bytes or more. The text handed over is unfinished: the array is still open.
    if (progress_ && out_.size() - told_ >= every_) {
      told_ = out_.size();
      (*progress_)(out_);
    }
  }
  endArray();
}

}  // namespace nuvelo::service
