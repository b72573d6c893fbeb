// A small recursive-descent JSON reader. It exists for its messages: each fault is named and
// placed at the byte that shows it ("peek" faults at the byte not yet taken, others at the
// last byte taken), so a damaged stored document can be located by whoever repairs it.
// Recursion is bounded by the nesting limit.
#include "json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "errors.h"
#include "text.h"

namespace nuvelo::json_text {
namespace {

using Json = nlohmann::json;

constexpr int kNestingLimit = 128;  // the 128th open bracket is refused

constexpr const char* kEofList = "EOF while parsing a list";
constexpr const char* kEofObject = "EOF while parsing an object";
constexpr const char* kEofString = "EOF while parsing a string";
constexpr const char* kEofValue = "EOF while parsing a value";
constexpr const char* kExpectedColon = "expected `:`";
constexpr const char* kExpectedListCommaOrEnd = "expected `,` or `]`";
constexpr const char* kExpectedObjectCommaOrEnd = "expected `,` or `}`";
constexpr const char* kExpectedIdent = "expected ident";
constexpr const char* kExpectedValue = "expected value";
constexpr const char* kInvalidEscape = "invalid escape";
constexpr const char* kInvalidNumber = "invalid number";
constexpr const char* kNumberOutOfRange = "number out of range";
constexpr const char* kInvalidCodePoint = "invalid unicode code point";
constexpr const char* kControlCharacter =
    "control character (\\u0000-\\u001F) found while parsing a string";
constexpr const char* kKeyMustBeString = "key must be a string";
constexpr const char* kLoneSurrogate = "lone leading surrogate in hex escape";
constexpr const char* kTrailingComma = "trailing comma";
constexpr const char* kTrailingCharacters = "trailing characters";
constexpr const char* kEndOfHexEscape = "unexpected end of hex escape";
constexpr const char* kRecursionLimit = "recursion limit exceeded";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  Json document() {
    Json value = parseValue();
    if (skipWhiteSpace()) peekFail(kTrailingCharacters);
    return value;
  }

 private:
  // Reports a fault after the bytes taken so far (the last byte taken is the culprit).
  [[noreturn]] void fail(const char* what) const { failAt(what, i_); }
  // Reports a fault at the next byte, which has not been taken.
  [[noreturn]] void peekFail(const char* what) const {
    // Counts the untaken byte in, so that its column starts from 1. At the end of the text there
    // is no such byte, and the size itself is the position.
    failAt(what, i_ < s_.size() ? i_ + 1 : s_.size());
  }
  [[noreturn]] void failAt(const char* what, std::size_t index) const {
    const std::string_view before = s_.substr(0, index);
    const std::size_t lastNewline = before.rfind('\n');
    const std::size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    std::size_t line = 1;
    for (std::size_t k = 0; k < lineStart; ++k) line += s_[k] == '\n';
    throw ServiceError(std::string(what) + " at line " + std::to_string(line) + " column " +
                       std::to_string(index - lineStart));
  }

  bool atEnd() const { return i_ >= s_.size(); }

