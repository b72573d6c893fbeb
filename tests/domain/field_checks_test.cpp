/*
 * Checks the functions that read one named member out of a JSON payload and either return a usable
 * value or throw a ServiceError. A case pairs JSON text with a check, and runCases parses the
 * text, runs the check and compares the message. Small lambdas fix the member name and limits for
 * each reader, and gives wraps a reader when the returned value matters as well. The tables also
 * fix the order of checks: type first, then length or range, then the finer rules.
 */
#include "domain/field_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "service_error.h"

namespace nuvelo::fields {
namespace {

using testing::serviceErrorOf;

struct Case {
  std::string payload;  // JSON text
  // May be a bare reader, whose return value is dropped, or a reader wrapped by gives.
  std::function<void(const Json&)> check;
  std::string expected;  // the ServiceError message, or "(no error)"
};

// A check that must pass and give `value`.
template <class T, class F>
std::function<void(const Json&)> gives(F read, T value) {
  // Both are captured by copy, because the check is kept in the table and runs after gives has
  // returned. If the reader throws, the comparison is skipped and the error reaches runCases,
  // where it fails against the expected message.
  return [read, value](const Json& p) { EXPECT_EQ(read(p), value); };
}

void runCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // Parsed outside serviceErrorOf, so a mistake in the table's JSON cannot pass for an expected
    // error.
    const Json payload = Json::parse(c.payload);
    EXPECT_EQ(serviceErrorOf([&] { c.check(payload); }), c.expected) << c.payload;
  }
}

const auto name = [](const Json& p) { return text(p, "name", 1, 120); };
const auto grace = [](const Json& p) { return whole(p, "graceMinutes", 0, 120); };
const auto language = [](const Json& p) { return option(p, "language", {"en", "si", "ta"}); };
const auto mail = [](const Json& p) { return email(p, "email"); };
const auto hire = [](const Json& p) { return date(p, "hireDate"); };

// Blanks are trimmed before the length is counted, so a name of spaces is too short rather than
// missing. Absent, null and non-text members share one message, as does a payload that is not an
// object.
TEST(FieldChecks, Text) {
  // One character over the limit of 120.
  const std::string long121(121, 'x');
  std::string accented120;
  for (int i = 0; i < 120; ++i) accented120 += "\u00E9";
  runCases({
      {R"({"name":"  Ann Lee  "})", gives(name, std::string("Ann Lee")), "(no error)"},
      {R"({"name":"\u00a0Ann\u3000"})", gives(name, std::string("Ann")), "(no error)"},
      {R"({})", name, "name: text is required"},
      {R"({"name":null})", name, "name: text is required"},
      {R"({"name":42})", name, "name: text is required"},
      {R"({"name":["Ann"]})", name, "name: text is required"},
      {R"([])", name, "name: text is required"},
      {R"({"name":""})", name, "name: enter 1\u2013120 characters"},
      {R"({"name":"   "})", name, "name: enter 1\u2013120 characters"},
      {("{\"name\":\"" + long121 + "\"}"), name, "name: enter 1\u2013120 characters"},
      // 120 characters of two bytes each: characters are counted, not bytes
      {("{\"name\":\"" + accented120 + "\"}"), name, "(no error)"},
  });
}

// The type is decided by how the number is written: 5.0 and 1e2 are refused although their values
// are whole. Integers beyond the signed range still get the range message.
TEST(FieldChecks, WholeNumber) {
  runCases({
      {R"({"graceMinutes":10})", gives(grace, std::int64_t{10}), "(no error)"},
      {R"({"graceMinutes":0})", gives(grace, std::int64_t{0}), "(no error)"},
      {R"({"graceMinutes":120})", gives(grace, std::int64_t{120}), "(no error)"},
      {R"({"graceMinutes":121})", grace, "graceMinutes: value must be between 0 and 120"},
      {R"({"graceMinutes":-1})", grace, "graceMinutes: value must be between 0 and 120"},
      {R"({"graceMinutes":18446744073709551615})", grace,
       "graceMinutes: value must be between 0 and 120"},
      {R"({"graceMinutes":-9223372036854775808})", grace,
       "graceMinutes: value must be between 0 and 120"},
      {R"({"graceMinutes":5.0})", grace, "graceMinutes: a whole number is required"},
      {R"({"graceMinutes":1e2})", grace, "graceMinutes: a whole number is required"},
      {R"({"graceMinutes":1e30})", grace, "graceMinutes: a whole number is required"},
      {R"({"graceMinutes":"10"})", grace, "graceMinutes: a whole number is required"},
      {R"({"graceMinutes":true})", grace, "graceMinutes: a whole number is required"},
      {R"({"graceMinutes":null})", grace, "graceMinutes: a whole number is required"},
      {R"({})", grace, "graceMinutes: a whole number is required"},
  });
}

