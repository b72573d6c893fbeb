// `demo`: the separate sample workspace, filled once, signed in without a token, and never
// touching the real workspace file.
#include <gtest/gtest.h>

#include "service/backup_files.h"
#include "service/database_files.h"
#include "service/db.h"
#include "service/fixture.h"
#include "service/passwords.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

// Every test starts with a real workspace that holds one administrator and no employees. A demo
// request switches the service to a second file in the same folder, and signing out switches it
// back, so the query helpers read whichever of the two is open at that moment.
class Sample : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    db().exec(
        "INSERT INTO users VALUES('user-real','Real Admin','real@example.com',"
        "'Administrator','x')");
    // Start from a settled real file, as a fresh process would see it.
    reopen();
  }

  fs::path realFile() { return dir.path() / "nuvelo-human-resource.db"; }
  // The whole sample organization is there, once.
  void expectCompleteSample() {
    // Checked first because the counts below go to the open workspace and would otherwise describe
    // the real one. They are exact, so a sample filled twice fails as surely as one filled in
    // part.
    EXPECT_EQ(workspace().path, sampleFile());
    EXPECT_EQ(count("users"), "1");
    EXPECT_EQ(count("employees"), "24");
    EXPECT_EQ(count("leaves"), "5");
    EXPECT_EQ(count("shifts"), "3");
    EXPECT_EQ(scalar("SELECT group_concat(action, '; ') FROM audit_logs"),
              "Workspace created; Sample workspace loaded");
    // Only checked for being there: how many records there are depends on the date and time of the
    // fill.
    EXPECT_GT(std::stoi(count("attendance")), 0);
  }
  fs::path sampleFile() { return dir.path() / "sample-workspace.db"; }
  // The text is appended to the statement as it is, so a caller can add a WHERE clause after the
  // table name.
  std::string count(const std::string& table) { return scalar("SELECT COUNT(*) FROM " + table); }
};

TEST_F(Sample, FillsTheSampleWorkspaceAndSignsInItsAdministrator) {
  // The reply to demo is already the snapshot of the sample, so no second request is needed to
  // look at it.
  auto snapshot = ok("demo");
  EXPECT_EQ(snapshot["demo"], true);
  EXPECT_EQ(snapshot["sessionToken"], nullptr);
  EXPECT_EQ(snapshot["user"]["role"], "Administrator");
  EXPECT_EQ(snapshot["user"]["isPrimary"], true);
  EXPECT_EQ(snapshot["settings"]["company"], "Acme Studio");
  EXPECT_EQ(snapshot["today"], "2026-03-02");
  EXPECT_EQ(snapshot["employees"].size(), 24u);
  EXPECT_EQ(snapshot["leaves"].size(), 5u);
  EXPECT_EQ(snapshot["shifts"].size(), 3u);
  EXPECT_EQ(workspace().path, sampleFile());

  EXPECT_EQ(count("users"), "1");
  EXPECT_EQ(scalar("SELECT group_concat(action||' by '||actor, '; ') FROM audit_logs"),
            "Workspace created by Jordan Ellery; Sample workspace loaded by Jordan Ellery");
  EXPECT_EQ(scalar("SELECT detail FROM audit_logs WHERE action='Sample workspace loaded'"),
            "24 fictional employees · separate demo database");
  // Counts the rows that break the rule. LIKE ignores the case of ASCII letters, so the second
  // comparison is the one that insists on lower case and on the first.last form.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM employees WHERE email NOT LIKE '%@example.com' OR "
                   "email != lower(firstName||'.'||lastName||'@example.com')"),
            "0");
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT firstName||' '||lastName) FROM employees"), "24");
  // The rows are sorted in the inner query because group_concat joins them in the order they reach
  // it.
  EXPECT_EQ(scalar("SELECT group_concat(id||' '||name||' '||start||'-'||end||' '||breakMinutes||' "
                   "'||color, '; ') FROM (SELECT * FROM shifts ORDER BY id)"),
            "shift-early Early birds 07:00-16:00 60 blue; shift-late Evening studio 14:00-23:00 "
            "60 rose; shift-standard Standard day 09:00-18:00 60 violet");
}

