// Every changing method under an injected SQLite failure at each of its calls in turn: the reply
// is the generic database message and the committed database is exactly what it was before,
// with no transaction left open and the session as it was. A few methods ignore some failures
// by design (a remembered sign-in row, sign-out's writes); there the reply may succeed, and the
// row's `ignored` check says what that success must look like. The last attempt, with the fault
// set beyond the request's own calls, runs clean and must succeed and change something, which
// shows the payload really reaches the writes.
//
// A method that lands later is one more row in `changeCases()`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "domain/settings_document.h"
#include "reliability/logical_dump.h"
#include "reliability/workspace_state.h"
#include "service/accounts.h"
#include "service/backup_files.h"
#include "service/db.h"
#include "service/employee_payload.h"
#include "service/fixture.h"
#include "service/passwords.h"

namespace nuvelo::testing {
namespace {

namespace faults = service::db::faults;

constexpr const char* kRememberedToken = "wvqxij_xpt_00000000-0000-4000-8000-000000000001";

struct ChangeCase {
  std::string name;  // test name: the method, with a suffix when a method has several rows
  std::string method;
  Json payload;
  // The rows the change needs, written straight to the database before the first attempt.
  std::function<void(service::db::Connection&)> prepare = [](auto&) {};
  // Dialog answers for each attempt; "{dir}" in a string is replaced by the temp folder.
  Json dialogs = Json::array();
  std::string role = "Administrator";  // empty: no session
  // For methods that ignore some failures: checks a successful reply to a faulted request.
  // Without it, a faulted request must fail.
  std::function<void(const Json& reply, service::db::Connection&)> ignored = {};
  // Tables such a method may change although its reply fails (writes it makes on their own,
  // before the step that failed, or whose failures it ignores).
  std::set<std::string> looseTables = {};
  bool endsSession = false;  // the session is gone after the request, failed or not
};

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

std::string cheapHash(const std::string& password) {
  service::testing::useCheapHashes(true);
  return service::hashPassword(password);
}

// Two active employees on the standard shift, the acting administrator's account (the primary
// one, with password "pass-word") and an auditor account with a remembered sign-in and a
// reviewed leave request (so deleting it has references to clear).
void workspaceRows(service::db::Connection& db) {
  db.prepare(
        "INSERT INTO users VALUES('user-Administrator','Test User','t@example.com',"
        "'Administrator',?)")
      .bindAll(cheapHash("pass-word"))
      .run();
  db.exec(
      "INSERT INTO user_auth_meta VALUES('user-Administrator',1);"
      "INSERT INTO users VALUES('u2','Ana','ana@example.com','Auditor','x');"
      "INSERT INTO employees VALUES('e1','EMP-0001','Ann','Perera','ann@example.com','',"
      "'Operations','Officer','Head office','Full-time','Active','2025-01-01',150000,"
      "'shift-standard','2026-01-01T00:00:00.000Z');"
      "INSERT INTO employees VALUES('e2','EMP-0002','Ben','Silva','ben@example.com','',"
      "'Operations','Officer','Head office','Full-time','Active','2025-01-01',98000,"
      "'shift-standard','2026-01-01T00:00:00.000Z');"
      "INSERT INTO leaves VALUES('l0','e2','Sick','2026-02-02','2026-02-02','Flu',1,'Approved',"
      "'Get well','u2');");
  db.prepare(
        "INSERT INTO persistent_sessions VALUES(?,'u2',1,'2026-03-09T09:00:00+00:00',"
        "'2026-03-02T09:00:00.000Z')")
      .bindAll(service::sessionTokenDigest(kRememberedToken))
      .run();
  db.prepare(
        "INSERT INTO persistent_sessions VALUES(?,'user-Administrator',1,"
        "'2026-03-09T09:00:00+00:00','2026-03-02T09:00:00.000Z')")
      .bindAll(service::sessionTokenDigest(kRememberedToken + std::string("2")))
      .run();
}

// A valid backup file `source.db` beside the live database, large enough that every copy of it
// takes several steps.
void backupFileBesideLive(service::db::Connection& db) {
  auto source =
      std::filesystem::path(sqlite3_db_filename(db.handle(), "main")).parent_path() / "source.db";
  makeWorkspaceFile(source, "restored",
                    "INSERT INTO workspace_store VALUES('big', hex(zeroblob(600000)), "
                    "'2026-03-02 09:00:00')");
}

std::vector<ChangeCase> changeCases() {
  Json settingsDoc = settings::defaults();
  settingsDoc["company"] = "Acme Ltd";
  Json hire = employeePayload("Nimal", "nimal@example.com");
  hire["salary"] = 120000;
  Json update = employeePayload("Ann", "ann@example.com");
  update["id"] = "e1";
  auto okWithoutToken = [](const Json& reply, service::db::Connection&) {
    ASSERT_EQ(reply.value("ok", false), true) << reply;
    EXPECT_TRUE(reply["data"]["sessionToken"].is_null()) << "a token whose row was not written";
  };
  auto okReply = [](const Json& reply, service::db::Connection&) {
    EXPECT_EQ(reply.value("ok", false), true) << reply;
  };
  return {
      {"signup",
       "signup",
       {{"name", "Ada"},
        {"email", "ada@example.com"},
        {"company", "Acme Ltd"},
        {"password", "pass-word"}},
       [](auto&) { service::testing::useCheapHashes(true); },
       Json::array(),
       ""},
      {"login",
       "login",
       {{"email", "t@example.com"}, {"password", "pass-word"}},
       workspaceRows,
       Json::array(),
       "",
       okWithoutToken},
      {"resumeSession",
       "resumeSession",
       {{"token", kRememberedToken}},
       workspaceRows,
       Json::array(),
       "",
       okReply,
       // The expiry moves before the account is read, and a failure to move it is ignored.
       {"persistent_sessions"}},
      {"logout",
       "logout",
       Json::object(),
       workspaceRows,
       Json::array(),
       "Administrator",
       [](const Json& reply, auto&) {
         EXPECT_EQ(reply, Json::parse(R"({"ok":true,"data":null})"));
       },
       {"audit_logs", "sqlite_sequence", "persistent_sessions"},
       true},
      {"createUser",
       "createUser",
       {{"name", "Kasun"},
        {"email", "kasun@example.com"},
        {"password", "pass-word"},
        {"role", "HR Manager"}},
       workspaceRows},
      {"updateUser",
       "updateUser",
       {{"id", "u2"}, {"name", "Ana Silva"}, {"email", "ana@example.com"}, {"role", "HR Manager"}},
       workspaceRows},
      {"updateUserPassword",
       "updateUser",
       {{"id", "u2"},
        {"name", "Ana"},
        {"email", "ana@example.com"},
        {"role", "Auditor"},
        {"password", "new-pass"}},
       workspaceRows},
      {"deleteUser", "deleteUser", {{"id", "u2"}}, workspaceRows},
      // The password-state lookup treats its own failure as "set", which only asks for the
      // current password this payload gives anyway.
      {"changeOwnPassword",
       "changeOwnPassword",
       {{"currentPassword", "pass-word"}, {"newPassword", "better-pass"}},
       workspaceRows,
       Json::array(),
       "Administrator",
       okReply},
      {"saveEmployeeNew", "saveEmployee", hire, workspaceRows},
      {"saveEmployeeUpdate", "saveEmployee", update, workspaceRows},
      {"archiveEmployee", "archiveEmployee", {{"id", "e2"}}, workspaceRows},
      {"saveShift",
       "saveShift",
       {{"name", "Early"},
        {"start", "06:00"},
        {"end", "14:00"},
        {"breakMinutes", 30},
        {"color", "green"}}},
      {"attendance",
       "attendance",
       {{"employeeId", "e1"},
        {"workDate", "2026-03-02"},
        {"clockIn", "2026-03-02T09:05:00+05:30"},
        {"clockOut", "2026-03-02T14:00:00+05:30"},
        {"breakMinutes", 30},
        {"reason", "Manual entry"}},
       workspaceRows},
      {"settings", "settings", settingsDoc},
      {"saveStore", "saveStore", {{"key", "nuvelo_expenses"}, {"data", "[{\"id\":1}]"}}},
      {"requestLeave",
       "requestLeave",
       {{"employeeId", "e1"},
        {"type", "Annual"},
        {"startDate", "2026-03-09"},
        {"endDate", "2026-03-10"},
        {"reason", "Family visit"}},
       workspaceRows},
      {"reviewLeave",
       "reviewLeave",
       {{"id", "l1"}, {"status", "Approved"}, {"reason", "Enjoy"}},
       [](auto& db) {
         workspaceRows(db);
         db.exec(
             "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) "
             "VALUES('l1','e1','Annual','2026-03-09','2026-03-10','Trip',2,'Pending')");
       }},
      {"payroll",
       "payroll",
       {{"period", "2026-02"}, {"allowances", 5000}, {"deductions", 1200}},
       workspaceRows},
      {"lockPayroll",
       "lockPayroll",
       {{"id", "run1"}},
       [](auto& db) {
         workspaceRows(db);
         db.exec(
             "INSERT INTO payroll VALUES('run1','2026-02','Draft',1,150000,0,0,150000,"
             "'2026-03-01T00:00:00.000Z')");
       }},
      {"export",
       "export",
       {{"type", "employees"}},
       workspaceRows,
       Json::array({"{dir}/people.csv"})},
      {"backup", "backup", Json::object(), [](auto&) {}, Json::array({"{dir}/copy.db"})},
      {"restore", "restore", Json::object(), backupFileBesideLive,
       Json::array({"{dir}/source.db", true})},
  };
}

Json withDir(const Json& value, const std::string& dir) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    if (auto at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, dir);
    return text;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(withDir(element, dir));
    return out;
  }
  return value;
}

