// attendance through the request path: checks in order, the organization-zone work date, the
// future rule, worked minutes, overtime and status, and the upsert that keeps the first id.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "service/employee_payload.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

// Tests send payloads to the attendance request and read the stored row back as text. Settings and
// shifts are written straight to their tables, which lets a test use values without going through
// the service's own checks on them.
class Attendance : public ServiceTest {
 protected:
  // Noon UTC on 10 March is 17:30 in Colombo, eight days after the 2 March date that many tests
  // record, so those entries lie in the past. The clock is set after the base SetUp so that this
  // time is the one that holds.
  void SetUp() override {
    ServiceTest::SetUp();
    clock.set("2026-03-10T12:00:00Z");
  }

  // Creates an employee through saveEmployee and returns its id; the session ends up as an
  // attendance officer.
  std::string hire(Json payload = employeePayload()) {
    // Saving is done as an administrator and recording as an attendance officer, hence the two
    // switches. The new employee is then found by the highest rowid, which is the row inserted
    // last.
    actAs("Administrator");
    ok("saveEmployee", payload);
    actAs("Attendance Officer");
    return scalar("SELECT id FROM employees ORDER BY rowid DESC LIMIT 1");
  }

  // Changes one member of the settings document and writes the whole document back, so the other
  // settings keep their values.
  void setSetting(const std::string& name, const Json& value) {
    auto document = Json::parse(scalar("SELECT value FROM settings WHERE id=1"));
    document[name] = value;
    db().prepare("UPDATE settings SET value=? WHERE id=1").bindAll(document.dump()).run();
  }

  // The built-in shift every employee without a shift of its own works.
  void setStandardShift(const std::string& start, const std::string& end, int breakMinutes) {
    // The column name end is quoted because END is an SQL keyword. The times are stored as given,
    // which the first test uses to plant a malformed "9:00".
    db().prepare("UPDATE shifts SET start=?,\"end\"=?,breakMinutes=? WHERE id='shift-standard'")
        .bindAll(start, end, breakMinutes)
        .run();
  }

  // Without further arguments this is an open entry, with a null clock-out and no break. The
  // reason is fixed, and the audit texts expected below contain it.
  static Json entry(const std::string& employeeId, const std::string& workDate,
                    const std::string& clockIn, const Json& clockOut = nullptr,
                    int breakMinutes = 0) {
    return {{"employeeId", employeeId}, {"workDate", workDate},         {"clockIn", clockIn},
            {"clockOut", clockOut},     {"breakMinutes", breakMinutes}, {"reason", "Manual entry"}};
  }

  // Gives for example "540 60 On time". The status comes last because it may contain blanks
  // itself.
  std::string figures(const std::string& employeeId, const std::string& workDate) {
    return scalar("SELECT minutes||' '||overtime||' '||status FROM attendance WHERE employeeId='" +
                  employeeId + "' AND workDate='" + workDate + "'");
  }

  // Compares the rows and the number of audit entries before and after a refused request. The
  // ifnull matters: joining a NULL clock-out would make the whole text NULL, group_concat skips
  // NULLs, and open entries would drop out of the comparison.
  std::string failsWritingNothing(const Json& payload) {
    auto rows = scalar("SELECT group_concat(id||clockIn||ifnull(clockOut,'')) FROM attendance");
    auto audits = scalar("SELECT COUNT(*) FROM audit_logs");
    auto error = fails("attendance", payload);
    EXPECT_EQ(scalar("SELECT group_concat(id||clockIn||ifnull(clockOut,'')) FROM attendance"),
              rows);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM audit_logs"), audits);
    return error;
  }

  static constexpr const char* kWrongDay =
      "Clock-in date must match the work date in the organization time zone";
};

