/*
 * Reads date text from the front: each scanner call checks the start of rest_ and removes what it
 * accepted, so calls must follow the order of the format, and bad input ends in a ServiceError.
 */
#include "date_parser.h"

#include <limits>
#include <string>

#include "errors.h"
#include "text.h"

namespace nuvelo::dates::parser {

void fail(std::string_view message) { throw ServiceError(std::string(message)); }

std::int64_t Scanner::digits(std::size_t min, std::size_t max) {
  if (rest_.size() < min) fail(kTooShort);
  std::int64_t value = 0;
  std::size_t i = 0;
  for (; i < max && i < rest_.size(); ++i) {
    const char c = rest_[i];
    if (c < '0' || c > '9') {
      if (i < min) fail(kInvalid);
      break;
    }
    // Tested before multiplying, as signed overflow is undefined: after 922337203685477580 a 7
    // still fits, an 8 fails.
    if (value > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) fail(kOutOfRange);
    value = value * 10 + (c - '0');
  }
  rest_.remove_prefix(i);
  return value;
}

void Scanner::expect(char c) {
  if (rest_.empty()) fail(kTooShort);
  if (rest_.front() != c) fail(kInvalid);
  rest_.remove_prefix(1);
}

std::int64_t Scanner::numericItem(std::size_t width, bool isSigned) {
  rest_ = text::trimStart(rest_);
  // A sign lifts the width limit: with width 4, "12345" gives 1234 and leaves "5", but a signed
  // "+12345" gives 12345.
  if (isSigned && !rest_.empty() && (rest_.front() == '-' || rest_.front() == '+')) {
    const bool negative = rest_.front() == '-';
    rest_.remove_prefix(1);
    const std::int64_t v = digits(1, std::numeric_limits<std::size_t>::max());
    return negative ? -v : v;
  }
  return digits(1, width);
}

void requireRange(std::int64_t v, std::int64_t min, std::int64_t max) {
  if (v < min || v > max) fail(kOutOfRange);
}

}  // namespace nuvelo::dates::parser
