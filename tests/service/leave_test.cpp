// Leave requests and reviews through the request path: the checks in their order, working-day
// counts, the overlap rule and the balance rule at approval.
#include <gtest/gtest.h>

#include "service/fixture.h"
#include "service/records.h"

namespace nuvelo::testing {
namespace {

// Drives requestLeave and reviewLeave through the service's request path and compares the answers
// with the rows and audit entries they leave. SetUp acts as Administrator and hires four employees
// whose ids the tests reuse. Request tests send payloads built by request(), while most review
// tests plant rows with insertLeave, which lets them pair a date with any number of days. Refusals
// are checked twice where it matters: by the exact message and by unchanged tables. A test that
// needs another role switches it last, after the Administrator's work is done.
class Leave : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    actAs("Administrator");
    // ReviewChecksAndRecord expects this id as the reviewer of a reviewed request.
    insertUser(db(), "user-Administrator", "Administrator");
    ann = hire("Ann");
    ben = hire("Ben");
    // An archived employee is refused as not active, whereas the onboarding one below may request
    // leave.
    gone = hire("Gone", {{"status", "Archived"}});
    nora = hire("Nora", {{"status", "Onboarding"}});
  }

  // An empty employee stands for ann, because a default argument cannot name a non-static member.
  Json request(const std::string& start, const std::string& end, std::string employee = {},
               const std::string& type = "Annual") {
    return {{"employeeId", employee.empty() ? ann : employee},
            {"type", type},
            {"startDate", start},
            {"endDate", end},
            {"reason", "Family visit"}};
  }

  // A stored request, bypassing requestLeave, for the review tests.
  void insertLeave(const std::string& id, const std::string& type, const std::string& start,
                   int days, const std::string& status, std::string employee = {}) {
    if (employee.empty()) employee = ann;
    // The start date is bound for both ends and days is bound separately, so a one-day range can
    // carry 300 days. The balance tests rely on this: the rule must add up the stored days, not
    // recount them from the dates.
    db().prepare(
            "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) "
            "VALUES(?,?,?,?,?,?,?,?)")
        .bindAll(id, employee, type, start, start, "Stored", days, status)
        .run();
  }

  Json review(const std::string& id, const std::string& status, const std::string& reason) {
    return {{"id", id}, {"status", status}, {"reason", reason}};
  }

  std::string ann, ben, gone, nora;

  // The row with the highest id counts as the latest, so call this directly after the action under
  // test.
  std::string lastAudit() {
    return scalar("SELECT action||' | '||detail FROM audit_logs ORDER BY id DESC LIMIT 1");
  }
};

TEST_F(Leave, RequestChecksInOrder) {
  // A null value removes the key, which is how the cases express a missing field. The payload is
  // taken by value, so calls can be nested and the shared good request stays unchanged.
  auto with = [](Json payload, const std::string& key, Json value) {
    if (value.is_null()) {
      payload.erase(key);
    } else {
      payload[key] = value;
    }
    return payload;
  };
  // Monday and Tuesday, a request that passes each check until one field is spoiled.
  const Json good = request("2026-03-09", "2026-03-10");
  struct Case {
    Json payload;
    std::string error;
  };
  // Cases with two faults pin the order: an unknown employee is reported before an empty type, and
  // a malformed start date before a short reason. Lengths are measured after trimming, so " ok "
  // counts as 2 characters and misses the minimum of 3. "2026/03/09" has the right length of 10
  // and therefore gets as far as the character check. The last range is a Saturday and Sunday.
  const std::vector<Case> cases = {
      {with(good, "employeeId", nullptr), "employeeId: text is required"},
      {with(with(good, "employeeId", "nobody"), "type", ""), "Active employee not found"},
      {with(good, "employeeId", gone), "Active employee not found"},
      {with(good, "type", "  "), "type: enter 1\u201360 characters"},
      {with(good, "type", std::string(61, 'x')), "type: enter 1\u201360 characters"},
      {with(with(good, "startDate", "2026-3-9"), "reason", "x"),
       "startDate: enter 10\u201310 characters"},
      {with(good, "endDate", 20260310), "endDate: text is required"},
      {with(good, "reason", " ok "), "reason: enter 3\u2013500 characters"},
      {with(good, "startDate", "2026/03/09"), "input contains invalid characters"},
      {request("2026-12-28", "2027-01-02"), "Split requests across calendar years"},
      {request("2026-03-10", "2026-03-09"), "Leave dates must be ordered and within one year"},
      {request("2026-03-07", "2026-03-08"), "This date range has no working days"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fails("requestLeave", c.payload), c.error) << c.payload.dump();
  }
  // None of the refused requests may leave a row behind.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM leaves"), "0");

  actAs("Attendance Officer");
  EXPECT_EQ(fails("requestLeave", good), "Your role does not have permission for this action");
  actAs("HR Manager");
  // The clock moves after the role is taken, so the session is nine hours old when the otherwise
  // valid request arrives.
  clock.advance(std::chrono::hours(9));
  EXPECT_EQ(fails("requestLeave", good), "Your session has expired. Please sign in again.");
}