TEST_F(Sample, EmployeesFollowTheirNumber) {
  ok("demo");
  // In SQL a single NULL turns the whole joined text into NULL, so a match also proves that each
  // of these columns is set. The phone comes last and is empty, hence the bar at the end of the
  // expected texts.
  auto row = [&](int n) {
    return scalar(
        "SELECT code||'|'||department||'|'||title||'|'||location||'|'||type||'|'||status||'|'||"
        "hireDate||'|'||salary||'|'||shiftId||'|'||createdAt||'|'||phone FROM employees WHERE "
        "id='demo-" +
        std::to_string(n) + "'");
  };
  EXPECT_EQ(row(1),
            "EMP-0001|Design|Product Designer|Remote|Full-time|Active|2025-09-03|9500000|"
            "shift-standard|2026-03-02T09:00:00.000Z|");
  EXPECT_EQ(row(2),
            "EMP-0002|Engineering|Software Engineer|Colombo studio|Full-time|Active|2025-08-23|"
            "10000000|shift-standard|2026-03-01T09:00:00.000Z|");
  // With each number the hire date goes back 11 days, the creation time one day, and the salary
  // rises by 500000. For employee 24 that is 23 steps from employee 1: 253 days before 2025-09-03
  // is 2024-12-24, 23 days before 2026-03-02 is 2026-02-07, and 9500000 + 11500000 = 21000000.
  EXPECT_EQ(row(24),
            "EMP-0024|Marketing|Brand Strategist|Colombo studio|Full-time|Onboarding|"
            "2024-12-24|21000000|shift-standard|2026-02-07T09:00:00.000Z|");
}

TEST_F(Sample, AttendanceFollowsThePattern) {
  ok("demo");
  // An open record has no clock-out; without the IFNULL that NULL would blank the whole text and
  // look like a missing record.
  auto day = [&](int n, const std::string& workDate) {
    return scalar(
        "SELECT clockIn||'|'||IFNULL(clockOut,'-')||'|'||breakMinutes||'|'||minutes||'|'||"
        "overtime||'|'||status||'|'||reason||'|'||timezone||'|'||source FROM attendance WHERE "
        "employeeId='demo-" +
        std::to_string(n) + "' AND workDate='" + workDate + "'");
  };
  // demo-1 (d 0): no record today ((d+i) mod 13 = 0), late nine days ago.
  EXPECT_EQ(day(1, "2026-03-02"), "");
  // From 04:05 to 12:30 is 505 minutes, less the break of 60 gives 445. In Colombo, at UTC+5:30,
  // the arrival was at 09:35.
  EXPECT_EQ(day(1, "2026-02-21"),
            "2026-02-21T04:05:00.000Z|2026-02-21T12:30:00.000Z|60|445|0|Late|Sample "
            "attendance|Asia/Colombo|Sample");
  // From 03:25 to 12:30 is 545 minutes, less 60 gives 485, of which 5 are overtime.
  EXPECT_EQ(day(1, "2026-03-01"),
            "2026-03-01T03:25:00.000Z|2026-03-01T12:30:00.000Z|60|485|5|On time|Sample "
            "attendance|Asia/Colombo|Sample");
  // demo-2 (d 1): clocked in today, no clock-out yet; demo-10 (d 9) arrived late today.
  EXPECT_EQ(day(2, "2026-03-02"),
            "2026-03-02T03:25:00.000Z|-|0|0|0|Clocked in|Sample attendance|Asia/Colombo|Sample");
  EXPECT_EQ(day(10, "2026-03-02"),
            "2026-03-02T04:05:00.000Z|-|0|0|0|Late|Sample attendance|Asia/Colombo|Sample");
  // Employees 21 to 24 have no record today; 21 and 22 are on approved leave.
  EXPECT_EQ(scalar("SELECT group_concat(employeeId) FROM (SELECT employeeId FROM attendance "
                   "WHERE workDate='2026-03-02' AND CAST(substr(employeeId,6) AS INT)>20)"),
            "");
  // The range covers 14 days, today included.
  EXPECT_EQ(scalar("SELECT MIN(workDate)||' '||MAX(workDate) FROM attendance"),
            "2026-02-17 2026-03-02");
  // Of the 14 days, i = 0 and i = 13 are multiples of 13 and have no record for demo-1, which
  // leaves 12.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM attendance WHERE employeeId='demo-1'"), "12");
}

TEST_F(Sample, LeaveRequestsCountWorkingDays) {
  ok("demo");
  // Sorted by the number in the id, as plain text order would put demo-12 before demo-3. Today is
  // Monday 2 March, so the leave of demo-3 runs from Wednesday to Friday and counts 3 days.
  EXPECT_EQ(scalar("SELECT group_concat(employeeId||' '||type||' '||startDate||' '||endDate||' "
                   "'||days||' '||status||' '||reason||' ['||reviewReason||']'||"
                   "IFNULL(reviewer,''), '; ') FROM (SELECT * FROM leaves ORDER BY "
                   "CAST(substr(employeeId,6) AS INT))"),
            "demo-3 Annual 2026-03-04 2026-03-06 3 Pending A little time to recharge []; "
            "demo-7 Casual 2026-03-03 2026-03-03 1 Pending Personal appointment []; "
            "demo-12 Annual 2026-03-09 2026-03-11 3 Pending Family trip []; "
            "demo-21 Annual 2026-03-02 2026-03-03 2 Approved Family time []; "
            "demo-22 Sick 2026-03-02 2026-03-02 1 Approved Rest and recovery []");
}