// The payload starts out wrong in every field. Each step expects one message and then repairs just
// its cause, which uncovers the next, so the list of steps is the order of the service's checks. A
// new check needs its step at the matching place.
TEST_F(Attendance, ReportsTheFirstFailingCheckInOrder) {
  auto payload = employeePayload("Ama", "ama@example.com");
  payload["status"] = "Onboarding";  // counts as active
  auto id = hire(payload);
  auto archived = hire(employeePayload("Old", "old@example.com"));
  actAs("Administrator");
  ok("archiveEmployee", {{"id", archived}});
  // This malformed start time stays in place until its own step. It surfaces only after the
  // payload's times have passed, which shows that the shift is read late.
  setStandardShift("9:00", "18:00", 60);
  workspace().session.reset();

  // Each value just misses its limit: the work date has 9 characters instead of 10, the clock-out
  // 41 instead of 40, the break is 1441 minutes, and the reason is two characters once trimmed.
  Json p = {{"employeeId", 5},         {"workDate", "2026-3-02"},
            {"clockIn", "2026-03-02"}, {"clockOut", std::string(41, '2')},
            {"breakMinutes", 1441},    {"reason", " ab "}};
  struct Step {
    std::string error;
    std::function<void()> repair;
  };
  // Several repairs are partial on purpose. "2026-02-30" has the right length but is no date, and
  // a clock-in of 20 characters ending in "+" passes the length check yet cannot be parsed. Their
  // second errors show that the lengths of all the fields are checked before either clock time is
  // parsed.
  const std::vector<Step> steps = {
      {"Your session has expired. Please sign in again.", [&] { actAs("Auditor"); }},
      {"Your role does not have permission for this action", [&] { actAs("Attendance Officer"); }},
      {"employeeId: text is required", [&] { p["employeeId"] = "nobody"; }},
      {"Active employee not found", [&] { p["employeeId"] = archived; }},
      {"Active employee not found", [&] { p["employeeId"] = id; }},
      {"workDate: enter 10–10 characters", [&] { p["workDate"] = "2026-02-30"; }},
      {"input is out of range", [&] { p["workDate"] = "2026-03-01"; }},
      {"clockIn: enter 20–40 characters", [&] { p["clockIn"] = "2026-03-02T09:00:00+"; }},
      {"clockOut: enter 0–40 characters", [&] { p["clockOut"] = "soon after lunch"; }},
      {"breakMinutes: value must be between 0 and 1440", [&] { p["breakMinutes"] = 30; }},
      {"reason: enter 3–500 characters", [&] { p["reason"] = "  Forgot badge  "; }},
      {"premature end of input", [&] { p["clockIn"] = "2026-03-02X09:00:00Z"; }},
      {"input contains invalid characters", [&] { p["clockIn"] = "2026-03-02T09:00:00+05:30"; }},
      {kWrongDay,
       [&] {
         // Date and clock-in move together, so the day check passes. 09:00 in Colombo on 11 March
         // is 03:30 UTC, which is later than the clock's noon on 10 March.
         p["workDate"] = "2026-03-11";
         p["clockIn"] = "2026-03-11T09:00:00+05:30";
       }},
      {"Attendance cannot be recorded in the future",
       [&] {
         p["workDate"] = "2026-03-02";
         p["clockIn"] = "2026-03-02T09:00:00+05:30";
       }},
      {"input contains invalid characters", [&] { p["clockOut"] = "2026-03-10T12:01:00Z"; }},
      {"Attendance cannot be recorded in the future", [&] { p["clockOut"] = nullptr; }},
      {"Invalid time", [&] { setStandardShift("09:00", "18:00", 60); }},
      {"Break time requires a clock-out", [&] { p["clockOut"] = "2026-03-02T09:00:30+05:30"; }},
      {"A shift must be between 1 minute and 24 hours",
       [&] { p["clockOut"] = "2026-03-02T09:20:00+05:30"; }},
      {"Break time exceeds the shift duration",
       [&] { p["clockOut"] = "2026-03-02T18:30:00+05:30"; }},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(failsWritingNothing(p), step.error);
    // Must run after the check, since it changes the same payload for the next round. After the
    // last repair the payload is valid and is recorded below.
    step.repair();
  }

  auto snapshot = ok("attendance", p);
  // From 09:00 to 18:30 is 570 minutes, less the 30-minute break 540. The shift schedules nine
  // hours less 60 minutes, 480, which leaves 60 of overtime. The reason is stored trimmed.
  EXPECT_EQ(scalar("SELECT clockIn||' '||clockOut||' '||breakMinutes||' '||reason||' '||timezone||"
                   "' '||minutes||' '||overtime||' '||status||' '||source FROM attendance"),
            "2026-03-02T09:00:00+05:30 2026-03-02T18:30:00+05:30 30 Forgot badge Asia/Colombo 540 "
            "60 On time Manual");
  EXPECT_EQ(scalar("SELECT action||' | '||detail||' | '||actor FROM audit_logs ORDER BY id DESC"),
            "Attendance recorded | Ama Perera · 2026-03-02 · Forgot badge | Test User");
  ASSERT_EQ(snapshot["attendance"].size(), 1u);
  EXPECT_EQ(snapshot["attendance"][0]["employeeName"], "Ama Perera");
  EXPECT_EQ(snapshot["attendance"][0]["id"].get<std::string>().size(), 36u);
}