TEST_F(Leave, WorkingDaysFollowTheWorkdaysSetting) {
  struct Case {
    Json workdays;
    std::string start, end;
    int days;
  };
  // Days are numbered from 0 for Sunday to 6 for Saturday, and both ends of the range count. With
  // Monday to Saturday as workdays, Friday 6 to Monday 9 March gives Friday, Saturday and Monday,
  // so 3. The whole of 2026 is 52 weeks of 5 days plus one extra Thursday, so 261.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5}, "2026-03-06", "2026-03-09", 2},  // Friday to Monday
      {{1, 2, 3, 4, 5}, "2026-03-09", "2026-03-15", 5},
      {{1, 2, 3, 4, 5}, "2026-03-09", "2026-03-09", 1},
      {{1, 2, 3, 4, 5}, "2026-01-01", "2026-12-31", 261},
      {{0, 6}, "2026-03-06", "2026-03-09", 2},  // the weekend only
      {{1, 2, 3, 4, 5, 6}, "2026-03-06", "2026-03-09", 3},
  };
  for (const auto& c : cases) {
    // The ranges of the cases overlap, so a row left from the previous case would trigger the
    // overlap rule and also spoil the size check below.
    db().exec("DELETE FROM leaves");
    patchSettings(db(), {{"workdays", c.workdays}});
    auto snapshot = ok("requestLeave", request(c.start, c.end));
    ASSERT_EQ(snapshot["leaves"].size(), 1u);
    const auto& leave = snapshot["leaves"][0];
    EXPECT_EQ(leave["days"], c.days) << c.start << " " << c.end << " " << c.workdays.dump();
    EXPECT_EQ(leave["status"], "Pending");
    EXPECT_EQ(leave["reviewReason"], "");
    // Until a review the reviewer is null, while the review reason is an empty string.
    EXPECT_EQ(leave["reviewer"], nullptr);
    EXPECT_EQ(lastAudit(), "Leave requested | " + std::to_string(c.days) + " working days \u00b7 " +
                               c.start + " \u2014 " + c.end);
  }
}

TEST_F(Leave, RequestStoresTrimmedTextsForAnOnboardingEmployee) {
  // Each field carries outer spaces, the employee id included, so the lookup must use the trimmed
  // id too. The space inside "Moving house" has to survive.
  ok("requestLeave", {{"employeeId", " " + nora + " "},
                      {"type", "  Casual "},
                      {"startDate", " 2026-03-09"},
                      {"endDate", "2026-03-10 "},
                      {"reason", "  Moving house  "}});
  EXPECT_EQ(scalar("SELECT employeeId||'|'||type||'|'||startDate||'|'||endDate||'|'||reason "
                   "FROM leaves"),
            nora + "|Casual|2026-03-09|2026-03-10|Moving house");
  auto id = scalar("SELECT id FROM leaves");
  EXPECT_NE(id, nora);
  // A version 4 UUID in text form has 36 characters, with the version digit at index 14, after 8
  // digits, a dash, 4 digits and a dash.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id[14], '4');
}

