// Payroll runs through the request path: the checks, who is paid for a period, the even shares
// and their remainders, the negative-net rule, one run per period, and locking.
#include <gtest/gtest.h>

#include <map>

#include "domain/dates.h"
#include "domain/errors.h"
#include "service/fixture.h"
#include "service/records.h"

namespace nuvelo::testing {
namespace {

// Runs payroll and lockPayroll through the request path and compares the answers with the stored
// runs, their items and the audit log. Tests hire employees with chosen salaries, hire dates or
// states, send a payload built by run(), and read the result from the returned snapshot or by SQL.
// A run has to exist as a draft before it can be locked, and each period takes one run, so tests
// that need several runs use different periods. Refused runs are followed by counts showing that
// nothing was stored or audited.
class Payroll : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    actAs("Administrator");
  }

  // Amounts are Json rather than integers so that the cases can also send text or fractions.
  static Json run(const std::string& period, Json allowances = 0, Json deductions = 0) {
    return {{"period", period}, {"allowances", allowances}, {"deductions", deductions}};
  }

  // The three employees of the worked example: salary by id (so in id order).
  std::map<std::string, std::int64_t> threeEmployees() {
    // Keyed by employee id, so iterating gives the same order as items() does with its ORDER BY.
    // The order of hiring or of names plays no part.
    std::map<std::string, std::int64_t> salaries;
    for (auto [name, salary] : {std::pair{"Ama", 100000}, {"Bimal", 150000}, {"Chamari", 0}}) {
      salaries[hire(name, {{"salary", salary}})] = salary;
    }
    return salaries;
  }

  // employeeId:base/allowances/deductions/total for each item, in id order.
  std::vector<std::string> items() {
    std::vector<std::string> out;
    auto stmt = db().prepare(
        "SELECT employeeId||':'||base||'/'||allowances||'/'||deductions||'/'||total FROM "
        "payroll_items ORDER BY employeeId");
    while (stmt.step()) out.push_back(stmt.getText(0));
    return out;
  }

  std::string count(const std::string& table) { return scalar("SELECT COUNT(*) FROM " + table); }

  // The pattern matches both the prepared and the locked entries and leaves out those of other
  // actions.
  std::string payrollAudits() {
    return scalar("SELECT COUNT(*) FROM audit_logs WHERE action LIKE 'Payroll%'");
  }
};

// Takes the expected message from the date parser itself, so the payroll cases check that its
// error is passed on unchanged. The marker is returned when the text parses.
std::string parserMessage(const std::string& text) {
  try {
    dates::parseDate(text);
  } catch (const ServiceError& error) {
    return error.what();
  }
  return "<parsed>";
}

TEST_F(Payroll, ChecksInOrder) {
  hire("Ann", {{"salary", 1000}});
  struct Case {
    Json payload;
    std::string error;
  };
  // A period is checked as its first day, so "2026-13" fails with the parser's message for
  // "2026-13-01". That case also has a bad allowance, which shows that the period comes first.
  // Ann's hire date falls after December 2024, so that period has nobody to pay. Her gross pay is
  // 1000, and a deduction of 1001 is one too many.
  const std::vector<Case> cases = {
      {{{"allowances", 0}, {"deductions", 0}}, "period: text is required"},
      {run("2026-2"), "period: enter 7\u20137 characters"},
      {run("2026-02-01"), "period: enter 7\u20137 characters"},
      {run("2026-13", "x"), parserMessage("2026-13-01")},
      {run("2026-1a"), parserMessage("2026-1a-01")},
      {run("2026-03", 1.5), "allowances: a whole number is required"},
      {run("2026-03", 1000000001), "allowances: value must be between 0 and 1000000000"},
      {run("2026-03", 0, -1), "deductions: value must be between 0 and 1000000000"},
      {run("2024-12"), "There are no active employees for this period"},
      {run("2026-03", 0, 1001), "Deductions exceed gross pay"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails("payroll", c.payload), c.error) << c.payload;
  // Makes sure the expected text came from a real refusal and is not the marker for a parsed date.
  EXPECT_NE(parserMessage("2026-13-01"), "<parsed>");
  EXPECT_EQ(count("payroll"), "0");
  EXPECT_EQ(payrollAudits(), "0");

  actAs("HR Manager");
  EXPECT_EQ(fails("payroll", run("2026-03")), "Your role does not have permission for this action");
  // No run has the id "x", so the permission message shows that the role is checked before the
  // lookup.
  EXPECT_EQ(fails("lockPayroll", {{"id", "x"}}),
            "Your role does not have permission for this action");
}

TEST_F(Payroll, SharesGoEvenlyWithTheRemainderToTheFirstEmployees) {
  auto salaries = threeEmployees();
  clock.set("2026-03-31T10:20:30.456Z");
  // Acting again after the clock has been set gives a session that belongs to the new time.
  actAs("Administrator");
  // 10 over three employees is 3 each with 1 left over, and 5 is 1 each with 2 left over. The
  // padded period also has to come back trimmed.
  auto snapshot = ok("payroll", run(" 2026-03 ", 10, 5));
  ASSERT_EQ(snapshot["payroll"].size(), 1u);
  const auto& runRow = snapshot["payroll"][0];
  EXPECT_EQ(runRow["period"], "2026-03");
  EXPECT_EQ(runRow["status"], "Draft");
  EXPECT_EQ(runRow["employeeCount"], 3);
  EXPECT_EQ(runRow["base"], 250000);
  EXPECT_EQ(runRow["allowances"], 10);
  EXPECT_EQ(runRow["deductions"], 5);
  // 250000 + 10 - 5.
  EXPECT_EQ(runRow["total"], 250005);
  EXPECT_EQ(runRow["createdAt"], "2026-03-31T10:20:30.456Z");
  // In id order the allowance shares are 4, 3, 3 and the deduction shares 2, 2, 1.
  std::vector<std::string> expected;
  const int allowanceShares[] = {4, 3, 3}, deductionShares[] = {2, 2, 1};
  for (const auto& [id, salary] : salaries) {
    // One entry is added per employee, so the current size is the index of this employee's shares.
    const auto i = expected.size();
    expected.push_back(id + ":" + std::to_string(salary) + "/" +
                       std::to_string(allowanceShares[i]) + "/" +
                       std::to_string(deductionShares[i]) + "/" +
                       std::to_string(salary + allowanceShares[i] - deductionShares[i]));
  }
  EXPECT_EQ(items(), expected);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM payroll_items WHERE payrollId=(SELECT id FROM payroll)"),
            "3");
  EXPECT_EQ(scalar("SELECT action||' | '||detail FROM audit_logs ORDER BY id DESC LIMIT 1"),
            "Payroll prepared | 2026-03");
}

