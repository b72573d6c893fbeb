// saveShift through the request path: checks in order, overnight lengths, the time parser's
// messages and the case-insensitive unique name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

// Helpers for saveShift tests. Each test signs in with actAs before it expects a save to work,
// because without a session saveShift answers with the expired-session error and no field is
// looked at.
class Shifts : public ServiceTest {
 protected:
  Json shift(const std::string& name, const std::string& start, const std::string& end,
             int breakMinutes) {
    return {{"name", name},
            {"start", start},
            {"end", end},
            {"breakMinutes", breakMinutes},
            {"color", "green"}};
  }

  // Joins the id and name of every shift into one text and counts the audit rows, before and after
  // the call, so a refusal that had already inserted, renamed or logged something fails here. The
  // error text goes back to the caller for comparison.
  std::string failsWritingNothing(const Json& payload) {
    auto shifts = scalar("SELECT group_concat(id||name) FROM shifts");
    auto audits = scalar("SELECT COUNT(*) FROM audit_logs");
    auto error = fails("saveShift", payload);
    EXPECT_EQ(scalar("SELECT group_concat(id||name) FROM shifts"), shifts);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM audit_logs"), audits);
    return error;
  }
};

TEST_F(Shifts, ReportsTheFirstFailingCheckInOrder) {
  // Every field starts out wrong, so the error that comes back shows which check runs first.
  Json payload = {{"name", ""},
                  {"start", "9:00"},
                  {"end", "24:000"},
                  {"breakMinutes", 1.5},
                  {"color", "amber"}};
  struct Step {
    std::string error;
    std::function<void()> repair;
  };
  // The lambdas capture by reference: each repair alters the one payload, or the signed-in role,
  // that the next pass uses. Some repairs swap one error for a later one, as "ab:cd" has the
  // required five characters but is no time. The last pair works on 06:00 to 14:00, 480 minutes: a
  // break of 480 is refused, 479 is accepted.
  const std::vector<Step> steps = {
      {"Your session has expired. Please sign in again.", [&] { actAs("Attendance Officer"); }},
      {"Your role does not have permission for this action", [&] { actAs("HR Manager"); }},
      {"name: enter 1–120 characters", [&] { payload["name"] = "  Early  "; }},
      {"start: enter 5–5 characters", [&] { payload["start"] = "ab:cd"; }},
      {"end: enter 5–5 characters", [&] { payload["end"] = "24:00"; }},
      {"breakMinutes: a whole number is required", [&] { payload["breakMinutes"] = 481; }},
      {"breakMinutes: value must be between 0 and 480", [&] { payload["breakMinutes"] = 480; }},
      {"color: invalid option", [&] { payload["color"] = "rose"; }},
      // The end is parsed before the start.
      {"input is out of range", [&] { payload["end"] = "14:00"; }},
      {"input contains invalid characters", [&] { payload["start"] = "6: 00"; }},
      {"Invalid time", [&] { payload["start"] = "06:00"; }},
      {"Shift duration must exceed its break time", [&] { payload["breakMinutes"] = 479; }},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(failsWritingNothing(payload), step.error);
    step.repair();
  }

  auto snapshot = ok("saveShift", payload);
  // Found under "Early" although "  Early  " was sent, so the name is stored trimmed.
  auto id = scalar("SELECT id FROM shifts WHERE name='Early'");
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(scalar("SELECT start||'-'||\"end\"||' '||breakMinutes||' '||color FROM shifts WHERE "
                   "id='" +
                   id + "'"),
            "06:00-14:00 479 rose");
  EXPECT_EQ(scalar("SELECT action||' | '||detail||' | '||actor FROM audit_logs"),
            "Shift created | Early | Test User");
  // The second entry is the standard shift that a new workspace already holds.
  ASSERT_EQ(snapshot["shifts"].size(), 2u);
  EXPECT_EQ(snapshot["shifts"][0]["name"], "Early");  // listed by name
}

// The length is (end − start) wrapped into one day; the break must be shorter than it.
TEST_F(Shifts, LengthWrapsPastMidnightAndMustExceedTheBreak) {
  struct Case {
    std::string start, end;
    int breakMinutes;
    bool accepted;
  };
  // 22:00 to 06:00 gives 360 − 1320 = −960, and adding 1440 makes 480 minutes, so a break of 479
  // fits and 480 does not. Equal times mean a length of 0, not a full day, and are refused even
  // without a break. 23:59 to 00:00 lasts one minute.
  const std::vector<Case> cases = {
      {"09:00", "18:00", 60, true}, {"09:00", "09:30", 30, false}, {"09:00", "09:30", 29, true},
      {"22:00", "06:00", 30, true}, {"22:00", "06:00", 479, true}, {"22:00", "06:00", 480, false},
      {"08:00", "08:00", 0, false}, {"00:00", "23:59", 0, true},   {"23:59", "00:00", 0, true},
      {"23:59", "00:00", 1, false}, {"18:00", "09:00", 120, true},
  };
  actAs("Administrator");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + "-" + c.end + " break " + std::to_string(c.breakMinutes));
    // The counter gives each case its own name, so the unique-name rule cannot be what refuses it.
    auto payload = shift("Shift " + std::to_string(++n), c.start, c.end, c.breakMinutes);
    if (c.accepted) {
      ok("saveShift", payload);
    } else {
      EXPECT_EQ(failsWritingNothing(payload), "Shift duration must exceed its break time");
    }
  }
}

TEST_F(Shifts, NamesAreUniqueRegardlessOfLetterCase) {
  actAs("Administrator");
  ok("saveShift", shift("night", "22:00", "06:00", 30));
  // Times and break differ from the first shift and are valid, which leaves the name as the only
  // clash.
  EXPECT_EQ(failsWritingNothing(shift("Night", "21:00", "05:00", 0)),
            "A record with these details already exists");
  // Clashes with the "Standard day" shift present from the start.
  EXPECT_EQ(failsWritingNothing(shift("STANDARD DAY", "09:00", "17:00", 0)),
            "A record with these details already exists");
}

}  // namespace
}  // namespace nuvelo::testing
