/*
 * Checks how text becomes dates, minutes of the day and UTC instants, and how those are written
 * back. Most tests run a table of inputs through a parser inside serviceErrorOf, which turns a
 * thrown ServiceError into its message, so one comparison covers both success and the exact
 * failure. Where an input breaks several rules, the expected message also fixes which check runs
 * first. Other tests compare parsed values, and two of them feed formatted text back to the parser
 * to show that nothing is lost.
 */
#include "domain/dates.h"

#include <gtest/gtest.h>

#include <string>

#include "service_error.h"

namespace nuvelo::dates {
namespace {

using namespace std::chrono;
using testing::serviceErrorOf;

// The text serviceErrorOf returns when nothing is thrown, so accepted inputs can share a table
// with refused ones.
constexpr const char* kOk = "(no error)";
constexpr const char* kRange = "input is out of range";
constexpr const char* kInvalid = "input contains invalid characters";
constexpr const char* kShort = "premature end of input";
constexpr const char* kTrailing = "trailing input";

struct Case {
  std::string text;
  std::string expected;
};

// Fields are read from left to right, then leftover text is refused, and only then is the overall
// shape judged. That is why 2026-3-1 gets as far as the calendar message, while 2026-3-011 stops
// earlier: the day takes two digits, 01, and leaves a 1 behind. An input that ends too soon is
// reported as such, even if what was read is fine.
TEST(Dates, ParseDateMessages) {
  const Case cases[] = {
      {"2026-03-01", kOk},
      {"2028-02-29", kOk},
      {"0000-01-01", kOk},
      {"-0001-12-31", kOk},  // years outside 0-9999 are written with a sign
      {"+10000-01-01", kOk},
      {"2026-02-29", kRange},
      {"2026-04-31", kRange},
      {"2026-00-10", kRange},
      {"2026-01-32", kRange},
      {"2026-13-xx", kRange},  // each field is range-checked as soon as it is read
      {"+2147483648-01-01", kRange},
      {"+99999999999999999999-01-01", kRange},
      {"+40000-01-01", kRange},
      {"", kShort},
      {"2026", kShort},
      {"2026-", kShort},
      {"2026-03-", kShort},
      {"2026/03/01", kInvalid},
      {"abcd-ef-gh", kInvalid},
      {"20260-03-01", kInvalid},
      {"2026-03-01 ", kTrailing},
      {"2026-03-01T00:00", kTrailing},
      {"2026-3-011", kTrailing},
      {"2026-3-1", "Invalid calendar date"},
      {"+2026-03-01", "Invalid calendar date"},
      {"26-03-01", "Invalid calendar date"},
      {" 2026-03-01", "Invalid calendar date"},
      {"2026- 3-01", "Invalid calendar date"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serviceErrorOf([&] { parseDate(c.text); }), c.expected) << c.text;
  }
}

// Comparing the parsed value matters because the table above only shows that no error was thrown.
// The round trip covers a negative year and a five-digit one, whose signs must come back when
// formatted.
TEST(Dates, ParseDateValueAndFormatRoundTrip) {
  EXPECT_EQ(parseDate("2028-02-29"), year_month_day(year{2028}, month{2}, day{29}));
  for (const char* text :
       {"2026-03-01", "0001-01-01", "9999-12-31", "-0001-12-31", "+10000-01-01"}) {
    EXPECT_EQ(formatDate(parseDate(text)), text);
  }
}

// The result is minutes since midnight, so 09:30 is 9 * 60 + 30 = 570 and the largest value is
// 1439. 24:00 is refused instead of meaning the end of the day. In 009:00 the hour takes two
// digits and the third stands where the colon must be, while 9:00 reads through and fails only on
// its shape.
TEST(Dates, ParseTimeOfDay) {
  const Case cases[] = {
      {"09:00", kOk},
      {"23:59", kOk},
      {"00:00", kOk},
      {"24:00", kRange},
      {"09:60", kRange},
      {"99:00", kRange},
      {"", kShort},
      {"09", kShort},
      {"09:", kShort},
      {"0900", kInvalid},
      {"ab:cd", kInvalid},
      {"09-00", kInvalid},
      {"09:00:00", kTrailing},
      {"09:00 ", kTrailing},
      {"009:00", kInvalid},
      {"9:00", "Invalid time"},
      {"09:5", "Invalid time"},
      {" 9:00", "Invalid time"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serviceErrorOf([&] { parseTimeOfDay(c.text); }), c.expected) << c.text;
  }
  EXPECT_EQ(parseTimeOfDay("00:00"), 0);
  EXPECT_EQ(parseTimeOfDay("09:30"), 570);
  EXPECT_EQ(parseTimeOfDay("23:59"), 1439);
}

// Builds the expected instants by calendar arithmetic alone, so the parser is not tested against
// itself. The parts are added as durations without any range check.
Instant utc(int y, unsigned mo, unsigned d, int h, int mi, int s, nanoseconds extra = {}) {
  return Instant{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}} +
         extra;
}

// The written offset is subtracted to reach UTC, which can move the date: 00:30 on 2 March at
// +05:30 is 19:00 on 1 March, and midnight at +23:59 is 00:01 on the day before. Fraction digits
// after the ninth do not count.
TEST(Dates, ParseInstantValues) {
  struct Valid {
    std::string text;
    Instant utc;
    // Positive when the written time is ahead of UTC, so -02:00 is -120.
    int offsetMinutes;
  };
  const Valid cases[] = {
      {"2026-03-01T19:00:00Z", utc(2026, 3, 1, 19, 0, 0), 0},
      {"2026-03-01t19:00:00z", utc(2026, 3, 1, 19, 0, 0), 0},
      {"2026-03-02 00:30:00+05:30", utc(2026, 3, 1, 19, 0, 0), 330},
      {"2026-03-01T00:15:00-02:00", utc(2026, 3, 1, 2, 15, 0), -120},
      {"2026-03-01T00:00:00+23:59", utc(2026, 2, 28, 0, 1, 0), 23 * 60 + 59},
      {"2026-03-01T19:00:00.5Z", utc(2026, 3, 1, 19, 0, 0, 500ms), 0},
      {"2026-03-01T19:00:00.123456789Z", utc(2026, 3, 1, 19, 0, 0, 123456789ns), 0},
      {"2026-03-01T19:00:00.1234567891234Z", utc(2026, 3, 1, 19, 0, 0, 123456789ns), 0},
      // A leap second counts as the first second of the next minute.
      {"2016-12-31T23:59:60Z", utc(2017, 1, 1, 0, 0, 0), 0},
      {"2016-12-31T23:59:60.25Z", utc(2017, 1, 1, 0, 0, 0, 250ms), 0},
  };
  for (const auto& c : cases) {
    const ParsedInstant parsed = parseInstant(c.text);
    EXPECT_EQ(parsed.utc, c.utc) << c.text;
    // The offset is checked apart from the instant, since several offsets can describe the same
    // moment.
    EXPECT_EQ(parsed.offset, minutes{c.offsetMinutes}) << c.text;
  }
}

// This parser is stricter about width than parseDate: a one-digit month is an invalid character
// here, not a calendar error. Second 60 is allowed as a leap second, but 61 is out of range. An
// offset needs both its colon and two digits on each side, and must stay below 24 hours.
TEST(Dates, ParseInstantMessages) {
  const Case cases[] = {
      {"", kShort},
      {"2026-03-0", kShort},
      {"2026-03-01", kShort},
      {"2026-03-01T19:00", kShort},
      {"2026-03-01T19:00:00", kShort},
      {"2026-03-01T19:00:00.", kShort},
      {"2026-03-01T19:00:00+05", kShort},
      {"2026-03-01T19:00:00+05:", kShort},
      {"2026-03-01T19:00:00+05:3", kShort},
      {"2026-3-01T19:00:00Z", kInvalid},
      {" 2026-03-01T19:00:00Z", kInvalid},
      {"2026-03-01X19:00:00Z", kInvalid},
      {"2026-03-01T19.00:00Z", kInvalid},
      {"2026-03-01T19:00:00.Z", kInvalid},
      {"2026-03-01T19:00:00 Z", kInvalid},
      {"2026-03-01T19:00:00+0530", kInvalid},
      {"2026-03-01T19:00:00+5:30", kInvalid},
      {"2026-03-01T19:00:00+05:3x", kInvalid},
      {"2026-03-01T19:00:00UTC", kInvalid},
      {"2026-13-01T19:00:00Z", kRange},
      {"2026-02-30T19:00:00Z", kRange},
      {"2026-03-01T24:00:00Z", kRange},
      {"2026-03-01T19:60:00Z", kRange},
      {"2026-03-01T19:00:61Z", kRange},
      {"2026-03-01T19:00:00+05:60", kRange},
      {"2026-03-01T19:00:00+24:00", kRange},
      {"2026-03-01T19:00:00-24:00", kRange},
      {"2026-03-01T19:00:00Z ", kTrailing},
      {"2026-03-01T19:00:00+05:30:00", kTrailing},
      {"2026-02-30T19:00:00Zjunk", kTrailing},  // the calendar date is checked last
      // Instants are held in nanoseconds since 1970, which reach from 1677 to 2262.
      {"1500-01-01T00:00:00Z", kRange},
      {"2300-01-01T00:00:00Z", kRange},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serviceErrorOf([&] { parseInstant(c.text); }), c.expected) << c.text;
  }
}

