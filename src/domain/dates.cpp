// Parsing and formatting of calendar dates, times of day and RFC 3339 instants.
//
// Checks run in the order of a strftime-style parser: each field is range-checked as soon as
// it is read, leftover text is refused after the last item, and only then is the calendar
// date itself checked. Date and time texts must also be canonical (formatting the value back
// gives the same text), which refuses short forms such as "9:00" and leading blanks.
#include "dates.h"

#include <cstdio>
#include <limits>

#include "date_parser.h"
#include "errors.h"

namespace nuvelo::dates {
namespace {

using namespace std::chrono;
using parser::Scanner;

// Years a Date can hold; a parsed year outside them is out of range.
constexpr std::int64_t kMinYear = -32767;
constexpr std::int64_t kMaxYear = 32767;

Date checkedDate(std::int64_t y, std::int64_t m, std::int64_t d) {
  parser::requireRange(y, kMinYear, kMaxYear);
  const Date date{year{static_cast<int>(y)}, month{static_cast<unsigned>(m)},
                  day{static_cast<unsigned>(d)}};
  if (!date.ok()) parser::fail(parser::kOutOfRange);
  return date;
}

// Four digits for years 0-9999; any other year carries its sign, as ISO 8601 asks.
void appendYear(std::string& out, int y) {
  char buffer[16];
  if (y >= 0 && y <= 9999) {
    std::snprintf(buffer, sizeof buffer, "%04d", y);
  } else {
    std::snprintf(buffer, sizeof buffer, "%+05d", y);
  }
  out += buffer;
}

void appendTwo(std::string& out, unsigned v) {
  out.push_back(static_cast<char>('0' + v / 10 % 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// YYYY-MM-DDTHH:MM:SS of a whole second.
std::string dateTime(sys_seconds t) {
  const auto dayStart = floor<days>(t);
  const Date d{dayStart};
  const hh_mm_ss<seconds> time{t - dayStart};
  std::string out = formatDate(d);
  out.push_back('T');
  appendTwo(out, static_cast<unsigned>(time.hours().count()));
  out.push_back(':');
  appendTwo(out, static_cast<unsigned>(time.minutes().count()));
  out.push_back(':');
  appendTwo(out, static_cast<unsigned>(time.seconds().count()));
  return out;
}

void appendFraction(std::string& out, std::int64_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, ".%0*lld", digits, static_cast<long long>(value));
  out += buffer;
}

}  // namespace

Date parseDate(std::string_view text) {
  Scanner scan(text);
  const std::int64_t y = scan.numericItem(4, true);
  parser::requireRange(y, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
  scan.expect('-');
  const std::int64_t m = scan.numericItem(2);
  parser::requireRange(m, 1, 12);
  scan.expect('-');
  const std::int64_t d = scan.numericItem(2);
  parser::requireRange(d, 1, 31);
  if (!scan.atEnd()) parser::fail(parser::kTooLong);
  const Date date = checkedDate(y, m, d);
  if (formatDate(date) != text) throw ServiceError("Invalid calendar date");
  return date;
}

std::string formatDate(Date d) {
  std::string out;
  appendYear(out, static_cast<int>(d.year()));
  out.push_back('-');
  appendTwo(out, static_cast<unsigned>(d.month()));
  out.push_back('-');
  appendTwo(out, static_cast<unsigned>(d.day()));
  return out;
}

int parseTimeOfDay(std::string_view text) {
  Scanner scan(text);
  const std::int64_t h = scan.numericItem(2);
  parser::requireRange(h, 0, 23);
  scan.expect(':');
  const std::int64_t m = scan.numericItem(2);
  parser::requireRange(m, 0, 59);
  if (!scan.atEnd()) parser::fail(parser::kTooLong);
  std::string canonical;
  appendTwo(canonical, static_cast<unsigned>(h));
  canonical.push_back(':');
  appendTwo(canonical, static_cast<unsigned>(m));
  if (canonical != text) throw ServiceError("Invalid time");
  return static_cast<int>(h * 60 + m);
}

ParsedInstant parseInstant(std::string_view text) {
  if (text.size() < 10) parser::fail(parser::kTooShort);
  Scanner scan(text);
  const std::int64_t y = scan.digits(4, 4);
  scan.expect('-');
  const std::int64_t mo = scan.digits(2, 2);
  parser::requireRange(mo, 1, 12);
  scan.expect('-');
  const std::int64_t d = scan.digits(2, 2);
  parser::requireRange(d, 1, 31);

  if (scan.atEnd()) parser::fail(parser::kTooShort);
  const char separator = scan.rest().front();
  if (separator != 'T' && separator != 't' && separator != ' ') parser::fail(parser::kInvalid);
  scan.advance(1);

  const std::int64_t h = scan.digits(2, 2);
  parser::requireRange(h, 0, 23);
  scan.expect(':');
  const std::int64_t mi = scan.digits(2, 2);
  parser::requireRange(mi, 0, 59);
  scan.expect(':');
  const std::int64_t s = scan.digits(2, 2);
  parser::requireRange(s, 0, 60);

  std::int64_t nanos = 0;
  if (!scan.atEnd() && scan.rest().front() == '.') {
    scan.advance(1);
    const std::size_t before = scan.rest().size();
    nanos = scan.digits(1, 9);
    for (std::size_t n = before - scan.rest().size(); n < 9; ++n) nanos *= 10;
    while (!scan.atEnd() && scan.rest().front() >= '0' && scan.rest().front() <= '9') {
      scan.advance(1);  // digits past nanoseconds carry no information we keep
    }
  }

  std::int64_t offsetMinutes = 0;
  if (scan.atEnd()) parser::fail(parser::kTooShort);
  const char sign = scan.rest().front();
  if (sign == 'Z' || sign == 'z') {
    scan.advance(1);
  } else {
    if (sign != '+' && sign != '-') parser::fail(parser::kInvalid);
    scan.advance(1);
    const std::string_view r = scan.rest();
    if (r.size() < 2) parser::fail(parser::kTooShort);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isDigit(r[0]) || !isDigit(r[1])) parser::fail(parser::kInvalid);
    const int hours = (r[0] - '0') * 10 + (r[1] - '0');
    scan.advance(2);
    scan.expect(':');
    const std::string_view m = scan.rest();
    if (m.size() < 2) parser::fail(parser::kTooShort);
    if (m[0] >= '6' && m[0] <= '9' && isDigit(m[1])) parser::fail(parser::kOutOfRange);
    if (m[0] < '0' || m[0] > '5' || !isDigit(m[1])) parser::fail(parser::kInvalid);
    const int minutes = (m[0] - '0') * 10 + (m[1] - '0');
    scan.advance(2);
    offsetMinutes = (hours * 60 + minutes) * (sign == '-' ? -1 : 1);
    parser::requireRange(offsetMinutes, -(23 * 60 + 59), 23 * 60 + 59);
  }
  if (!scan.atEnd()) parser::fail(parser::kTooLong);

  const Date date = checkedDate(y, mo, d);
  // A leap second (:60) is the first second of the next minute.
  const sys_seconds local = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
  const sys_seconds utc = local - minutes{offsetMinutes};
  // Instants are counted in nanoseconds since 1970; outside about 1677-2262 they do not fit.
  constexpr auto kLimit = duration_cast<seconds>(nanoseconds::max()) - seconds{1};
  if (utc.time_since_epoch() > kLimit || utc.time_since_epoch() < -kLimit) {
    parser::fail(parser::kOutOfRange);
  }
  return {Instant{utc.time_since_epoch()} + nanoseconds{nanos}, minutes{offsetMinutes}};
}

std::string formatMillisZ(TimePoint t) {
  const auto ms = floor<milliseconds>(t);
  const auto secs = floor<seconds>(ms);
  std::string out = dateTime(secs);
  appendFraction(out, (ms - secs).count(), 3);
  out.push_back('Z');
  return out;
}

std::string formatUtcOffset(Instant t) {
  const auto secs = floor<seconds>(t);
  std::string out = dateTime(secs);
  const std::int64_t nanos = (t - secs).count();
  if (nanos % 1'000'000 == 0) {
    if (nanos != 0) appendFraction(out, nanos / 1'000'000, 3);
  } else if (nanos % 1'000 == 0) {
    appendFraction(out, nanos / 1'000, 6);
  } else {
    appendFraction(out, nanos, 9);
  }
  out += "+00:00";
  return out;
}

}  // namespace nuvelo::dates