// Worked minutes, overtime and status in Asia/Colombo (+05:30) for several shifts.
TEST_F(Attendance, FiguresAndStatus) {
  auto id = hire();
  db().exec("UPDATE employees SET shiftId=NULL");  // works the built-in shift
  struct Shift {
    std::string start, end;
    int breakMinutes;
  };
  const Shift standard{"09:00", "18:00", 60};  // scheduled 480
  const Shift night{"22:00", "06:00", 30};     // scheduled 450
  const Shift fullDay{"09:00", "09:00", 60};   // a span of 0 is a whole day: scheduled 1380
  const Shift none{"", "", 0};                 // the shift row is missing
  struct Case {
    Shift shift;
    int grace;
    std::string clockIn;
    Json clockOut;
    int breakMinutes;
    std::string expected;  // "minutes overtime status", or the error
  };
  const std::string d = "2026-03-02T";
  // Overtime is the worked minutes beyond the scheduled ones: 09:00 to 19:30 less 60 is 570, and
  // 570 - 480 = 90. A clock-in is late when it exceeds the shift's start by more than the grace
  // minutes, so with a grace of 10, 09:10 passes and 09:11 does not. Entries in time read "Clocked
  // in" while open and "On time" once closed, whereas "Late" stays. With the shift row missing,
  // 480 minutes are scheduled and nobody is late.
  const std::vector<Case> cases = {
      {standard, 10, d + "09:10:59+05:30", nullptr, 0, "0 0 Clocked in"},  // seconds ignored
      {standard, 10, d + "09:11:00+05:30", nullptr, 0, "0 0 Late"},
      {standard, 10, d + "08:30:00+05:30", nullptr, 0, "0 0 Clocked in"},
      {standard, 10, d + "09:00:00+05:30", d + "19:30:00+05:30", 60, "570 90 On time"},
      {standard, 10, d + "09:00:00+05:30", d + "19:30:00+05:30", 0, "630 150 On time"},
      {standard, 10, d + "09:11:00+05:30", d + "18:00:00+05:30", 60, "469 0 Late"},
      {standard, 10, d + "09:00:00+05:30", nullptr, 30, "Break time requires a clock-out"},
      // Offsets differ, the instants are compared in absolute time.
      {standard, 10, d + "03:30:00Z", d + "08:00:00-06:00", 0, "630 150 On time"},
      {standard, 10, d + "09:00:00+05:30", d + "09:00:30+05:30", 0,
       "A shift must be between 1 minute and 24 hours"},
      // 59.9 seconds is 59 whole seconds; exactly 60 passes.
      {standard, 10, d + "09:00:00.5+05:30", d + "09:01:00.4+05:30", 0,
       "A shift must be between 1 minute and 24 hours"},
      {standard, 10, d + "09:00:00.4+05:30", d + "09:01:00.4+05:30", 0, "1 0 On time"},
      {standard, 10, d + "09:00:00+05:30", d + "08:00:00+05:30", 0,
       "A shift must be between 1 minute and 24 hours"},
      {standard, 10, d + "09:00:00+05:30", "2026-03-03T09:00:00+05:30", 0, "1440 960 On time"},
      {standard, 10, d + "09:00:00+05:30", "2026-03-03T09:00:01+05:30", 0,
       "A shift must be between 1 minute and 24 hours"},
      {standard, 10, d + "09:00:00+05:30", d + "09:45:00+05:30", 60,
       "Break time exceeds the shift duration"},
      {standard, 10, d + "09:00:00+05:30", d + "10:00:00+05:30", 60, "0 0 On time"},
      // Lateness counts up to 719 minutes; from 720 on the clock-in is early for the shift.
      {standard, 10, d + "20:59:00+05:30", nullptr, 0, "0 0 Late"},
      {standard, 10, d + "21:00:00+05:30", nullptr, 0, "0 0 Clocked in"},
      {standard, 0, d + "09:00:59+05:30", nullptr, 0, "0 0 Clocked in"},
      {standard, 0, d + "09:01:00+05:30", nullptr, 0, "0 0 Late"},
      {standard, 120, d + "11:00:00+05:30", nullptr, 0, "0 0 Clocked in"},
      {standard, 120, d + "11:01:00+05:30", nullptr, 0, "0 0 Late"},
      {night, 10, d + "22:15:00+05:30", "2026-03-03T06:15:00+05:30", 30, "450 0 Late"},
      {night, 10, d + "22:10:00+05:30", nullptr, 0, "0 0 Clocked in"},
      {night, 10, d + "21:45:00+05:30", "2026-03-03T06:45:00+05:30", 30, "510 60 On time"},
      {fullDay, 10, d + "09:00:00+05:30", "2026-03-03T09:00:00+05:30", 0, "1440 60 On time"},
      {none, 10, d + "11:00:00+05:30", nullptr, 0, "0 0 Clocked in"},
      {none, 10, d + "09:00:00+05:30", d + "19:00:00+05:30", 0, "600 120 On time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shift.start + "-" + c.shift.end + " " + c.clockIn + " " + c.clockOut.dump() +
                 " break " + std::to_string(c.breakMinutes));
    setSetting("graceMinutes", c.grace);
    // Deletes and inserts the shift anew for each case, so nothing carries over from the one
    // before. An empty start leaves the row out altogether.
    db().exec("DELETE FROM shifts WHERE id='shift-standard'");
    if (!c.shift.start.empty()) {
      db().prepare("INSERT INTO shifts VALUES('shift-standard','Standard day',?,?,?,'violet')")
          .bindAll(c.shift.start, c.shift.end, c.shift.breakMinutes)
          .run();
    }
    // All cases use the same employee and date, so each accepted one overwrites the row of the one
    // before, and figures reads the current result.
    auto payload = entry(id, "2026-03-02", c.clockIn, c.clockOut, c.breakMinutes);
    // Expected figures start with a digit and expected errors with a letter, which is how a case
    // says whether the request should succeed.
    if (c.expected.front() >= '0' && c.expected.front() <= '9') {
      ok("attendance", payload);
      EXPECT_EQ(figures(id, "2026-03-02"), c.expected);
    } else {
      EXPECT_EQ(failsWritingNothing(payload), c.expected);
    }
  }
}

