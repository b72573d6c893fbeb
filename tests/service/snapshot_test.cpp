// The workspace snapshot: members, order of every list, role rules, today, store.
#include <gtest/gtest.h>

#include <random>

#include "service/fixture.h"
#include "service/json_writer.h"

namespace nuvelo::testing {
namespace {

// Puts rows straight into the tables, so a test decides ids, creation times and insertion order
// itself instead of taking what the request methods would produce.
class Snapshot : public ServiceTest {
 protected:
  // Code and email are derived from the id, so employees with different ids never share either.
  // The INSERT names no columns, so its values must stay in the table's column order.
  void addEmployee(const std::string& id, const std::string& first, const std::string& createdAt,
                   std::int64_t salary = 1000) {
    db().prepare(
            "INSERT INTO employees VALUES(?,?,?,'Last',?,'0771234567','Ops','Clerk','HQ',"
            "'Full-time','Active','2026-01-01',?,NULL,?)")
        .bindAll(id, "C-" + id, first, id + "@example.com", salary, createdAt)
        .run();
  }
  // The password hash is only a filler, as these accounts are listed and never sign in.
  void addUser(const std::string& id, const std::string& role) {
    db().prepare("INSERT INTO users VALUES(?,?,?,?,'x')")
        .bindAll(id, "Name " + id, id + "@example.com", role)
        .run();
  }
};

TEST_F(Snapshot, HasExactlyThirteenMembersInOrderWithEmptyLists) {
  actAs("Administrator");
  // The raw text is kept beside the parsed form, because a parsed object can reorder its members
  // and then no longer shows how they were written.
  std::string text = host->request("snapshot", Json::object(), "main");
  auto data = Json::parse(text)["data"];
  std::vector<std::string> names;
  for (auto& [name, value] : data.items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"attendance", "audit", "demo", "employees", "leaves",
                                             "payroll", "sessionToken", "settings", "shifts",
                                             "store", "today", "user", "users"}));
  // Members are written in that order, not just parsed into it.
  EXPECT_LT(text.find("\"attendance\""), text.find("\"audit\""));
  EXPECT_LT(text.find("\"today\""), text.find("\"users\""));
  // An empty table must still give an array, not null or a missing member. The Administrator role
  // matters here: for other roles some of these lists are empty whatever the tables hold.
  for (const char* list : {"attendance", "audit", "employees", "leaves", "payroll", "users"}) {
    EXPECT_TRUE(data[list].is_array()) << list;
    EXPECT_TRUE(data[list].empty()) << list;
  }
  // Shifts are the one list that is not empty in a new workspace, as it is created with the
  // standard shift.
  EXPECT_EQ(data["shifts"].size(), 1u);
  EXPECT_EQ(data["shifts"][0],
            Json::parse(R"({"breakMinutes":60,"color":"violet","end":"18:00","id":"shift-standard",
                            "name":"Standard day","start":"09:00"})"));
  EXPECT_EQ(data["store"], Json::object());
  EXPECT_EQ(data["demo"], false);
  EXPECT_TRUE(data["sessionToken"].is_null());
}

TEST_F(Snapshot, RoleRulesShapeTheLists) {
  // Each restricted list gets a row, so when a role sees nothing it is the role rule that hid it
  // and not an empty table.
  addEmployee("e1", "Ann", "2026-01-01T00:00:00.000Z", 5000);
  db().exec(
      "INSERT INTO payroll VALUES('p','2026-01','Draft',1,1,0,0,1,'x');"
      "INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES('a','d','x','y');");
  addUser("u1", "Administrator");
  struct Case {
    std::string role;
    bool salary, payroll, audit, users;
  };
  // The lower-case "administrator" gets none of the extra data: role names are compared exactly,
  // and an unknown role falls back to the least access.
  for (const Case& c : {Case{"Administrator", true, true, true, true},
                        Case{"HR Manager", false, false, false, false},
                        Case{"Attendance Officer", false, false, false, false},
                        Case{"Auditor", false, false, true, false},
                        Case{"administrator", false, false, false, false}}) {
    actAs(c.role);
    auto data = ok("snapshot");
    // For the other roles the salary member is absent altogether, not set to null or zero.
    EXPECT_EQ(data["employees"][0].contains("salary"), c.salary) << c.role;
    EXPECT_EQ(!data["payroll"].empty(), c.payroll) << c.role;
    EXPECT_EQ(!data["audit"].empty(), c.audit) << c.role;
    EXPECT_EQ(!data["users"].empty(), c.users) << c.role;
    EXPECT_EQ(data["user"]["role"], c.role);
  }
}

