// Every changing method under an injected SQLite failure at each of its calls in turn: the reply
// is the generic database message and the committed database is exactly what it was before,
// with no transaction left open and the session as it was. The last attempt, with the fault set
// beyond the request's own calls, runs clean and must succeed and change something, which shows
// the payload really reaches the writes.
//
// A method that lands later is one more row in `changeCases()`.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "domain/settings_document.h"
#include "reliability/logical_dump.h"
#include "service/db.h"
#include "service/employee_payload.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

namespace faults = service::db::faults;

constexpr const char* kDatabaseFailed = "The local database operation could not be completed";

struct ChangeCase {
  std::string name;  // test name: the method, with a suffix when a method has several rows
  std::string method;
  Json payload;
  // The rows the change needs, written straight to the database before the first attempt.
  std::function<void(service::db::Connection&)> prepare = [](auto&) {};
  // Dialog answers for each attempt; "{dir}" in a string is replaced by the temp folder.
  Json dialogs = Json::array();
  std::string role = "Administrator";
};

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

// Two active employees on the standard shift and a users row for the acting administrator
// (leave reviews refer to it).
void employeesAndUser(service::db::Connection& db) {
  db.exec(
      "INSERT INTO users VALUES('user-Administrator','Test User','admin@example.com',"
      "'Administrator','x');"
      "INSERT INTO employees VALUES('e1','EMP-0001','Ann','Perera','ann@example.com','',"
      "'Operations','Officer','Head office','Full-time','Active','2025-01-01',150000,"
      "'shift-standard','2026-01-01T00:00:00.000Z');"
      "INSERT INTO employees VALUES('e2','EMP-0002','Ben','Silva','ben@example.com','',"
      "'Operations','Officer','Head office','Full-time','Active','2025-01-01',98000,"
      "'shift-standard','2026-01-01T00:00:00.000Z');");
}

std::vector<ChangeCase> changeCases() {
  Json settingsDoc = settings::defaults();
  settingsDoc["company"] = "Acme Ltd";
  Json hire = employeePayload("Nimal", "nimal@example.com");
  hire["salary"] = 120000;
  Json update = employeePayload("Ann", "ann@example.com");
  update["id"] = "e1";
  return {
      {"saveEmployeeNew", "saveEmployee", hire, employeesAndUser},
      {"saveEmployeeUpdate", "saveEmployee", update, employeesAndUser},
      {"archiveEmployee", "archiveEmployee", {{"id", "e2"}}, employeesAndUser},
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
       employeesAndUser},
      {"settings", "settings", settingsDoc},
      {"saveStore", "saveStore", {{"key", "nuvelo_expenses"}, {"data", "[{\"id\":1}]"}}},
      {"requestLeave",
       "requestLeave",
       {{"employeeId", "e1"},
        {"type", "Annual"},
        {"startDate", "2026-03-09"},
        {"endDate", "2026-03-10"},
        {"reason", "Family visit"}},
       employeesAndUser},
      {"reviewLeave",
       "reviewLeave",
       {{"id", "l1"}, {"status", "Approved"}, {"reason", "Enjoy"}},
       [](auto& db) {
         employeesAndUser(db);
         db.exec(
             "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) "
             "VALUES('l1','e1','Annual','2026-03-09','2026-03-10','Trip',2,'Pending')");
       }},
      {"payroll",
       "payroll",
       {{"period", "2026-02"}, {"allowances", 5000}, {"deductions", 1200}},
       employeesAndUser},
      {"lockPayroll",
       "lockPayroll",
       {{"id", "run1"}},
       [](auto& db) {
         employeesAndUser(db);
         db.exec(
             "INSERT INTO payroll VALUES('run1','2026-02','Draft',1,150000,0,0,150000,"
             "'2026-03-01T00:00:00.000Z')");
       }},
      {"export",
       "export",
       {{"type", "employees"}},
       employeesAndUser,
       Json::array({"{dir}/people.csv"})},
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

class StatementFaults : public ServiceTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  std::string dump() { return logicalDump(workspace().path); }
  Json sessionUser() { return workspace().session ? workspace().session->user : Json(); }
};

TEST_P(StatementFaults, EveryFailingCallLeavesTheDatabaseAsItWas) {
  if (!faults::kCompiled) GTEST_SKIP() << "built without NUVELO_FAULT_INJECTION";
  const ChangeCase& change = GetParam();
  change.prepare(db());
  actAs(change.role);
  const std::string before = dump();
  const Json userBefore = sessionUser();
  const Json answers = withDir(change.dialogs, dir.path().string());

  long k = 1;
  for (;; ++k) {
    dialogs.setAnswers(answers);
    faults::armAfter(k);
    const std::string reply = host->request(change.method, change.payload, "main");
    const long calls = faults::callsSinceArmed();
    faults::disarm();
    if (calls < k) {
      // Nothing failed this time: the request made k-1 calls and must have done its work.
      EXPECT_EQ(Json::parse(reply).value("ok", false), true) << reply;
      EXPECT_NE(dumpDifference(before, dump()), "") << "the clean run changed nothing";
      break;
    }
    ASSERT_EQ(reply, errorEnvelope(kDatabaseFailed)) << "call " << k;
    ASSERT_TRUE(sqlite3_get_autocommit(db().handle())) << "transaction left open at call " << k;
    ASSERT_EQ(dumpDifference(before, dump()), "") << "changed after a failure at call " << k;
    ASSERT_EQ(sessionUser(), userBefore) << "call " << k;
  }
  EXPECT_GT(k, 2) << "the request made fewer than two SQLite calls";
  RecordProperty("sqlite_calls", static_cast<int>(k - 1));
}

INSTANTIATE_TEST_SUITE_P(Changes, StatementFaults, ::testing::ValuesIn(changeCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace nuvelo::testing