// The request fuzzer's input format (fuzz/request_fuzzer.cpp): method, label, role, dialog
// answers and payload, one per line. Dialog paths keep only their file name.
void writeFuzzSeed(const std::filesystem::path& folder, const ChangeCase& change) {
  Json answers = Json::array();
  for (const auto& answer : change.dialogs) {
    answers.push_back(answer.is_string()
                          ? Json(std::filesystem::path(answer.get<std::string>()).filename())
                          : answer);
  }
  std::filesystem::create_directories(folder);
  std::ofstream(folder / ("test-" + change.name))
      << change.method << "\nmain\n"
      << (change.role.empty() ? "-" : change.role) << "\n"
      << answers.dump() << "\n"
      << change.payload.dump();
}

class StatementFaults : public ServiceTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void TearDown() override { service::testing::useCheapHashes(false); }
  Json sessionUser() { return workspace().session ? workspace().session->user : Json(); }
};

TEST_P(StatementFaults, EveryFailingCallLeavesTheDatabaseAsItWas) {
  if (!faults::kCompiled) GTEST_SKIP() << "built without NUVELO_FAULT_INJECTION";
  const ChangeCase& change = GetParam();
  // NUVELO_FUZZ_SEEDS=folder writes each case as a seed of the request fuzzer as well.
  if (const char* seeds = std::getenv("NUVELO_FUZZ_SEEDS")) writeFuzzSeed(seeds, change);
  change.prepare(db());
  if (!change.role.empty()) actAs(change.role);
  const WorkspaceState start(*host, dir.path() / "start.db");
  const std::string before = logicalDump(workspace().path);
  const std::string strictBefore = logicalDump(workspace().path, change.looseTables);
  const Json answers = withDir(change.dialogs, dir.path().string());

  long k = 1;
  for (;; ++k) {
    dialogs.setAnswers(answers);
    faults::armAfter(k);
    const Json reply = Json::parse(host->request(change.method, change.payload, "main"));
    const long calls = faults::callsSinceArmed();
    faults::disarm();
    if (calls < k) {
      // Nothing failed this time: the request made k-1 calls and must have done its work.
      EXPECT_EQ(reply.value("ok", false), true) << reply;
      EXPECT_NE(dumpDifference(before, logicalDump(workspace().path)), "")
          << "the clean run changed nothing";
      break;
    }
    ASSERT_TRUE(sqlite3_get_autocommit(db().handle())) << "transaction left open at call " << k;
    if (reply.value("ok", false)) {
      ASSERT_TRUE(change.ignored) << "call " << k << " failed but the reply succeeded";
      change.ignored(reply, db());
    } else {
      ASSERT_EQ(reply.value("error", ""), kDatabaseFailed) << "call " << k;
      ASSERT_EQ(dumpDifference(strictBefore, logicalDump(workspace().path, change.looseTables)), "")
          << "changed after a failure at call " << k;
      if (change.endsSession) {
        ASSERT_FALSE(workspace().session.has_value()) << "call " << k;
      } else {
        ASSERT_EQ(sessionUser(), start.sessionUser()) << "call " << k;
      }
    }
    start.restore(*host);
  }
  EXPECT_GT(k, 2) << "the request made fewer than two SQLite calls";
  RecordProperty("sqlite_calls", static_cast<int>(k - 1));
}

INSTANTIATE_TEST_SUITE_P(Changes, StatementFaults, ::testing::ValuesIn(changeCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nuvelo::testing
