// saveEmployee and archiveEmployee through the request path: the order of checks, the salary
// permission step, e-mail rules, employee codes from settings, default shifts and audits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "service/employee_payload.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

// Exercises saveEmployee and archiveEmployee as requests, then reads the employee and audit tables
// directly to see what was stored. Tests pick a role with actAs, send a payload based on
// employeePayload, and compare either the error text or the resulting row. Refusals mostly go
// through failsWritingNothing, which also checks that nothing was written. Several tests walk a
// table of cases against one database, so the order of the rows matters: a stored value or a
// session can carry over from one case to the next.
class Employees : public ServiceTest {
 protected:
  // Creates an employee as an administrator would and returns its id.
  std::string create(Json payload) {
    // Runs under whichever role is signed in, so a test can also create an employee as an HR
    // Manager.
    ok("saveEmployee", payload);
    // The row just inserted has the highest rowid, which finds it without relying on the reply or
    // on createdAt, which can be equal for several rows.
    return scalar("SELECT id FROM employees ORDER BY rowid DESC LIMIT 1");
  }

  // The first argument is pasted in as SQL, so it may be an expression joining several columns,
  // such as "code||' '||status".
  std::string column(const std::string& column, const std::string& id) {
    return scalar("SELECT " + column + " FROM employees WHERE id='" + id + "'");
  }

  // All settings live in one JSON document in row 1, so it is read, changed in one member and
  // written back whole; the other settings survive. This bypasses the request path, which lets
  // tests store values of the wrong type.
  void setSetting(const std::string& name, const Json& value) {
    auto document = Json::parse(scalar("SELECT value FROM settings WHERE id=1"));
    document[name] = value;
    db().prepare("UPDATE settings SET value=? WHERE id=1").bindAll(document.dump()).run();
  }

  // Gives "" when the audit table is empty, which UnreadableSettingsFailTheChangeAsAWhole relies
  // on.
  std::string lastAudit() {
    return scalar("SELECT action||' | '||detail FROM audit_logs ORDER BY id DESC LIMIT 1");
  }

  // A failing request must leave the employee rows and the audit trail as they were.
  std::string failsWritingNothing(const std::string& method, const Json& payload) {
    // Both readings are taken before the request and repeated after it. Joining the columns of all
    // rows into one string catches an added row as well as a changed value.
    auto employees = scalar("SELECT group_concat(id||code||email||salary||status) FROM employees");
    auto audits = scalar("SELECT COUNT(*) FROM audit_logs");
    auto error = fails(method, payload);
    EXPECT_EQ(scalar("SELECT group_concat(id||code||email||salary||status) FROM employees"),
              employees);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM audit_logs"), audits);
    return error;
  }
};