TEST_F(Leave, OverlapWithPendingAndApprovedRequests) {
  ok("requestLeave", request("2026-03-10", "2026-03-12"));
  const std::string overlapping = "This employee already has a request overlapping those dates";
  // Both ends are inclusive, so sharing only 12 March is already an overlap.
  EXPECT_EQ(fails("requestLeave", request("2026-03-12", "2026-03-14")), overlapping);
  // This range encloses the stored one, with neither of its own ends inside it, so testing only
  // the new request's ends would miss it.
  EXPECT_EQ(fails("requestLeave", request("2026-03-02", "2026-03-31")), overlapping);
  ok("requestLeave", request("2026-03-12", "2026-03-13", ben));  // another employee
  ok("requestLeave", request("2026-03-13", "2026-03-13"));       // the next day is free

  auto first = scalar("SELECT id FROM leaves WHERE startDate='2026-03-10'");
  ok("reviewLeave", review(first, "Rejected", "Busy week"));
  ok("requestLeave", request("2026-03-11", "2026-03-12"));  // rejected dates are free again

  auto second = scalar("SELECT id FROM leaves WHERE startDate='2026-03-11'");
  // An approval needs no reason, unlike the rejection above.
  ok("reviewLeave", review(second, "Approved", ""));
  // Only the approved request covers 12 March now, so this shows that approved rows block as
  // pending ones do.
  EXPECT_EQ(fails("requestLeave", request("2026-03-12", "2026-03-12")), overlapping);
}