  // Skips white space; true when a byte follows.
  bool skipWhiteSpace() {
    while (!atEnd() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r')) ++i_;
    return !atEnd();
  }

  // Literals, numbers and strings have their first byte taken here, except an unsigned number,
  // whose first digit parseNumber takes itself. Brackets are left for enter(), which must still
  // see them as untaken to report them.
  Json parseValue() {
    if (!skipWhiteSpace()) peekFail(kEofValue);
    switch (s_[i_]) {
      case 'n':
        ++i_;
        ident("ull");
        return nullptr;
      case 't':
        ++i_;
        ident("rue");
        return true;
      case 'f':
        ++i_;
        ident("alse");
        return false;
      case '-':
        ++i_;
        return parseNumber(false);
      case '"':
        ++i_;
        return parseString();
      case '[':
        return parseArray();
      case '{':
        return parseObject();
      default:
        if (isDigit(s_[i_])) return parseNumber(true);
        peekFail(kExpectedValue);
    }
  }

  // Compares byte by byte so that a cut-off word and a wrong one differ: "tru" is an end-of-text
  // fault, "trux" an "expected ident" at column 4. What follows a complete word is left to the
  // caller.
  void ident(std::string_view rest) {
    for (const char expected : rest) {
      if (atEnd()) fail(kEofValue);
      if (s_[i_++] != expected) fail(kExpectedIdent);
    }
  }

  // Takes the opening bracket and uses up one level. The counter starts at 128 and is lowered
  // before the test, so the 127th open bracket leaves 1 and passes, while the next reaches 0 and
  // is refused before any deeper call.
  void enter() {
    if (--remainingDepth_ == 0) peekFail(kRecursionLimit);
    ++i_;
  }

  Json parseArray() {
    enter();
    Json array = Json::array();
    // A closing bracket is accepted here, before any comma is taken. Thus "[]" and "[1]" end
    // normally, "[1,]" is caught below as a trailing comma, and "[,1]" fails in parseValue with
    // "expected value".
    for (bool first = true;; first = false) {
      if (!skipWhiteSpace()) peekFail(kEofList);
      if (s_[i_] == ']') break;
      if (!first) {
        if (s_[i_] != ',') peekFail(kExpectedListCommaOrEnd);
        ++i_;
        if (!skipWhiteSpace()) peekFail(kEofValue);
        if (s_[i_] == ']') peekFail(kTrailingComma);
      }
      array.push_back(parseValue());
    }
    ++i_;
    // Gives the level back, so the limit counts nesting and not the total number of arrays and
    // objects. A throw skips this, but it also ends the whole read.
    ++remainingDepth_;
    return array;
  }

  Json parseObject() {
    enter();
    Json object = Json::object();
    for (bool first = true;; first = false) {
      if (!skipWhiteSpace()) peekFail(kEofObject);
      if (s_[i_] == '}') break;
      if (!first) {
        if (s_[i_] != ',') peekFail(kExpectedObjectCommaOrEnd);
        ++i_;
        if (!skipWhiteSpace()) peekFail(kEofValue);
      }
      // Reached with a closing brace only after a comma, since the test above has already left the
      // loop for "{}" and for a complete last member.
      if (s_[i_] == '}') peekFail(kTrailingComma);
      if (s_[i_] != '"') peekFail(kKeyMustBeString);
      ++i_;
      std::string key = parseString();
      if (!skipWhiteSpace()) peekFail(kEofObject);
      if (s_[i_] != ':') peekFail(kExpectedColon);
      ++i_;
      // The right side of an assignment is evaluated first since C++17, so the member is created
      // only once its value has been parsed.
      object[std::move(key)] = parseValue();  // a repeated member keeps its last value
    }
    ++i_;
    ++remainingDepth_;
    return object;
  }

  // Takes as many digits as follow, possibly none; a caller that needs at least one must check the
  // count.
  std::size_t digits() {
    const std::size_t start = i_;
    while (!atEnd() && isDigit(s_[i_])) ++i_;
    return i_ - start;
  }

  // The sign, if any, has been taken.
  Json parseNumber(bool positive) {
    const std::size_t start = positive ? i_ : i_ - 1;
    if (atEnd()) fail(kEofValue);
    const char lead = s_[i_++];
    // A leading zero must stand alone: "0.5" goes on to the fraction, "01" is refused at the 1.
    if (lead == '0') {
      if (!atEnd() && isDigit(s_[i_])) peekFail(kInvalidNumber);
    } else if (isDigit(lead)) {
      digits();
    } else {
      fail(kInvalidNumber);
    }
    const std::size_t integerEnd = i_;
    bool isFloat = false;
    if (!atEnd() && s_[i_] == '.') {
      isFloat = true;
      ++i_;
      if (digits() == 0) peekFail(atEnd() ? kEofValue : kInvalidNumber);
    }
    if (!atEnd() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      isFloat = true;
      ++i_;
      if (!atEnd() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (atEnd()) fail(kEofValue);
      // The byte is taken before it is judged, so fail() points at it. "1ex" is reported at column
      // 3.
      if (!isDigit(s_[i_++])) fail(kInvalidNumber);
      digits();
    }
    const std::string_view text = s_.substr(start, i_ - start);
    if (!isFloat) {
      // The sign is left out because from_chars accepts no minus for an unsigned type. Reading the
      // magnitude as unsigned also keeps positive integers up to 2^64-1 exact.
      const std::string_view magnitude =
          s_.substr(positive ? start : start + 1, integerEnd - (positive ? start : start + 1));
      std::uint64_t value = 0;
      const auto [end, ec] =
          std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
      if (ec == std::errc{} && end == magnitude.data() + magnitude.size()) {
        if (positive) return value;
        constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
        // The magnitude 2^63 does not fit a signed 64-bit number before negation, so it is
        // answered with the minimum directly. Smaller ones are converted and then negated: 5
        // becomes -5.
        if (value != 0 && value <= kMinMagnitude) {
          return value == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(value);
        }
        // -0 and magnitudes beyond 64 bits are floating-point numbers.
      }
    }
    return toDouble(text);
  }

  Json toDouble(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars gives the same error for numbers too large and too small, so the exponent
    // decides: 1e400 is refused, while 1e-400 becomes 0.0, keeping its sign if negative.
    if (ec == std::errc::result_out_of_range) {
      if (decimalExponent(text) > 0) fail(kNumberOutOfRange);
      return text.front() == '-' ? -0.0 : 0.0;  // too small to tell from zero
    }
    if (ec != std::errc{} || !std::isfinite(value)) fail(kNumberOutOfRange);
    return value;
  }

  // Roughly the power of ten of a well-formed number's magnitude; only its sign matters.
  static std::int64_t decimalExponent(std::string_view text) {
    std::size_t k = text.front() == '-' ? 1 : 0;
    std::int64_t position = 0;  // power of ten of the first significant digit
    bool found = false;
    std::int64_t integerDigits = 0;
    for (; k < text.size() && isDigit(text[k]); ++k, ++integerDigits) {
      if (!found && text[k] != '0') {
        found = true;
        position = -integerDigits;  // adjusted once the length is known
      }
    }
    // The first significant digit stored minus the number of digits before it. In "123" that is 0,
    // and adding 3 - 1 gives 2, the power of ten of the 1.
    if (found) position += integerDigits - 1;
    if (k < text.size() && text[k] == '.') {
      std::int64_t fractionDigit = 0;
      for (++k; k < text.size() && isDigit(text[k]); ++k) {
        --fractionDigit;
        if (!found && text[k] != '0') {
          found = true;
          position = fractionDigit;
        }
      }
    }
    std::int64_t exponent = 0;
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
      ++k;
      // parseNumber has already required a digit after the e and its optional sign, so this index
      // is within the text.
      const bool negative = text[k] == '-';
      if (text[k] == '-' || text[k] == '+') ++k;
      for (; k < text.size(); ++k) {
        // The cap keeps a very long exponent from overflowing the multiplication; only the sign of
        // the final sum is used.
        exponent = std::min<std::int64_t>(exponent * 10 + (text[k] - '0'), 1'000'000'000);
      }
      if (negative) exponent = -exponent;
    }
    return found ? position + exponent : -1;
  }

  // The opening quote has been taken.
  std::string parseString() {
    std::string out;
    for (;;) {
      // Plain ASCII is copied in whole runs. A run stops at a quote, a backslash, a control
      // character or a byte from 0x80 up, each handled separately below.
      const std::size_t runStart = i_;
      while (!atEnd()) {
        const auto c = static_cast<unsigned char>(s_[i_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++i_;
      }
      out.append(s_.substr(runStart, i_ - runStart));
      if (atEnd()) fail(kEofString);
      const auto c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        ++i_;
        return out;
      }
      if (c == '\\') {
        ++i_;
        escape(out);
      } else if (c < 0x20) {
        ++i_;
        fail(kControlCharacter);
      } else {
        multiByte(out);
      }
    }
  }

  // Checks one UTF-8 sequence and copies its bytes unchanged. The first byte fixes the length and,
  // in four cases, narrows the second byte's range: after E0 and F0 to refuse overlong forms,
  // after ED to refuse surrogates, after F4 to stay within U+10FFFF. First bytes such as 80 or C0
  // leave the length at 0 and fail.
  void multiByte(std::string& out) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s_[k]); };
    const unsigned char b0 = byte(i_);
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused without
    // reading past it.
    bool valid = length > 0 && i_ + length <= s_.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const unsigned char b = byte(i_ + k);
      valid = b >= (k == 1 ? lo : 0x80) && b <= (k == 1 ? hi : 0xBF);
    }
    if (!valid) {
      // Takes only the first byte, so the message points at the start of the bad sequence,
      // whichever of its bytes was wrong.
      ++i_;
      fail(kInvalidCodePoint);
    }
    out.append(s_.substr(i_, length));
    i_ += length;
  }