// One payload with every field wrong, repaired one field at a time: each request must report
// exactly the next check in order.
TEST_F(Employees, SaveReportsTheFirstFailingCheckInOrder) {
  actAs("Administrator");
  create(employeePayload("Nimal", "nimal@example.com"));
  workspace().session.reset();

  // Lengths are one over their limits (41 for phone, 121 for location and shiftId), and 2026 is
  // not a leap year, so 29 February does not exist. Department is absent rather than wrong.
  Json payload = {{"firstName", 5},
                  {"lastName", "   "},
                  {"email", "ama@example"},
                  {"phone", std::string(41, '1')},
                  {"title", ""},
                  {"location", std::string(121, 'x')},
                  {"type", "Freelance"},
                  {"status", "Retired"},
                  {"hireDate", "2026-02-29"},
                  {"id", "no-such-employee"},
                  {"salary", 12.5},
                  {"shiftId", std::string(121, 's')}};
  // `error` is what the request reports before `repair` runs; the repair clears that check so the
  // next one can speak.
  struct Step {
    std::string error;
    std::function<void()> repair;
  };
  // Some repairs plant a later fault. The e-mail becomes well formed but a duplicate in other
  // letter case, which surfaces only after the salary checks; the salary goes from 12.5 to one
  // above the maximum; the shift id goes from too long to unknown. Erasing the id turns the
  // request from an update into a creation.
  const std::vector<Step> steps = {
      {"Your session has expired. Please sign in again.", [&] { actAs("Attendance Officer"); }},
      {"Your role does not have permission for this action", [&] { actAs("Administrator"); }},
      {"firstName: text is required", [&] { payload["firstName"] = "Ama"; }},
      {"lastName: enter 1–120 characters", [&] { payload["lastName"] = "Silva"; }},
      {"Enter a valid email address", [&] { payload["email"] = "  NIMAL@Example.com "; }},
      {"phone: enter 0–40 characters", [&] { payload["phone"] = nullptr; }},
      {"department: text is required", [&] { payload["department"] = "Sales"; }},
      {"title: enter 1–120 characters", [&] { payload["title"] = "Lead"; }},
      {"location: enter 1–120 characters", [&] { payload["location"] = "Kandy"; }},
      {"type: invalid option", [&] { payload["type"] = "Contract"; }},
      {"status: invalid option", [&] { payload["status"] = "Onboarding"; }},
      {"input is out of range", [&] { payload["hireDate"] = "2028-02-29"; }},
      {"Employee not found", [&] { payload.erase("id"); }},
      {"salary: a whole number is required", [&] { payload["salary"] = 1'000'000'001; }},
      {"salary: value must be between 0 and 1000000000", [&] { payload["salary"] = 250000; }},
      {"An employee with this email already exists",
       [&] { payload["email"] = " Ama.Silva@Example.com "; }},
      {"shiftId: enter 0–120 characters", [&] { payload["shiftId"] = "no-such-shift"; }},
      // The foreign key refuses a shift that does not exist.
      {"The local database operation could not be completed", [&] { payload.erase("shiftId"); }},
  };
  // The repairs capture `payload` by reference, so each one changes what the next round sends.
  for (const auto& step : steps) {
    EXPECT_EQ(failsWritingNothing("saveEmployee", payload), step.error);
    step.repair();
  }

  auto snapshot = ok("saveEmployee", payload);
  // The refused requests used up no number: with one employee stored, the next code is EMP-0002.
  auto id = scalar("SELECT id FROM employees WHERE code='EMP-0002'");
  // The null phone must be stored as empty text. It adds nothing to the joined string, whereas an
  // SQL NULL would turn the whole expression into NULL.
  EXPECT_EQ(column("firstName||lastName||phone||department||title||location||type||status", id),
            "AmaSilvaSalesLeadKandyContractOnboarding");
  EXPECT_EQ(column("email", id), "ama.silva@example.com");
  // The payload no longer has a shiftId, so the new employee gets the default shift.
  EXPECT_EQ(column("hireDate||' '||salary||' '||shiftId", id), "2028-02-29 250000 shift-standard");
  EXPECT_EQ(column("createdAt", id), "2026-03-02T09:00:00.000Z");
  EXPECT_EQ(lastAudit(), "Employee added | Ama Silva");
  EXPECT_EQ(scalar("SELECT actor FROM audit_logs ORDER BY id DESC LIMIT 1"), "Test User");
  ASSERT_EQ(snapshot["employees"].size(), 2u);
  EXPECT_EQ(snapshot["employees"][0]["id"], id);
}

TEST_F(Employees, EmailIsTrimmedLowerCasedAndUniqueRegardlessOfCase) {
  actAs("Administrator");
  auto id = create(employeePayload("Nimal", "  Nimal.Perera@Example.COM  "));
  EXPECT_EQ(column("email", id), "nimal.perera@example.com");
  EXPECT_EQ(
      failsWritingNothing("saveEmployee", employeePayload("Kamal", "NIMAL.perera@example.com")),
      "An employee with this email already exists");

  // Same address in different letter case, but sent with the employee's own id.
  auto again = employeePayload("Nimal", "nimal.perera@EXAMPLE.com");
  again["id"] = id;
  ok("saveEmployee", again);  // its own address is no clash
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM employees"), "1");

  // The faults covered are a missing or second @, a domain without a dot, a space, empty parts
  // between dots and an empty local part.
  for (const char* bad :
       {"nimal.example.com", "nimal@@example.com", "a@b@example.com", "nimal@localhost",
        "ni mal@example.com", "nimal@example..com", "nimal..perera@example.com", "@example.com"}) {
    EXPECT_EQ(failsWritingNothing("saveEmployee", employeePayload("Kamal", bad)),
              "Enter a valid email address")
        << bad;
  }
  // Two characters without an @ break both rules; the length message shows that length is checked
  // before form.
  EXPECT_EQ(failsWritingNothing("saveEmployee", employeePayload("Kamal", "ab")),
            "email: enter 3–200 characters");
}

// Sending a salary needs payroll.write on top of people.write; leaving it out keeps the
// stored one.
TEST_F(Employees, SalaryNeedsPayrollWrite) {
  actAs("HR Manager");
  auto id = create(employeePayload());
  // A new employee saved without a salary starts at 0, and no payroll permission is needed for
  // that.
  EXPECT_EQ(column("salary", id), "0");

  // An administrator plants a non-zero salary, so that "kept" can be told from "reset to 0" in the
  // cases below.
  actAs("Administrator");
  auto update = employeePayload();
  update["id"] = id;
  update["salary"] = 300000;
  ok("saveEmployee", update);

  struct Case {
    std::string role;
    Json salary;  // null: member left out
    std::string error;
    std::string stored;
  };
  // The rows build on each other: 300000 stays through the omissions and refusals until an
  // administrator stores 1000000000, the upper limit, which the next omission keeps; then 0, the
  // lower limit, replaces it. An explicit null counts as leaving the salary out, so an HR Manager
  // may send it.
  const std::vector<Case> cases = {
      {"HR Manager", Json(), "", "300000"},
      {"HR Manager", Json::object({{"salary", nullptr}}), "", "300000"},
      {"HR Manager", Json::object({{"salary", 310000}}),
       "Your role does not have permission for this action", "300000"},
      // The permission is asked before the value is read.
      {"HR Manager", Json::object({{"salary", 12.5}}),
       "Your role does not have permission for this action", "300000"},
      {"Administrator", Json::object({{"salary", 12.5}}), "salary: a whole number is required",
       "300000"},
      {"Administrator", Json::object({{"salary", -1}}),
       "salary: value must be between 0 and 1000000000", "300000"},
      {"Administrator", Json::object({{"salary", 1'000'000'000}}), "", "1000000000"},
      {"Administrator", Json(), "", "1000000000"},
      {"Administrator", Json::object({{"salary", 0}}), "", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role + " " + c.salary.dump());
    actAs(c.role);
    auto payload = employeePayload();
    payload["id"] = id;
    // The guard is needed because nlohmann's update() throws when its argument is not an object.
    if (c.salary.is_object()) payload.update(c.salary);
    if (c.error.empty()) {
      ok("saveEmployee", payload);
    } else {
      EXPECT_EQ(failsWritingNothing("saveEmployee", payload), c.error);
    }
    EXPECT_EQ(column("salary", id), c.stored);
  }
  // A stored salary that is not a non-negative integer is not carried over.
  db().exec(("UPDATE employees SET salary='lots' WHERE id='" + id + "'").c_str());
  actAs("HR Manager");
  auto payload = employeePayload();
  payload["id"] = id;
  ok("saveEmployee", payload);
  // The text 'lots' is replaced by 0 even though an HR Manager may not send a salary.
  EXPECT_EQ(column("salary", id), "0");
}

TEST_F(Employees, CodesComeFromTheRowCountWithPrefixAndWidthFromSettings) {
  // `existing` is the number of employees stored before the creation; the code is built from that
  // number plus one. With prefix STF, width 3 and 4 existing rows, 5 is padded to 005, giving
  // STF-005.
  struct Case {
    Json prefix;  // null: the setting is left as it is
    Json digits;
    int existing;
    std::string code;
  };
  // Nineteen zeros and a 1: the number 1 padded to the limit of 20 digits.
  const std::string twenty = std::string(19, '0') + "1";
  // Unusable settings fall back one by one: a prefix that is not text becomes EMP, and a width
  // that is negative or not an integer becomes 4. An empty prefix and a width of 0 are accepted as
  // they are, giving "-01" and "X-1". The largest unsigned 64-bit value must be limited to 20 like
  // other large widths, not mistaken for a negative one.
  const std::vector<Case> cases = {
      {Json(), Json(), 0, "EMP-0001"},
      {"STF", 3, 4, "STF-005"},
      {Json(), Json(), 9999, "EMP-10000"},
      {"EMP", 1, 11, "EMP-12"},  // a longer number is written in full
      {"", 2, 0, "-01"},
      {7, 2, 0, "EMP-01"},  // a prefix that is not text
      {"X", 0, 0, "X-1"},
      {"X", -1, 0, "X-0001"},
      {"X", 5.0, 0, "X-0001"},  // not a JSON integer
      {"X", "6", 0, "X-0001"},
      // Absurd widths are limited to 20 digits rather than building enormous codes.
      {"X", 20, 0, "X-" + twenty},
      {"X", 21, 0, "X-" + twenty},
      {"X", 70000, 0, "X-" + twenty},
      {"X", Json(18446744073709551615ULL), 0, "X-" + twenty},
  };
  actAs("Administrator");
  const auto defaults = scalar("SELECT value FROM settings WHERE id=1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    db().exec("DELETE FROM employees");
    // Restores the original settings document, since a prefix or width set by the previous case
    // would otherwise carry over.
    db().prepare("UPDATE settings SET value=? WHERE id=1").bindAll(defaults).run();
    if (!c.prefix.is_null()) setSetting("employeeCodePrefix", c.prefix);
    if (!c.digits.is_null()) setSetting("employeeCodeDigits", c.digits);
    // The recursive query yields 1 to `existing`, with ?1 naming the same bound value twice. Its
    // first WHERE keeps it empty for 0, where the starting row would otherwise still be inserted.
    // The fillers are archived, so the expected codes also show that archived employees count.
    db().prepare(
            "WITH RECURSIVE n(i) AS (SELECT 1 WHERE ?1>0 UNION ALL SELECT i+1 FROM n WHERE i<?1) "
            "INSERT INTO employees SELECT 'fill-'||i,'FILL-'||i,'F','L','f'||i||'@x.co','','D',"
            "'T','L','Full-time','Archived','2020-01-01',0,NULL,'2020-01-01T00:00:00.000Z' FROM n")
        .bindAll(c.existing)
        .run();
    auto id = create(employeePayload());
    EXPECT_EQ(column("code", id), c.code);
  }
}

// The snapshot needs the settings, so a change made while they cannot be read fails as a
// whole: the reply names the reader's failure and no row or audit entry is left committed.
TEST_F(Employees, UnreadableSettingsFailTheChangeAsAWhole) {
  actAs("Administrator");
  db().exec("UPDATE settings SET value='not json' WHERE id=1");
  // The text starts with n, as null would, and goes wrong at its second character, hence column 2.
  EXPECT_EQ(fails("saveEmployee", employeePayload()), "expected ident at line 1 column 2");
  EXPECT_EQ(scalar("SELECT count(*) FROM employees"), "0");
  // An empty result means no audit row exists at all, so the entry was undone together with the
  // employee.
  EXPECT_EQ(lastAudit(), "");
}

TEST_F(Employees, NewEmployeesGetTheDefaultShiftUpdatesWithoutOneClearIt) {
  actAs("Administrator");
  // The foreign key requires this shift to exist before an employee can refer to it.
  db().exec("INSERT INTO shifts VALUES('night','Night','22:00','06:00',30,'blue')");
  struct Case {
    bool update;
    Json shiftId;  // "absent": member left out
    std::string stored;
  };
  // On creation, both a missing and a null shiftId give the default shift, and spaces around an id
  // are trimmed. On update, both clear the shift; unlike the salary, a missing shiftId does not
  // keep the stored value.
  const std::vector<Case> cases = {
      {false, "absent", "shift-standard"},
      {false, nullptr, "shift-standard"},
      {false, " night ", "night"},
      {true, "absent", "NULL"},
      {true, "night", "night"},
      {true, nullptr, "NULL"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(n));
    auto payload = employeePayload("E", "e" + std::to_string(++n) + "@x.co");
    std::string id;
    if (c.update) {
      id = create(payload);  // starts on the default shift
      payload["id"] = id;
    }
    // "absent" leaves the member out, since null is a case of its own.
    if (c.shiftId != "absent") payload["shiftId"] = c.shiftId;
    ok("saveEmployee", payload);
    if (!c.update) id = scalar("SELECT id FROM employees ORDER BY rowid DESC LIMIT 1");
    // coalesce turns an SQL NULL into visible text, so a cleared shift differs from an empty id.
    EXPECT_EQ(column("coalesce(shiftId,'NULL')", id), c.stored);
  }
}

TEST_F(Employees, UpdateKeepsCodeAndCreationAndCanArchiveWithoutTheArchiveAudit) {
  actAs("Administrator");
  auto id = create(employeePayload());
  auto code = column("code", id);
  // Moves the clock to another day, so a creation time rewritten by the update would show.
  clock.advance(std::chrono::hours(30));
  actAs("Administrator");

  auto update = employeePayload("Nimali", "nimali@example.com");
  update["id"] = id;
  // Archiving through saveEmployee is recorded as an ordinary update; the "Employee archived"
  // entry belongs to archiveEmployee.
  update["status"] = "Archived";
  ok("saveEmployee", update);
  EXPECT_EQ(column("code||' '||createdAt||' '||status||' '||firstName", id),
            code + " 2026-03-02T09:00:00.000Z Archived Nimali");
  EXPECT_EQ(lastAudit(), "Employee updated | Nimali Perera");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM audit_logs WHERE action='Employee archived'"), "0");

  // Archived employees can still be edited, and reactivated that way.
  update["status"] = "Active";
  ok("saveEmployee", update);
  EXPECT_EQ(column("status", id), "Active");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM employees"), "1");
}

TEST_F(Employees, ArchiveChecksInOrderAndOnlyArchivesActiveEmployees) {
  actAs("Administrator");
  auto id = create(employeePayload());
  auto onboarding = employeePayload("Kamal", "kamal@example.com");
  // An Onboarding employee is the one archived below, showing that the request accepts more than
  // the status "Active".
  onboarding["status"] = "Onboarding";
  auto second = create(onboarding);
  // The first case needs a request without a session, and creating the employees required one.
  workspace().session.reset();

  struct Case {
    std::string role;  // empty: no session
    Json payload;
    std::string error;
  };
  // The first row has an invalid id as well, yet the missing session is reported; the next two
  // have a valid id, leaving the role as the reason for refusal.
  const std::vector<Case> cases = {
      {"", {{"id", 5}}, "Your session has expired. Please sign in again."},
      {"Attendance Officer", {{"id", id}}, "Your role does not have permission for this action"},
      {"Auditor", {{"id", id}}, "Your role does not have permission for this action"},
      {"HR Manager", Json::object(), "id: text is required"},
      {"HR Manager", {{"id", "  "}}, "id: enter 1–120 characters"},
      {"HR Manager", {{"id", "nobody"}}, "Active employee not found"},
  };
  for (const auto& c : cases) {
    // An empty role leaves the session as it is, so that row works only ahead of the first
    // sign-in.
    if (!c.role.empty()) actAs(c.role);
    EXPECT_EQ(failsWritingNothing("archiveEmployee", c.payload), c.error) << c.payload.dump();
  }

  actAs("HR Manager");
  // The spaces around the id must be trimmed for the employee to be found.
  auto snapshot = ok("archiveEmployee", {{"id", " " + second + " "}});
  EXPECT_EQ(column("status", second), "Archived");
  // The other employee must stay untouched, which shows that the change is confined to the given
  // id.
  EXPECT_EQ(column("status", id), "Active");
  // The detail of this entry is the employee's id, while saveEmployee records the name.
  EXPECT_EQ(lastAudit(), "Employee archived | " + second);
  EXPECT_EQ(snapshot["employees"].size(), 2u);  // archived employees stay listed
  // Archiving a second time is refused like an unknown id and adds no second audit entry.
  EXPECT_EQ(failsWritingNothing("archiveEmployee", {{"id", second}}), "Active employee not found");
}

}  // namespace
}  // namespace nuvelo::testing
