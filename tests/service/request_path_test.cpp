// The request path: per-window rules, payload shape, method names, the error mapping, the
// kiosk reduction and the poisoned lock.
#include <gtest/gtest.h>

#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

class RequestPath : public ServiceTest {};

TEST_F(RequestPath, BootOnANewWorkspace) {
  EXPECT_EQ(call("boot"),
            Json::parse(R"({"ok":true,"data":{"initialized":false,"version":"1.0.0"}})"));
  db().exec("INSERT INTO users VALUES('u','A','a@b.co','Administrator','x')");
  EXPECT_EQ(ok("boot")["initialized"], true);
}

TEST_F(RequestPath, EnvelopeTextHasOkFirst) {
  EXPECT_EQ(host->request("boot", Json::object(), "main"),
            R"({"ok":true,"data":{"initialized":false,"version":"1.0.0"}})");
  EXPECT_EQ(host->request("nope", Json::object(), "main"),
            R"({"ok":false,"error":"Unsupported action"})");
}

// The envelope takes its prefix over blank room in front of a result, or goes in front of it.
TEST(Envelope, PrefixOverLeadingRoomOrInFront) {
  const std::string room(18, ' ');  // the length of {"ok":true,"data":
  struct Case {
    std::string data, envelope;
  };
  const std::vector<Case> cases = {
      {room + R"({"a":1})", R"({"ok":true,"data":{"a":1}})"},
      {room + "   []", R"({"ok":true,"data":   []})"},
      {R"({"a":1})", R"({"ok":true,"data":{"a":1}})"},
      {std::string(17, ' ') + "1", R"({"ok":true,"data":)" + std::string(17, ' ') + "1}"},
  };
  for (const auto& c : cases) EXPECT_EQ(okEnvelope(std::string(c.data)), c.envelope) << c.data;
}

// A large reply written into the memory of an earlier one is the same text: nothing of the
// earlier content, and the envelope written over the room the snapshot leaves for it.
TEST_F(RequestPath, RepliesWrittenIntoRecycledMemoryAreUnchanged) {
  actAs("Administrator");
  db().exec("INSERT INTO workspace_store VALUES('expenses','[1,2,3]','x')");
  const std::string first = host->request("snapshot", Json::object(), "main");
  ASSERT_EQ(first.rfind(R"({"ok":true,"data":{"attendance":[])", 0), 0u) << first;
  for (std::size_t size : {std::size_t{16}, first.size() * 3, first.size()}) {
    host->recycleReply(std::string(size, '}'));
    EXPECT_EQ(host->request("snapshot", Json::object(), "main"), first) << size;
  }
  host->recycleReply(std::string(first.size() * 2, 'x'));
  auto kiosk = call("snapshot", Json::object(), "kiosk");
  EXPECT_EQ(kiosk["ok"], true);
  EXPECT_FALSE(kiosk["data"].contains("users"));
}

// While a large reply is written, the caller is told the text so far: each time a beginning of
// the final reply (its envelope's front still blank) that ends after a list element, at least
// the progress step apart. The kiosk's reply, cut down once written, tells nothing.
TEST_F(RequestPath, LargeRepliesTellHowTheyGrow) {
  actAs("Administrator");
  db().exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<12000) "
      "INSERT INTO employees SELECT 'fill-'||i,'FILL-'||i,'F','L','f'||i||'@x.co','','D',"
      "'T','L','Full-time','Active','2020-01-01',0,NULL,'2020-01-01T00:00:00.000Z' FROM n");
  std::vector<std::string> told;
  const ReplyProgress progress = [&](std::string_view written) { told.emplace_back(written); };
  const std::string reply = host->request("snapshot", Json::object(), "main", progress);
  ASSERT_GT(reply.size(), 2 * kReplyProgressBytes);
  ASSERT_GE(told.size(), 2u);
  const std::string front(std::string_view(R"({"ok":true,"data":)").size(), ' ');
  std::size_t last = 0;
  for (const auto& text : told) {
    EXPECT_EQ(text.substr(0, front.size()), front);
    EXPECT_EQ(text.substr(front.size()), reply.substr(front.size(), text.size() - front.size()));
    EXPECT_EQ(text.back(), '}');
    EXPECT_TRUE(reply[text.size()] == ',' || reply[text.size()] == ']') << text.size();
    EXPECT_GE(text.size() - last, kReplyProgressBytes);
    last = text.size();
  }
  told.clear();
  EXPECT_EQ(Json::parse(host->request("snapshot", Json::object(), "kiosk", progress))["ok"], true);
  EXPECT_TRUE(told.empty());
}