TEST(FieldChecks, WholeNumberAtTheLimitsOfSixtyFourBits) {
  // With the widest limits no range check can hide a wrapped value: 9223372036854775808 converted
  // to a signed number would turn into INT64_MIN and be accepted.
  const auto any = [](const Json& p) { return whole(p, "n", INT64_MIN, INT64_MAX); };
  const auto positive = [](const Json& p) { return whole(p, "n", 1, INT64_MAX); };
  runCases({
      {R"({"n":9223372036854775807})", gives(any, INT64_MAX), "(no error)"},
      {R"({"n":-9223372036854775808})", gives(any, INT64_MIN), "(no error)"},
      {R"({"n":9223372036854775808})", any,
       "n: value must be between -9223372036854775808 and 9223372036854775807"},
      {R"({"n":0})", positive, "n: value must be between 1 and 9223372036854775807"},
  });
}

// The value is trimmed, then compared exactly, so EN does not match en. Empty text fails the
// length check before the options are looked at.
TEST(FieldChecks, Option) {
  runCases({
      {R"({"language":" si "})", gives(language, std::string("si")), "(no error)"},
      {R"({"language":"fr"})", language, "language: invalid option"},
      {R"({"language":"EN"})", language, "language: invalid option"},
      {R"({"language":""})", language, "language: enter 1\u2013120 characters"},
      {R"({"language":7})", language, "language: text is required"},
  });
}

TEST(FieldChecks, Email) {
  const auto ok = [](const char* address) { return gives(mail, std::string(address)); };
  const std::string bad = "Enter a valid email address";
  runCases({
      {R"({"email":"  Ann.Lee@Example.COM "})", ok("ann.lee@example.com"), "(no error)"},
      {R"({"email":"\u0130pek@\u00D6rnek.lk"})", ok("i\u0307pek@\u00F6rnek.lk"), "(no error)"},
      {R"({"email":"a@b.c"})", ok("a@b.c"), "(no error)"},
      {R"({"email":"ab"})", mail, "email: enter 3\u2013200 characters"},
      {R"({"email":null})", mail, "email: text is required"},
      {R"({"email":"ann@example"})", mail, bad},
      {R"({"email":"ann@@example.com"})", mail, bad},
      {R"({"email":"ann@x.lk@example.com"})", mail, bad},
      {R"({"email":"@example.com"})", mail, bad},
      {R"({"email":"ann lee@example.com"})", mail, bad},
      {R"({"email":"ann\u00a0lee@example.com"})", mail, bad},
      {R"({"email":"ann@example..com"})", mail, bad},
      {R"({"email":"ann..lee@example.com"})", mail, bad},
      {R"({"email":"ann.lee.example.com"})", mail, bad},
      {R"({"email":"ann.@example.com"})", ok("ann.@example.com"), "(no error)"},
  });
}

// The text must have exactly ten characters after trimming, and only then goes to the date parser.
// So 2026-1-5 fails on its length, while 2026-1-015 has ten characters and fails in the parser,
// which leaves the last digit unread.
TEST(FieldChecks, Date) {
  runCases({
      {R"({"hireDate":"2028-02-29"})",
       gives(hire, std::chrono::year_month_day{std::chrono::year{2028}, std::chrono::month{2},
                                               std::chrono::day{29}}),
       "(no error)"},
      {R"({"hireDate":" 2026-01-05 "})", hire, "(no error)"},
      {R"({"hireDate":"2026-02-29"})", hire, "input is out of range"},
      {R"({"hireDate":"2026-02-30"})", hire, "input is out of range"},
      {R"({"hireDate":"2026-13-01"})", hire, "input is out of range"},
      {R"({"hireDate":"abcd-ef-gh"})", hire, "input contains invalid characters"},
      {R"({"hireDate":"2026-1-015"})", hire, "trailing input"},
      {R"({"hireDate":"+026-01-01"})", hire, "Invalid calendar date"},
      {R"({"hireDate":"2026-1-5"})", hire, "hireDate: enter 10\u201310 characters"},
      {R"({"hireDate":20260105})", hire, "hireDate: text is required"},
  });
}

// A pointer lets callers tell a member that is null from one that is absent.
TEST(FieldChecks, MemberOnlyLooksIntoObjects) {
  const Json obj = Json::parse(R"({"a":null})");
  // ASSERT ends the test here on failure, because the next line dereferences the pointer.
  ASSERT_NE(member(obj, "a"), nullptr);
  EXPECT_TRUE(member(obj, "a")->is_null());
  EXPECT_EQ(member(obj, "b"), nullptr);
  EXPECT_EQ(member(Json::parse("[1]"), "a"), nullptr);
  EXPECT_EQ(member(Json::parse("\"a\""), "a"), nullptr);
}

}  // namespace
}  // namespace nuvelo::fields
