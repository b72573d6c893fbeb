// The scanning primitives behind the date, time and RFC 3339 parsers. Each failure throws
// ServiceError with one of the parser messages below; the callers decide the order of checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nuvelo::dates::parser {

inline constexpr std::string_view kOutOfRange = "input is out of range";
inline constexpr std::string_view kInvalid = "input contains invalid characters";
inline constexpr std::string_view kTooShort = "premature end of input";
inline constexpr std::string_view kTooLong = "trailing input";

[[noreturn]] void fail(std::string_view message);

// The unread rest of a text.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  std::string_view rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }
  void advance(std::size_t n) { rest_.remove_prefix(n); }

  // Between min and max ASCII digits, stopping at the first non-digit. Fewer than `min`
  // bytes left: kTooShort; a non-digit before `min` digits: kInvalid; overflow: kOutOfRange.
  std::int64_t digits(std::size_t min, std::size_t max);

  // One expected byte: none left gives kTooShort, another byte kInvalid.
  void expect(char c);

  // A strftime numeric item: leading Unicode white space is skipped; a signed item takes an
  // optional '+' or '-' followed by any number of digits, otherwise 1..width digits.
  std::int64_t numericItem(std::size_t width, bool isSigned = false);

 private:
  std::string_view rest_;
};

// Throws kOutOfRange unless min <= v <= max.
void requireRange(std::int64_t v, std::int64_t min, std::int64_t max);

}  // namespace nuvelo::dates::parser