TEST_F(RequestPath, PerWindowRulesAndPayloadShape) {
  struct Case {
    std::string label, method;
    Json payload;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"evil", "boot", Json::object(), "Untrusted request window"},
      {"Main", "boot", Json::object(), "Untrusted request window"},
      {"kiosk", "checkForUpdates", Json::object(), "Use the main workspace window"},
      {"splashscreen", "restartApp", Json::object(), "Use the main workspace window"},
      {"kiosk", "window", {{"action", "open_kiosk"}}, "Use the main workspace window"},
      {"kiosk",
       "window",
       {{"action", "enter_workspace"}},
       "Operation not permitted from this window"},
      {"kiosk",
       "window",
       {{"action", "close_splashscreen"}},
       "Operation not permitted from this window"},
      {"main", "login", Json::array(), "Request payload must be an object"},
      {"main", "login", nullptr, "Request payload must be an object"},
      {"main", "login", 5, "Request payload must be an object"},
      {"main", "Login", Json::object(), "Unsupported action"},
      {"main", "BOOT", Json::object(), "Unsupported action"},
      {"main", "", Json::object(), "Unsupported action"},
      {"main", "snapshot", Json::object(), "Your session has expired. Please sign in again."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fails(c.method, c.payload, c.label), c.error) << c.label << " " << c.method;
  }
  // Allowed combinations pass the window rules.
  for (const char* label : {"main", "kiosk", "splashscreen"}) {
    EXPECT_EQ(windowRefusal("boot", Json::object(), label), "");
  }
  EXPECT_EQ(windowRefusal("window", {{"action", "enter_workspace"}}, "splashscreen"), "");
  EXPECT_EQ(windowRefusal("window", {{"action", "close"}}, "kiosk"), "");
  EXPECT_EQ(windowRefusal("checkForUpdates", Json::object(), "main"), "");
}

TEST_F(RequestPath, KioskGetsTheSnapshotWithoutPayAuditUsersTokenOrStore) {
  actAs("Administrator");
  workspace().session->token = "wvqxij_xpt_secret";
  db().exec(
      "INSERT INTO employees VALUES('e','C','A','B','a@b.c','1','D','T','L','Full-time',"
      "'Active','2026-01-01',5000,NULL,'2026-01-01T00:00:00.000Z')");
  ok("saveStore", {{"key", "employee_profiles"}, {"data", R"({"e":{"nationalId":"901234567V"}})"}});
  auto main = ok("snapshot");
  ASSERT_TRUE(main.contains("sessionToken"));
  EXPECT_EQ(main["employees"][0]["salary"], 5000);
  EXPECT_TRUE(main["store"].contains("employee_profiles"));

  auto kiosk = ok("snapshot", Json::object(), "kiosk");
  for (const char* gone : {"sessionToken", "payroll", "audit", "users"}) {
    EXPECT_FALSE(kiosk.contains(gone)) << gone;
  }
  ASSERT_EQ(kiosk["employees"].size(), 1u);
  EXPECT_FALSE(kiosk["employees"][0].contains("salary"));
  EXPECT_EQ(kiosk["employees"][0]["code"], "C");
  EXPECT_TRUE(kiosk.contains("settings"));
  // The kiosk screens read nothing of the workspace store: profiles with national ids stay home.
  EXPECT_EQ(kiosk["store"], Json::object());
}

TEST_F(RequestPath, DatabaseErrorsNeverShowSqliteText) {
  actAs("Administrator");
  // A settings row that is fine but a broken schema underneath makes the query fail.
  db().exec("DROP TABLE shifts");
  EXPECT_EQ(fails("snapshot"), "The local database operation could not be completed");
}

}  // namespace
}  // namespace nuvelo::testing
