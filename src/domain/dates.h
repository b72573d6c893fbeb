// Calendar dates, times of day, RFC 3339 instants and IANA time zones.
//
// Parse failures throw ServiceError with the parser's own messages:
//   "input is out of range", "no possible date and time matching input",
//   "input is not enough for unique date and time", "input contains invalid characters",
//   "premature end of input", "trailing input", "bad or unsupported format string".
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "nuvelo/platform.h"

namespace date {
class time_zone;
}

namespace nuvelo::dates {

using Date = std::chrono::year_month_day;
using Instant = std::chrono::sys_time<std::chrono::nanoseconds>;

// Parses `text` with the pattern %Y-%m-%d; then "Invalid calendar date" unless formatting the
// result gives `text` back. Years beyond ±32767 are "input is out of range".
Date parseDate(std::string_view text);
// YYYY-MM-DD; a year outside 0-9999 is written with its sign (-0001, +10000).
std::string formatDate(Date d);

// Parses %H:%M; "Invalid time" unless the result formats back to `text`. Minutes after midnight.
int parseTimeOfDay(std::string_view text);

// An RFC 3339 date-time: fraction of a second optional (digits past the ninth are ignored),
// "Z" or a numeric offset below 24 hours. A leap second (:60) counts as the first second of
// the next minute. Instants outside what Instant can hold (about 1677 to 2262) are "input is
// out of range".
struct ParsedInstant {
  Instant utc;
  std::chrono::minutes offset;  // the offset written in the text
};
ParsedInstant parseInstant(std::string_view text);

// 2026-03-01T08:15:30.123Z: UTC, exactly three fractional digits.
std::string formatMillisZ(TimePoint t);
// 2026-03-08T08:15:30.123+00:00: UTC written +00:00 with 0, 3, 6 or 9 fractional digits as needed.
std::string formatUtcOffset(Instant t);

// The zone named `name` (canonical names and aliases, compared exactly), or nullptr. Safe to
// call from any thread; the zone database is read once, on first use. Zones live as long as
// the process.
const date::time_zone* findZone(std::string_view name);

// The calendar date of `t` in `zone`. `zone` must not be null (std::invalid_argument).
Date localDate(Instant t, const date::time_zone* zone);

// The UTC offset in force in `zone` at `t`. `zone` must not be null (std::invalid_argument).
std::chrono::seconds offsetAt(Instant t, const date::time_zone* zone);

}  // namespace nuvelo::dates