TEST_F(Snapshot, ListsComeInTheirStatedOrder) {
  // e1 and e2 share a creation time, yet Adam (e2) must come before Zoe (e1), who was inserted
  // first. e3 is a month newer and leads the list.
  addEmployee("e1", "Zoe", "2026-01-01T00:00:00.000Z");
  addEmployee("e2", "Adam", "2026-01-01T00:00:00.000Z");
  addEmployee("e3", "Mia", "2026-02-01T00:00:00.000Z");
  // Rows go in so that insertion order is the wrong answer. The pending leave l2 has dates seven
  // years before the approved l1, so sorting by latest date alone would put it last. a3 has the
  // earliest time of day but the latest work date, and a2 beats a1 on the same date by clocking in
  // later. Both payroll rows share their createdAt text, so that column cannot decide between
  // them.
  db().exec(
      "UPDATE employees SET status='Archived' WHERE id='e3';"
      "INSERT INTO leaves VALUES('l1','e1','Annual','2027-01-05','2027-01-06','r',2,"
      "'Approved','',NULL);"
      "INSERT INTO leaves VALUES('l2','e2','Annual','2020-01-05','2020-01-06','r',2,"
      "'Pending','',NULL);"
      "INSERT INTO attendance VALUES('a1','e1','2026-02-01','2026-02-01T03:00:00Z',NULL,0,"
      "'r','Asia/Colombo',0,0,'Present','web');"
      "INSERT INTO attendance VALUES('a2','e2','2026-02-01','2026-02-01T04:00:00Z',NULL,0,"
      "'r','Asia/Colombo',0,0,'Present','web');"
      "INSERT INTO attendance VALUES('a3','e2','2026-02-02','2026-02-02T01:00:00Z',NULL,0,"
      "'r','Asia/Colombo',0,0,'Present','web');"
      "INSERT INTO payroll VALUES('p1','2026-01','Draft',1,1,0,0,1,'x');"
      "INSERT INTO payroll VALUES('p2','2026-02','Draft',1,1,0,0,1,'x');");
  actAs("Administrator");
  auto data = ok("snapshot");
  auto ids = [&](const char* list) {
    std::vector<std::string> out;
    for (auto& row : data[list]) out.push_back(row["id"]);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(ids("employees"), (V{"e3", "e2", "e1"}));  // archived still listed
  EXPECT_EQ(ids("leaves"), (V{"l2", "l1"}));           // pending first
  EXPECT_EQ(ids("attendance"), (V{"a3", "a2", "a1"}));
  EXPECT_EQ(ids("payroll"), (V{"p2", "p1"}));
  // The first row is a3, which belongs to e2. Name and department are not columns of attendance,
  // so they have to come from the employee.
  EXPECT_EQ(data["attendance"][0]["employeeName"], "Adam Last");
  EXPECT_EQ(data["attendance"][0]["department"], "Ops");
}

TEST_F(Snapshot, AuditHoldsThe200NewestEntries) {
  // One transaction around the loop saves a separate commit for each of the 250 inserts.
  db().exec("BEGIN");
  for (int i = 1; i <= 250; ++i) {
    db().prepare("INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES('a',?,'x','y')")
        .bindAll(std::to_string(i))
        .run();
  }
  db().exec("COMMIT");
  actAs("Auditor");
  auto audit = ok("snapshot")["audit"];
  ASSERT_EQ(audit.size(), 200u);
  // All entries carry the same createdAt, so only the id can tell which is newest. The newest 200
  // of 250 run from 250 down to 250 − 200 + 1 = 51.
  EXPECT_EQ(audit.front()["id"], 250);
  EXPECT_EQ(audit.back()["id"], 51);
}

TEST_F(Snapshot, TodayFollowsTheOrganizationZone) {
  actAs("Auditor");
  // Both results fit a zone five and a half hours ahead of UTC: 20:00Z is 01:30 on the next day,
  // while 18:29:59Z is 23:59:59, the last second of the same day.
  clock.set("2026-03-01T20:00:00Z");
  EXPECT_EQ(ok("snapshot")["today"], "2026-03-02");
  clock.set("2026-03-01T18:29:59Z");
  EXPECT_EQ(ok("snapshot")["today"], "2026-03-01");
}

TEST_F(Snapshot, IsPrimaryMarksOnlyTheOldestAdministrator) {
  // Oldest means added first, not lowest id: z-admin goes in before a-admin and must win although
  // it sorts after it. b-first is older than both but is no administrator.
  addUser("b-first", "HR Manager");
  addUser("z-admin", "Administrator");
  addUser("a-admin", "Administrator");
  // The session is built by hand because its user id has to match a row in the users table, with
  // no token and one hour to live.
  workspace().session = service::Session{
      Json{{"id", "a-admin"}, {"name", "A"}, {"email", "a@example.com"}, {"role", "Administrator"}},
      std::nullopt, clock.now() + std::chrono::hours(1)};
  auto data = ok("snapshot");
  EXPECT_EQ(data["user"]["isPrimary"], false);
  ASSERT_EQ(data["users"].size(), 3u);
  EXPECT_EQ(data["users"][0],
            Json::parse(R"({"email":"b-first@example.com","id":"b-first","isPrimary":false,
                            "name":"Name b-first","role":"HR Manager"})"));
  EXPECT_EQ(data["users"][1]["isPrimary"], true);
  EXPECT_EQ(data["users"][2]["isPrimary"], false);

  // With no administrator left in the table, nobody is primary. The session's own role stays
  // Administrator, the role that is shown the users list.
  db().exec("UPDATE users SET role='Auditor'");
  workspace().session->user["role"] = "Administrator";
  data = ok("snapshot");
  for (auto& user : data["users"]) EXPECT_EQ(user["isPrimary"], false);
}

TEST_F(Snapshot, StoreValuesAreTheStoredTexts) {
  // One value is valid JSON and one is not. Both must come back as plain strings: parsing them
  // would turn "[1,2]" into an array and fail on the other.
  db().exec("INSERT INTO workspace_store VALUES('b','not json {','x'),('a','[1,2]','x')");
  actAs("Attendance Officer");
  auto store = ok("snapshot")["store"];
  EXPECT_EQ(store, Json::parse(R"({"a":"[1,2]","b":"not json {"})"));
}

TEST_F(Snapshot, ExpiredOrMissingSessionGivesNoData) {
  EXPECT_EQ(fails("snapshot"), "Your session has expired. Please sign in again.");
  actAs("Administrator");
  // Eight hours later the session no longer counts, and the answer is the same error as with no
  // session at all, not a snapshot with empty lists.
  clock.advance(std::chrono::hours(8));
  EXPECT_EQ(fails("snapshot"), "Your session has expired. Please sign in again.");
}

// The streaming writer must agree with a plain DOM serialization of the same rows.
TEST(RowWriter, MatchesADomSerializationOnAwkwardRows) {
  TempDir dir;
  auto db = service::db::Connection::openReadWrite(dir.path() / "rows.db");
  // The columns have no declared type, so SQLite keeps each value in the storage class it was
  // bound with. Their names are out of alphabetical order and one holds a quote, so member order
  // and the escaping of names are tested as well.
  db.exec("CREATE TABLE t(zeta, alpha, \"quote\"\"d\", mid)");
  // The seed is fixed and the engine's sequence is laid down by the C++ standard, so every run
  // builds the same rows and a failure can be repeated.
  std::mt19937 random(42);
  // After the plain and escaped texts come valid sequences of two, three and four bytes, then the
  // ways UTF-8 can be broken: a lone lead byte, an overlong form, a surrogate, a value above
  // U+10FFFF, a sequence cut off by the end of the text, and bytes that UTF-8 never uses.
  std::vector<std::string> texts = {"plain",
                                    "",
                                    "with \"quotes\" and \\ backslash",
                                    "tab\tnew\nline\r\x01\x1f\x7f",
                                    "caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80",
                                    "bad \xC3 byte",
                                    "\xE0\x80 overlong",
                                    "\xED\xA0\x80 surrogate",
                                    "\xF4\x90\x80\x80 too big",
                                    "trail \xE2\x82",
                                    "\xFF\xFE"};
  // Plain runs of every length around the writer's eight-byte steps, each ending in a byte
  // that needs care, then a short plain tail.
  for (const char* special : {"\"", "\\", "\n", "\x1f", "\xC3\xA9", "\xFF", "\x7f"}) {
    // A run of 7 puts the special byte last in an eight-byte step, a run of 8 puts it first in the
    // next. The tail is run % 9 long, so after a run of 0 or 9 the text ends right on the special
    // character.
    for (std::size_t run : {0, 1, 6, 7, 8, 9, 15, 16, 17, 24, 31}) {
      texts.push_back(std::string(run, 'a') + special + std::string(run % 9, 'b'));
    }
  }
  // Five full steps of eight bytes with nothing to escape.
  texts.push_back(std::string(40, 'p'));
  // Negative zero, whole numbers, very large and very small magnitudes, and a third, which has no
  // exact binary form: the writer must choose the same digits and notation as the DOM.
  const std::vector<double> reals = {0.0,  -0.0,       1.5,       1e15, 1e16,
                                     1e-7, 123456.789, -2.5e-300, 3.0,  1.0 / 3.0};
  db.exec("BEGIN");
  auto insert = db.prepare("INSERT INTO t VALUES(?,?,?,?)");
  for (int i = 0; i < 3000; ++i) {
    for (int column = 1; column <= 4; ++column) {
      switch (random() % 5) {
        case 0:
          // The engine yields 0 to 4294967295, so subtracting 2147483648 covers the signed 32-bit
          // range. The cast comes first so that the subtraction is signed and can go below zero.
          insert.bind(column, static_cast<std::int64_t>(random()) - std::int64_t{1} * 2147483648);
          break;
        case 1:
          insert.bind(column, reals[random() % reals.size()]);
          break;
        case 2:
          insert.bind(column, texts[random() % texts.size()]);
          break;
        case 3:
          insert.bind(column, nullptr);
          break;
        default:
          // SQLITE_STATIC tells SQLite not to copy the bytes, which is allowed because a string
          // literal outlives the statement.
          sqlite3_bind_blob(insert.handle(), column, "\x01\x02", 2, SQLITE_STATIC);
      }
    }
    insert.run();
    // SQLite refuses new bindings on a statement that has been stepped until it is reset. Old
    // bindings survive a reset, but the inner loop replaces all four every time.
    insert.reset();
  }
  db.exec("COMMIT");

  // This query and the one below read the same unchanged table in the same way, so both sides meet
  // the rows in the same order.
  auto stmt = db.prepare("SELECT * FROM t");
  service::RowLayout layout(stmt);
  std::string streamed;
  service::JsonWriter writer(streamed);
  writer.rows(stmt, layout);

  auto again = db.prepare("SELECT * FROM t");
  Json dom = Json::array();
  while (again.step()) {
    Json row = Json::object();
    for (int c = 0; c < again.columnCount(); ++c) {
      Json value;
      switch (again.columnType(c)) {
        case SQLITE_INTEGER:
          value = again.getInt(c);
          break;
        case SQLITE_FLOAT:
          value = again.getDouble(c);
          break;
        case SQLITE_TEXT:
          value = again.getText(c);
          break;
        // NULL and blobs both become null, and the streaming writer has to do the same.
        default:
          value = nullptr;
      }
      row[again.columnName(c)] = value;
    }
    dom.push_back(row);
  }
  // The replace handler turns invalid UTF-8 into U+FFFD. With the default handler, dump would
  // throw on the broken texts.
  EXPECT_EQ(streamed, dom.dump(-1, ' ', false, Json::error_handler_t::replace));
  // These are the bytes of U+FFFD, which none of the inserted texts contains. Finding them proves
  // that broken text really reached the writer and was replaced.
  EXPECT_NE(streamed.find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace nuvelo::testing