TEST_F(Sample, OnAWeekendAndEarlyInTheDay) {
  // Saturday 01:00 UTC (06:30 in Colombo): nobody has clocked in yet, and a one-day leave on a
  // Saturday still counts one day.
  clock.set("2026-03-07T01:00:00Z");
  ok("demo");
  EXPECT_EQ(count("attendance WHERE workDate='2026-03-07'"), "0");
  EXPECT_EQ(scalar("SELECT days FROM leaves WHERE employeeId='demo-22'"), "1");
  // This leave runs from today to tomorrow, here Saturday 7 and Sunday 8 March, and counts one day
  // where the same leave counts 2 from a Monday.
  EXPECT_EQ(scalar("SELECT days FROM leaves WHERE employeeId='demo-21'"), "1");
  // Two to four days ahead is Monday 9 to Wednesday 11 March, so all three days count.
  EXPECT_EQ(scalar("SELECT days FROM leaves WHERE employeeId='demo-3'"), "3");
}

TEST_F(Sample, ASecondDemoReusesTheDataAndTheRealFileNeverChanges) {
  auto realBytes = readBytes(realFile());
  ok("demo");
  // Drops only the session. A logout would also go back to the real workspace, while here the
  // second demo has to start with the sample still open.
  workspace().session.reset();
  clock.advance(std::chrono::hours(24 * 3));
  auto again = ok("demo");
  EXPECT_EQ(again["demo"], true);
  // The clock now stands at 5 March, so a second fill would have left later records than these.
  EXPECT_EQ(scalar("SELECT MAX(workDate) FROM attendance"), "2026-03-02");
  EXPECT_EQ(count("users"), "1");
  EXPECT_EQ(count("employees"), "24");
  EXPECT_EQ(count("leaves"), "5");
  EXPECT_EQ(count("shifts"), "3");
  // The two entries of the first fill; opening the sample again writes none.
  EXPECT_EQ(count("audit_logs"), "2");
  auto attendance = count("attendance");

  EXPECT_EQ(readBytes(realFile()), realBytes);

  // A new process opens the real workspace as it was and finds the same sample data.
  reopen();
  EXPECT_EQ(scalar("SELECT email FROM users"), "real@example.com");
  EXPECT_EQ(count("employees"), "0");
  ok("demo");
  EXPECT_EQ(count("attendance"), attendance);
  // No daily copy is ever taken of the sample workspace.
  for (const auto& name : filesIn(dir.path() / "backups")) {
    // The real workspace has no employees, so a count of 0 tells that the copy was taken from it
    // and not from the sample.
    EXPECT_EQ(scalarIn(dir.path() / "backups" / name, "SELECT COUNT(*) FROM employees"), "0");
  }
}

TEST_F(Sample, TheAdministratorIsSignedUpWithAPasswordNobodyKnows) {
  ok("demo");
  // The first 31 characters of the encoded hash name the algorithm, its version and its cost. The
  // comparison stops there because the salt and the hash that follow differ each time.
  EXPECT_EQ(scalar("SELECT substr(passwordHash,1,31) FROM users"),
            "$argon2id$v=19$m=65536,t=3,p=1$");
  EXPECT_EQ(scalar("SELECT passwordSet FROM user_auth_meta"), "1");
  EXPECT_EQ(count("persistent_sessions"), "0");
  // The sample is still the open workspace, so this sign-in is tried against its administrator.
  EXPECT_EQ(fails("login", {{"email", "jordan.ellery@example.com"}, {"password", "password"}}),
            "Email or password is incorrect");
}

TEST_F(Sample, SigningOutReturnsToTheRealWorkspace) {
  auto realBytes = readBytes(realFile());
  ok("demo");
  ok("saveShift", {{"name", "Sample only"},
                   {"start", "08:00"},
                   {"end", "17:00"},
                   {"breakMinutes", 30},
                   {"color", "blue"}});
  EXPECT_EQ(ok("logout"), nullptr);
  EXPECT_EQ(workspace().path, realFile());
  EXPECT_FALSE(workspace().sample);
  EXPECT_FALSE(workspace().session.has_value());
  EXPECT_EQ(scalar("SELECT email FROM users"), "real@example.com");
  // The real workspace has a single shift, so neither the three of the sample nor the one added
  // above has reached it.
  EXPECT_EQ(count("shifts"), "1");
  EXPECT_EQ(readBytes(realFile()), realBytes);

  // The change made in the sample stays there.
  EXPECT_EQ(ok("demo")["shifts"].size(), 4u);
}