TEST_F(Payroll, NegativeNetPayStoresNothing) {
  threeEmployees();
  // The run's total is positive, but the employee without salary would get 3 - 40,000.
  EXPECT_EQ(fails("payroll", run("2026-03", 10, 120000)),
            "An employee would receive negative net pay. Reduce deductions.");
  EXPECT_EQ(count("payroll"), "0");
  EXPECT_EQ(count("payroll_items"), "0");
  EXPECT_EQ(payrollAudits(), "0");
  ok("payroll", run("2026-03", 10, 5));  // the period is still free
}

// The first names repeat the hire dates, so the expected lists show who was hired in time. 2028 is
// a leap year, so someone hired on 29 February still belongs to that month's run. The onboarding
// and archived employees were hired long before and are absent from each list, so their status
// alone excludes them.
TEST_F(Payroll, EmployeesActiveAndHiredByTheLastDayOfThePeriod) {
  hire("Feb28", {{"hireDate", "2026-02-28"}});
  hire("Feb29", {{"hireDate", "2028-02-29"}});
  hire("Mar01", {{"hireDate", "2026-03-01"}});
  hire("Dec31", {{"hireDate", "2026-12-31"}});
  hire("Jan01", {{"hireDate", "2027-01-01"}});
  hire("Onboarding", {{"status", "Onboarding"}, {"hireDate", "2020-01-01"}});
  hire("Archived", {{"status", "Archived"}, {"hireDate", "2020-01-01"}});
  struct Case {
    std::string period;
    std::string employees;  // first names of those in the run, sorted
  };
  const std::vector<Case> cases = {
      {"2026-02", "Feb28"},
      {"2026-12", "Dec31,Feb28,Mar01"},
      {"2027-01", "Dec31,Feb28,Jan01,Mar01"},
      {"2028-02", "Dec31,Feb28,Feb29,Jan01,Mar01"},
  };
  for (const auto& c : cases) {
    ok("payroll", run(c.period));
    // The names are sorted in the inner query, and group_concat joins them in the order it
    // receives them.
    EXPECT_EQ(scalar("SELECT group_concat(firstName) FROM (SELECT e.firstName FROM "
                     "payroll_items i JOIN payroll p ON p.id=i.payrollId JOIN employees e ON "
                     "e.id=i.employeeId WHERE p.period='" +
                     c.period + "' ORDER BY e.firstName)"),
              c.employees)
        << c.period;
  }
}

TEST_F(Payroll, OneRunPerPeriodAndLockingOnce) {
  hire("Ann", {{"salary", 5000}});
  ok("payroll", run("2026-03"));
  const std::string duplicate = "A payroll run already exists for this period";
  // Different amounts do not make it a different run; the period alone decides.
  EXPECT_EQ(fails("payroll", run("2026-03", 1, 1)), duplicate);

  auto id = scalar("SELECT id FROM payroll");
  auto snapshot = ok("lockPayroll", {{"id", id}});
  EXPECT_EQ(snapshot["payroll"][0]["status"], "Locked");
  EXPECT_EQ(scalar("SELECT action||' | '||detail FROM audit_logs ORDER BY id DESC LIMIT 1"),
            "Payroll locked | " + id);
  // A locked run is no longer a draft, so locking it again gives the same message as an unknown
  // id.
  EXPECT_EQ(fails("lockPayroll", {{"id", id}}), "Draft payroll run not found");
  EXPECT_EQ(fails("lockPayroll", {{"id", "no-such-run"}}), "Draft payroll run not found");
  EXPECT_EQ(fails("lockPayroll", {{"id", ""}}), "id: enter 1\u2013120 characters");
  // One entry for the preparation and one for the lock; the refused calls in between added none.
  EXPECT_EQ(payrollAudits(), "2");
  EXPECT_EQ(fails("payroll", run("2026-03")), duplicate);  // a locked run blocks too
}

}  // namespace
}  // namespace nuvelo::testing