// The work date is the clock-in's calendar date in the organization's zone, whatever offset the
// clock-in was written with.
TEST_F(Attendance, WorkDateFollowsTheOrganizationZone) {
  struct Case {
    std::string zone, clockIn, workDate, status;
  };
  // 18:29:59 UTC is 23:59:59 in Colombo and still belongs to 1 March, while 19:00 is 00:30 on the
  // 2nd. Times shortly after midnight are not late for the 09:00 shift: 00:30 lies 930 minutes
  // after the previous start, beyond the 719 that count as lateness.
  const std::vector<Case> cases = {
      {"Asia/Colombo", "2026-03-01T19:00:00Z", "2026-03-02", "Clocked in"},
      {"Asia/Colombo", "2026-03-01T18:29:59Z", "2026-03-01", "Clocked in"},
      {"Asia/Colombo", "2026-03-01T23:00:00-05:00", "2026-03-02", "Late"},   // 09:30 local
      {"Asia/Colombo", "2026-03-02T03:35:00Z", "2026-03-02", "Clocked in"},  // 09:05 local
      // New York springs forward on 8 March 2026 at 02:00 and falls back on 1 November.
      {"America/New_York", "2026-03-08T04:30:00Z", "2026-03-07", "Clocked in"},  // 23:30 EST
      {"America/New_York", "2026-03-08T06:59:59Z", "2026-03-08", "Clocked in"},  // 01:59 EST
      {"America/New_York", "2026-03-08T07:00:00Z", "2026-03-08", "Clocked in"},  // 03:00 EDT
      {"America/New_York", "2026-03-09T04:30:00Z", "2026-03-09", "Clocked in"},  // 00:30 EDT
      {"America/New_York", "2026-03-06T14:05:00Z", "2026-03-06", "Clocked in"},  // 09:05 EST
      {"America/New_York", "2026-03-06T14:15:00Z", "2026-03-06", "Late"},        // 09:15 EST
      {"America/New_York", "2026-03-09T13:05:00Z", "2026-03-09", "Clocked in"},  // 09:05 EDT
      {"America/New_York", "2026-03-09T13:15:00Z", "2026-03-09", "Late"},        // 09:15 EDT
      {"America/New_York", "2026-11-01T05:30:00Z", "2026-11-01", "Clocked in"},  // 01:30 EDT
      {"America/New_York", "2026-11-01T06:30:00Z", "2026-11-01", "Clocked in"},  // 01:30 EST
      {"America/New_York", "2026-11-02T04:30:00Z", "2026-11-01", "Clocked in"},  // 23:30 EST
      {"America/New_York", "2026-11-02T13:15:00Z", "2026-11-02", "Clocked in"},  // 08:15 EST
      {"America/New_York", "2026-11-02T14:15:00Z", "2026-11-02", "Late"},        // 09:15 EST
  };
  // Moves the clock past the November cases, which would otherwise be refused as lying in the
  // future.
  clock.set("2026-12-01T00:00:00Z");
  auto id = hire();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone + " " + c.clockIn);
    setSetting("timezone", c.zone);
    // The days before and after the right one must both be refused, so a work date that is off by
    // one in either direction is caught.
    for (int shift : {-1, 1}) {
      // Goes through a day count so that the shift crosses month ends correctly: the day before
      // 2026-03-01 comes out as 2026-02-28.
      auto ymd = date::year_month_day{date::sys_days{[&] {
                                        std::istringstream in(c.workDate);
                                        date::sys_days day;
                                        in >> date::parse("%F", day);
                                        return day;
                                      }()} +
                                      date::days{shift}};
      EXPECT_EQ(failsWritingNothing(entry(id, date::format("%F", ymd), c.clockIn)), kWrongDay);
    }
    // Several cases share a work date. Recording the date again corrects the existing row, so the
    // checks below see the current case.
    ok("attendance", entry(id, c.workDate, c.clockIn));
    EXPECT_EQ(figures(id, c.workDate), "0 0 " + c.status);
    EXPECT_EQ(scalar("SELECT timezone FROM attendance WHERE workDate='" + c.workDate + "'"),
              c.zone);
  }
}