// Digits below a millisecond are cut off, not rounded: .123456789 becomes .123. Before 1970 the
// cut goes towards the past, so one nanosecond before the epoch is .999 of the previous second and
// not .000 of the epoch itself.
TEST(Dates, FormatMillisZ) {
  EXPECT_EQ(formatMillisZ(TimePoint{utc(2026, 3, 1, 8, 15, 30, 123456789ns).time_since_epoch()}),
            "2026-03-01T08:15:30.123Z");
  EXPECT_EQ(formatMillisZ(TimePoint{utc(2026, 3, 1, 8, 15, 30).time_since_epoch()}),
            "2026-03-01T08:15:30.000Z");
  EXPECT_EQ(formatMillisZ(TimePoint{} - 1ns), "1969-12-31T23:59:59.999Z");
}

// The fraction grows in groups of three digits: none, three, six or nine. 120 ms is therefore
// written .120 and not .12, and a single nanosecond needs all nine.
TEST(Dates, FormatUtcOffsetUsesAsFewFractionDigitsAsNeeded) {
  const Instant base = utc(2026, 3, 8, 8, 15, 30);
  EXPECT_EQ(formatUtcOffset(base), "2026-03-08T08:15:30+00:00");
  EXPECT_EQ(formatUtcOffset(base + 120ms), "2026-03-08T08:15:30.120+00:00");
  EXPECT_EQ(formatUtcOffset(base + 123456us), "2026-03-08T08:15:30.123456+00:00");
  EXPECT_EQ(formatUtcOffset(base + 1ns), "2026-03-08T08:15:30.000000001+00:00");
  EXPECT_EQ(formatUtcOffset(Instant{} - 1s), "1969-12-31T23:59:59+00:00");
  // One instant for each fraction width, to show that parsing gives back the same nanosecond.
  for (const Instant t : {base, base + 120ms, base + 123456us, base + 987654321ns}) {
    EXPECT_EQ(parseInstant(formatUtcOffset(t)).utc, t);
  }
}

}  // namespace
}  // namespace nuvelo::dates