TEST_F(Leave, BalanceRuleAtApproval) {
  struct Case {
    std::string name;
    Json settings;
    std::string type;
    int approved;  // days already approved this year, same employee and type
    int requested;
    std::string error;  // empty: approval passes
  };
  const std::string annual = "This request exceeds the Annual leave balance (21 days)";
  // Approval passes while approved plus requested days stay within the allowance: 18 + 3 = 21
  // fits, 18 + 4 = 22 does not. A type without a definition or default gets 365 days, so 364 + 2 =
  // 366 is refused. That is also why "annual" passes with 30 + 5 = 35: in lower case it misses the
  // 21 days of "Annual". With two definitions of one name the first counts, so 25 + 5 fits 30
  // although the second allows only 5.
  const std::vector<Case> cases = {
      {"fills the allowance exactly", {}, "Annual", 18, 3, ""},
      {"one day over", {}, "Annual", 18, 4, annual},
      {"alone over the allowance", {}, "Annual", 0, 22, annual},
      {"casual default",
       {},
       "Casual",
       5,
       3,
       "This request exceeds the Casual leave balance (7 days)"},
      {"sick default", {}, "Sick", 14, 0, ""},
      {"sick over", {}, "Sick", 14, 1, "This request exceeds the Sick leave balance (14 days)"},
      {"settings allowance", {{"leaveDays", 25}}, "Annual", 18, 7, ""},
      {"zero means unlimited", {{"leaveDays", 0}}, "Annual", 300, 60, ""},
      {"unpaid is never refused", {}, "Unpaid", 365, 200, ""},
      {"unpaid even when defined",
       {{"leaveTypes", {{{"id", "u"}, {"name", "Unpaid"}, {"days", 2}}}}},
       "Unpaid",
       0,
       5,
       ""},
      {"undefined type",
       {},
       "Study",
       364,
       2,
       "This request exceeds the Study leave balance (365 days)"},
      {"defined by name",
       {{"leaveTypes", {{{"id", "mat"}, {"name", "Maternity"}, {"days", 84}}}}},
       "Maternity",
       80,
       5,
       "This request exceeds the Maternity leave balance (84 days)"},
      {"defined by id",
       {{"leaveTypes", {{{"id", "mat"}, {"name", "Maternity"}, {"days", 84}}}}},
       "mat",
       80,
       5,
       "This request exceeds the mat leave balance (84 days)"},
      {"the first match decides",
       {{"leaveTypes",
         {{{"id", "a"}, {"name", "Annual"}, {"days", 30}},
          {{"id", "b"}, {"name", "Annual"}, {"days", 5}}}}},
       "Annual",
       25,
       5,
       ""},
      {"defined as zero is unlimited",
       {{"leaveTypes", {{{"id", "x"}, {"name", "Annual"}, {"days", 0}}}}},
       "Annual",
       100,
       100,
       ""},
      {"names are case-sensitive", {}, "annual", 30, 5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM leaves");
    // Settings are reset before each patch, otherwise leave types defined by one case would still
    // apply in the next.
    resetSettings(db());
    patchSettings(db(), c.settings);
    // Both rows fall in 2026, since only approved days of the same year count towards the balance.
    if (c.approved > 0) insertLeave("old", c.type, "2026-01-05", c.approved, "Approved");
    insertLeave("new", c.type, "2026-06-01", c.requested, "Pending");
    // Counted before the review, so that a refused approval can be shown to add no audit entry.
    auto audits = scalar("SELECT COUNT(*) FROM audit_logs");
    if (c.error.empty()) {
      ok("reviewLeave", review("new", "Approved", ""));
      EXPECT_EQ(scalar("SELECT status FROM leaves WHERE id='new'"), "Approved");
    } else {
      EXPECT_EQ(fails("reviewLeave", review("new", "Approved", "")), c.error);
      EXPECT_EQ(scalar("SELECT status FROM leaves WHERE id='new'"), "Pending");
      EXPECT_EQ(scalar("SELECT COUNT(*) FROM audit_logs"), audits);
    }
  }
}

TEST_F(Leave, BalanceCountsOnlyApprovedDaysOfTheSameEmployeeTypeAndYear) {
  insertLeave("a", "Annual", "2025-12-29", 15, "Approved");       // previous year
  insertLeave("b", "Casual", "2026-02-02", 15, "Approved");       // other type
  insertLeave("c", "Annual", "2026-02-09", 15, "Approved", ben);  // other employee
  insertLeave("d", "Annual", "2026-02-16", 15, "Pending");        // not approved yet
  insertLeave("f", "Annual", "2026-02-23", 15, "Rejected");
  insertLeave("g", "Annual", "2026-03-02", 15, "Approved");
  // Only row g counts, so 15 + 6 = 21 fills the allowance exactly. Counting any of the other
  // 15-day rows as well would make it at least 36 and refuse the approval.
  insertLeave("new", "Annual", "2026-06-01", 6, "Pending");
  ok("reviewLeave", review("new", "Approved", "Enjoy"));
  // With the 6 days now approved, the 15 pending days of d would bring the total to 36.
  EXPECT_EQ(fails("reviewLeave", review("d", "Approved", "")),
            "This request exceeds the Annual leave balance (21 days)");
}

TEST_F(Leave, ReviewChecksAndRecord) {
  insertLeave("p", "Sick", "2026-03-10", 1, "Pending");
  struct Case {
    Json payload;
    std::string error;
  };
  // A missing reason is an error of its own, distinct from an empty one. The unknown id comes with
  // a rejection lacking a reason, which shows that the request is looked up before the reason rule
  // applies, and it gets the same message as a request already reviewed. "  no  " trims to two
  // bytes, one short of the minimum.
  const std::vector<Case> cases = {
      {{{"status", "Approved"}, {"reason", ""}}, "id: text is required"},
      {{{"id", "p"}, {"status", "approved"}, {"reason", ""}}, "status: invalid option"},
      {{{"id", "p"}, {"status", "Approved"}}, "reason: text is required"},
      {{{"id", "p"}, {"status", "Approved"}, {"reason", std::string(501, 'r')}},
       "reason: enter 0\u2013500 characters"},
      {{{"id", "nothing"}, {"status", "Rejected"}, {"reason", ""}},
       "This request has already been reviewed"},
      {{{"id", "p"}, {"status", "Rejected"}, {"reason", "  no  "}},
       "A rejection reason is required"},
      {{{"id", "p"}, {"status", "Rejected"}, {"reason", ""}}, "A rejection reason is required"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails("reviewLeave", c.payload), c.error) << c.payload;
  EXPECT_EQ(scalar("SELECT status FROM leaves WHERE id='p'"), "Pending");

  // Three bytes are enough, whatever the characters.
  auto snapshot = ok("reviewLeave", review("p", "Rejected", " \u00e9a "));
  EXPECT_EQ(snapshot["leaves"][0]["status"], "Rejected");
  EXPECT_EQ(snapshot["leaves"][0]["reviewReason"], "\u00e9a");
  EXPECT_EQ(snapshot["leaves"][0]["reviewer"], "user-Administrator");
  EXPECT_EQ(lastAudit(),
            "Leave rejected | Sick \u00b7 2026-03-10 \u2014 2026-03-10 \u00b7 \u00e9a");
  EXPECT_EQ(fails("reviewLeave", review("p", "Approved", "")),
            "This request has already been reviewed");

  insertLeave("q", "Annual", "2026-04-06", 1, "Pending");
  ok("reviewLeave", review("q", "Approved", ""));
  // An empty reason still leaves its separator at the end of the audit detail.
  EXPECT_EQ(lastAudit(), "Leave approved | Annual \u00b7 2026-04-06 \u2014 2026-04-06 \u00b7 ");

  // q is already approved, so getting the permission message shows that the role is checked before
  // the state of the request.
  actAs("Auditor");
  EXPECT_EQ(fails("reviewLeave", review("q", "Approved", "")),
            "Your role does not have permission for this action");
}

}  // namespace
}  // namespace nuvelo::testing