// Worked time is measured in absolute time, so the nights when clocks change are an hour
// shorter or longer than the wall clock suggests.
TEST_F(Attendance, NightShiftAcrossDaylightSavingChanges) {
  clock.set("2026-12-01T00:00:00Z");
  auto id = hire();
  // Eight hours less the 30-minute break gives 450 scheduled minutes. The employee has to be
  // assigned to this shift, or the built-in one would set the schedule and the lateness.
  db().exec("INSERT INTO shifts VALUES('night','Night','22:00','06:00',30,'blue')");
  db().exec("UPDATE employees SET shiftId='night'");
  // The zone must be set before recording. 22:00 in New York on 7 March is already the morning of
  // 8 March in Colombo, and the entry would be refused for the wrong day.
  setSetting("timezone", "America/New_York");
  ok("attendance",
     entry(id, "2026-03-07", "2026-03-07T22:00:00-05:00", "2026-03-08T06:00:00-04:00", 30));
  // 03:00 to 10:00 UTC is seven hours, so 420 - 30 = 390, below the 450 scheduled; overtime stops
  // at 0 and does not go negative.
  EXPECT_EQ(figures(id, "2026-03-07"), "390 0 On time");
  ok("attendance",
     entry(id, "2026-10-31", "2026-10-31T22:00:00-04:00", "2026-11-01T06:00:00-05:00", 30));
  // 02:00 to 11:00 UTC is nine hours, so 540 - 30 = 510, which is 60 more than scheduled.
  EXPECT_EQ(figures(id, "2026-10-31"), "510 60 On time");
}