// Sample administrators are hashed at the smallest cost while a test fills many samples.
struct CheapHashes {
  // Bound to a scope so that the normal cost returns even when a failed assertion leaves the test
  // early; otherwise later tests in the same process would hash cheaply too. The destructor
  // switches to normal whatever was set before, so two of these must not be nested.
  CheapHashes() { service::testing::useCheapHashes(true); }
  ~CheapHashes() { service::testing::useCheapHashes(false); }
};

TEST_F(Sample, AFillInterruptedPartWayIsCompletedByTheNextDemo) {
  namespace faults = service::db::faults;
  if (!faults::kCompiled) GTEST_SKIP() << "built without NUVELO_FAULT_INJECTION";
  CheapHashes cheap;
  // How many SQLite calls a whole first demo makes (the fill, then opening and answering).
  faults::armAfter(1'000'000);
  ok("demo");
  const long calls = faults::callsSinceArmed();
  faults::disarm();
  // The sample has to be closed before its file is removed, and removed so that the first faulty
  // demo starts from nothing.
  ok("logout");
  fs::remove(sampleFile());

  // Faults early in the fill (opening the new file, its schema), in the sign-up, a third of the
  // way through the rows: no sample file is left, the real workspace stays open, and the next
  // demo builds the whole sample.
  for (long at : {1L, 5L, 20L, 40L, calls / 3}) {
    faults::armAfter(at);
    EXPECT_EQ(fails("demo"), "The local database operation could not be completed") << at;
    // Disarmed before the checks, since the demo further down must run without a fault.
    faults::disarm();
    EXPECT_FALSE(fs::exists(sampleFile())) << at;
    EXPECT_EQ(workspace().path, realFile()) << at;
    // The exact list also catches leftovers beside the sample, such as its own -wal and -shm
    // files.
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"backups", "nuvelo-human-resource.db",
                                                          "nuvelo-human-resource.db-shm",
                                                          "nuvelo-human-resource.db-wal"}))
        << at;
    EXPECT_EQ(ok("demo")["employees"].size(), 24u) << at;
    expectCompleteSample();
    ok("logout");
    // Without this the next round would find a finished sample and have no fill to interrupt.
    fs::remove(sampleFile());
  }
}

TEST_F(Sample, UnfinishedSampleFilesAreRebuiltAndFinishedOnesKept) {
  CheapHashes cheap;
  struct Case {
    std::string name;
    std::string sql;  // run on a fresh sample file; empty: the file is left as the schema
    bool rebuilt;
  };
  // The interrupted fill has the administrator and the first audit entry but not "Sample workspace
  // loaded". The last case has no employees either, yet its user is someone else, so it must be
  // kept. "SELECT 1" changes nothing; it is there because an empty text would leave the file
  // without a schema.
  const std::vector<Case> cases = {
      {"an empty file", "", true},
      {"a schema only", "SELECT 1", true},
      {"only the administrator of an interrupted fill",
       "INSERT INTO users VALUES('a','Jordan Ellery','jordan.ellery@example.com',"
       "'Administrator','x');"
       "INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES('Workspace created',"
       "'Acme Studio','Jordan Ellery','2026-03-01T09:00:00.000Z')",
       true},
      {"a workspace restored into the sample",
       "INSERT INTO users VALUES('b','Real Admin','real@example.com','Administrator','x')", false},
  };
  for (const auto& c : cases) {
    if (c.sql.empty()) {
      writeBytes(sampleFile(), "");
    } else {
      // The connection lives only inside this branch, so the file is closed again before demo
      // opens it.
      auto sample = service::openWorkspace(sampleFile(), true);
      sample->db.exec(c.sql.c_str());
    }
    auto snapshot = ok("demo");
    if (c.rebuilt) {
      expectCompleteSample();
    } else {
      EXPECT_EQ(snapshot["user"]["email"], "real@example.com") << c.name;
      EXPECT_EQ(count("employees"), "0") << c.name;
    }
    ok("logout");
    // Comes after the logout, as the sample file is in use until then, and lets the next case
    // start without one.
    service::removeDatabaseFile(sampleFile());
  }
}

TEST_F(Sample, ASampleFileThatCannotBeOpenedKeepsTheCurrentWorkspace) {
  {
    auto sample = service::db::Connection::openReadWrite(sampleFile());
    // The inner block closes this connection before demo tries the file.
    sample.exec("PRAGMA user_version=2");
  }
  actAs("Administrator");
  EXPECT_EQ(fails("demo"), "This database requires a newer application version");
  EXPECT_EQ(workspace().path, realFile());
  // The session made before the failed demo still works, and on the real workspace.
  EXPECT_EQ(ok("snapshot")["demo"], false);
}

}  // namespace
}  // namespace nuvelo::testing