  void escape(std::string& out) {
    if (atEnd()) fail(kEofString);
    switch (s_[i_++]) {
      case '"':
        out.push_back('"');
        return;
      case '\\':
        out.push_back('\\');
        return;
      case '/':
        out.push_back('/');
        return;
      case 'b':
        out.push_back('\b');
        return;
      case 'f':
        out.push_back('\f');
        return;
      case 'n':
        out.push_back('\n');
        return;
      case 'r':
        out.push_back('\r');
        return;
      case 't':
        out.push_back('\t');
        return;
      case 'u':
        break;
      default:
        fail(kInvalidEscape);
    }
    char32_t c = hex4();
    if (c >= 0xDC00 && c <= 0xDFFF) fail(kLoneSurrogate);
    if (c >= 0xD800 && c <= 0xDBFF) {
      for (const char expected : {'\\', 'u'}) {
        if (atEnd()) fail(kEofString);
        if (s_[i_++] != expected) fail(kEndOfHexEscape);
      }
      const char32_t low = hex4();
      if (low < 0xDC00 || low > 0xDFFF) fail(kLoneSurrogate);
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    text::appendUtf8(out, c);
  }

  char32_t hex4() {
    // The subtraction cannot wrap, because i_ never passes the size. Moving to the end first
    // places the fault at the end of the text.
    if (s_.size() - i_ < 4) {
      i_ = s_.size();
      fail(kEofString);
    }
    char32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_ + k];
      const int digit = isDigit(c)               ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
      if (digit < 0) {
        // All four bytes are taken before failing, so the column is that of the last of them, not
        // of the wrong digit.
        i_ += 4;
        fail(kInvalidEscape);
      }
      value = value * 16 + static_cast<char32_t>(digit);
    }
    i_ += 4;
    return value;
  }

  // A view only: the caller's text must outlive the Reader.
  std::string_view s_;
  // Index of the next byte not yet taken, at most the size of the text.
  std::size_t i_ = 0;
  int remainingDepth_ = kNestingLimit;
};

}  // namespace

Json parse(std::string_view text) { return Reader(text).document(); }

}  // namespace nuvelo::json_text