TEST_F(Attendance, NothingInTheFuture) {
  auto id = hire();
  const std::string day = "2026-03-10";
  // One second after the clock's time is enough for a refusal. Together with the accepted entry at
  // exactly 12:00:00 this fixes the limit to the second.
  EXPECT_EQ(failsWritingNothing(entry(id, day, "2026-03-10T12:00:01Z")),
            "Attendance cannot be recorded in the future");
  EXPECT_EQ(failsWritingNothing(entry(id, day, "2026-03-10T09:00:00Z", "2026-03-10T12:01:00Z")),
            "Attendance cannot be recorded in the future");
  ok("attendance", entry(id, day, "2026-03-10T12:00:00Z"));  // exactly now
  // A clock-out exactly now (17:30 in Colombo) passes too.
  ok("attendance", entry(id, day, "2026-03-10T03:30:00Z", "2026-03-10T17:30:00+05:30"));
  // 03:30 UTC is 09:00 in Colombo, so the entry spans 510 minutes to 17:30, 30 more than the 480
  // scheduled. It replaces the open entry recorded just before for the same day.
  EXPECT_EQ(figures(id, day), "510 30 On time");
}

TEST_F(Attendance, RecordingTheSameDayAgainCorrectsTheFirstRow) {
  auto id = hire();
  auto other = hire(employeePayload("Kamal", "kamal@example.com"));
  ok("attendance", entry(id, "2026-03-02", "2026-03-02T09:20:00+05:30"));
  // Remembers the generated id, since the correction must keep it. Anything that refers to the row
  // by id would otherwise lose it.
  auto first = scalar("SELECT id FROM attendance");
  EXPECT_EQ(figures(id, "2026-03-02"), "0 0 Late");

  // 09:05 to 18:05 less 60 minutes is 480, so there is no overtime, and five minutes after the
  // start lies within the grace. The status therefore has to be worked out again from the new
  // clock-in, not carried over from "Late".
  auto correction =
      entry(id, "2026-03-02", "2026-03-02T09:05:00+05:30", "2026-03-02T18:05:00+05:30", 60);
  correction["reason"] = "Clocked out late";
  clock.advance(std::chrono::minutes(5));
  auto snapshot = ok("attendance", correction);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM attendance"), "1");
  EXPECT_EQ(scalar("SELECT id||' '||clockIn||' '||breakMinutes||' '||reason FROM attendance"),
            first + " 2026-03-02T09:05:00+05:30 60 Clocked out late");
  EXPECT_EQ(figures(id, "2026-03-02"), "480 0 On time");
  ASSERT_EQ(snapshot["attendance"].size(), 1u);
  EXPECT_EQ(snapshot["attendance"][0]["id"], first);

  // The same date for another employee and another date for the same employee each add a row. Only
  // the pair of employee and work date identifies an entry.
  ok("attendance", entry(other, "2026-03-02", "2026-03-02T09:00:00+05:30"));
  ok("attendance", entry(id, "2026-03-03", "2026-03-03T09:00:00+05:30"));
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT id) FROM attendance"), "3");
  // The filter leaves out entries of other actions, such as those of saving employees. The inner
  // query sorts by id so that the texts are joined in the order they were written, with
  // "corrected" only for the second entry of the same day.
  EXPECT_EQ(scalar("SELECT group_concat(action||' | '||detail, '\n') FROM (SELECT * FROM "
                   "audit_logs WHERE action LIKE 'Attendance%' ORDER BY id)"),
            "Attendance recorded | Nimal Perera · 2026-03-02 · Manual entry\n"
            "Attendance corrected | Nimal Perera · 2026-03-02 · Clocked out late\n"
            "Attendance recorded | Kamal Perera · 2026-03-02 · Manual entry\n"
            "Attendance recorded | Nimal Perera · 2026-03-03 · Manual entry");
}

}  // namespace
}  // namespace nuvelo::testing
