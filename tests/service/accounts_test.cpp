// Signing up, in and out, remembered sign-ins, the sign-in throttle and the session's lifetime,
// all through the host's request path.
#include <gtest/gtest.h>

#include <cstdio>

#include "service/account_helpers.h"
#include "service/db.h"
#include "service/passwords.h"

namespace nuvelo::testing {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The version digit must be 4 and the variant digit 8, 9, a or b, so this accepts only the layout
// of a random UUID in lower-case hex after the fixed prefix. Use regex_match with it, because a
// search would also accept longer text that merely contains a token.
const std::regex kToken(
    "wvqxij_xpt_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

// The blanks and capitals are deliberate. Name, email and company are expected back trimmed, with
// the email in lower case, while the password must keep its blanks. Tests copy this value and
// change single fields, so tidying it here would weaken several of them.
const Json kSignup = {{"name", "  Nadia Perera "},
                      {"email", " Nadia@Example.COM"},
                      {"company", " Lanka Tea Co "},
                      {"password", " s3cret "}};

// Wraps the login request for the tests below. The helpers go through the real request path, so
// each use can change the session, the throttle, the remembered rows and the audit log, and their
// order within a test matters.
class Accounts : public AccountTest {
 protected:
  // Takes the extra fields by value and writes the email and password last, so those two win over
  // anything in extra. It returns the whole envelope, and callers reach the snapshot through its
  // data member.
  Json login(const std::string& email, const std::string& password, Json extra = Json::object()) {
    extra["email"] = email;
    extra["password"] = password;
    return call("login", extra);
  }
  // Reduces a sign-in to one comparable string, "ok" or the error message. It is not a dry run: a
  // wrong password counts towards the throttle, and a success replaces the current session.
  std::string loginError(const std::string& email, const std::string& password) {
    auto envelope = login(email, password);
    return envelope.value("ok", true) ? "ok" : envelope.value("error", std::string());
  }
  // Asks for a snapshot and takes any refusal as having no session, so an expired session and a
  // missing one look the same here.
  bool hasSession() { return call("snapshot").value("ok", false); }
};

TEST_F(Accounts, SignupCreatesTheAdministratorTheOrganizationAndARememberedSession) {
  auto snapshot = ok("signup", kSignup);
  const auto& user = snapshot["user"];
  // The generated id is spliced into the expected JSON so that the whole object can be compared. A
  // member added to the user object would therefore fail this check too.
  EXPECT_EQ(user,
            Json::parse(R"({"email":"nadia@example.com","id":")" + user["id"].get<std::string>() +
                        R"(","isPrimary":true,"name":"Nadia Perera","role":"Administrator"})"));
  EXPECT_EQ(snapshot["settings"]["company"], "Lanka Tea Co");

  auto token = snapshot["sessionToken"].get<std::string>();
  // 47 is the 11-character prefix plus the 36 characters of a UUID.
  EXPECT_EQ(token.size(), 47u);
  EXPECT_TRUE(std::regex_match(token, kToken)) << token;

  auto id = user["id"].get<std::string>();
  EXPECT_TRUE(std::regex_match(passwordHashOf(id), productHashPattern()));
  EXPECT_EQ(scalar("SELECT passwordSet FROM user_auth_meta WHERE userId='" + id + "'"), "1");
  EXPECT_EQ(lastAudit(), "Workspace created|Lanka Tea Co|Nadia Perera");

  // The remembered row holds the token's digest, never the token.
  EXPECT_EQ(count("persistent_sessions"), "1");
  EXPECT_EQ(scalar("SELECT token FROM persistent_sessions"), sha256Hex(token));
  // The row expires exactly seven days after it was created. The two columns use different text
  // forms: the expiry has a numeric offset and no fraction, the creation time has milliseconds and
  // Z.
  EXPECT_EQ(scalar("SELECT userId||' '||remember||' '||expiresAt||' '||createdAt FROM "
                   "persistent_sessions"),
            id + " 1 2026-03-09T09:00:00+00:00 2026-03-02T09:00:00.000Z");

  // The password was kept as typed, blanks included.
  EXPECT_EQ(loginError("nadia@example.com", "s3cret"), "Email or password is incorrect");
  EXPECT_EQ(loginError("nadia@example.com", " s3cret "), "ok");
}

TEST_F(Accounts, SignupIsRefusedOnceAnAccountExistsAndChecksFieldsInOrder) {
  struct Case {
    Json payload;
    std::string error;
  };
  // Builds a sign-up that differs from the valid one in a single field. A null value removes the
  // field instead of sending null, so those cases test a missing member.
  auto with = [](const char* field, Json value) {
    Json payload = kSignup;
    if (value.is_null()) {
      payload.erase(field);
    } else {
      payload[field] = value;
    }
    return payload;
  };
  // Lengths sit one past the limit, 121 and 129 characters. A company of three blanks fails as
  // empty because it is trimmed first. A password that is missing or a number is reported as
  // required, while an empty string gets as far as the length check.
  const std::vector<Case> cases = {
      {with("name", nullptr), "name: text is required"},
      {with("name", std::string(121, 'n')), "name: enter 1\u2013120 characters"},
      {with("email", "nadia.example.com"), "Enter a valid email address"},
      {with("company", "   "), "company: enter 1\u2013120 characters"},
      {with("password", nullptr), "Password is required"},
      {with("password", 12345678), "Password is required"},
      {with("password", ""), "Password must contain 1\u2013128 characters"},
      {with("password", std::string(129, 'p')), "Password must contain 1\u2013128 characters"},
      {[&] {  // the first failing field is reported
         // Breaks two fields at once, the name by removal and the email by its form, so the
         // expected name error shows which of the two is checked first.
         auto payload = with("name", nullptr);
         payload["email"] = "bad";
         return payload;
       }(),
       "name: text is required"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails("signup", c.payload), c.error) << c.payload.dump();
  // None of the refused sign-ups may leave an account behind. A stray one would also turn the
  // later cases into the "already exists" refusal.
  EXPECT_EQ(count("users"), "0");

  // The existing account is an Auditor, which shows that any account closes sign-up, not only an
  // administrator's. The empty payload below gets the same message as the full one, so this check
  // comes before the field checks.
  addAccount("Ana", "ana@example.com", "Auditor");
  EXPECT_EQ(fails("signup", Json::object()), "An administrator already exists. Please sign in.");
  EXPECT_EQ(fails("signup", kSignup), "An administrator already exists. Please sign in.");
}

TEST_F(Accounts, NotRememberedSignInsHaveNoTokenAndNoRow) {
  Json payload = kSignup;
  payload["remember"] = false;
  EXPECT_TRUE(ok("signup", payload)["sessionToken"].is_null());
  EXPECT_EQ(count("persistent_sessions"), "0");

  addAccount("Ana", "ana@example.com", "HR Manager");
  // Only exactly false forgets; anything else remembers.
  for (Json remember : {Json(nullptr), Json(0), Json("false"), Json(true)}) {
    auto data = login("ana@example.com", "pass-word", {{"remember", remember}})["data"];
    EXPECT_TRUE(data["sessionToken"].is_string()) << remember;
  }
  // Each of the four sign-ins added a row of its own, so one account can hold several remembered
  // sign-ins at once. The sign-up above added none.
  EXPECT_EQ(count("persistent_sessions", "userId='id-ana@example.com'"), "4");

  auto data = login("ana@example.com", "pass-word", {{"remember", false}})["data"];
  EXPECT_TRUE(data["sessionToken"].is_null());
  EXPECT_EQ(count("persistent_sessions"), "4");

  // Signing out ends every remembered sign-in of the account, not only the current one.
  EXPECT_EQ(call("logout"), Json::parse(R"({"ok":true,"data":null})"));
  EXPECT_EQ(count("persistent_sessions"), "0");
}

TEST_F(Accounts, SignInsWhoseAuditEntryFailsLeaveThePreviousSession) {
  // The trigger aborts each insert into audit_logs, so an operation fails at its audit entry even
  // when its other writes have gone through. That exposes whether those writes and the session
  // change are undone together.
  db().exec(
      "CREATE TRIGGER refuse_audit BEFORE INSERT ON audit_logs BEGIN SELECT RAISE(ABORT,'no'); "
      "END");
  const char* failed = "The local database operation could not be completed";
  EXPECT_EQ(fails("signup", kSignup), failed);
  EXPECT_EQ(count("users"), "0");  // rolled back with its session
  EXPECT_EQ(count("persistent_sessions"), "0");
  EXPECT_EQ(scalar("SELECT value FROM settings").find("Lanka"), std::string::npos);
  EXPECT_FALSE(hasSession());

  addAccount("Ana", "ana@example.com", "Auditor");
  addAccount("Ben", "ben@example.com", "Auditor");
  // Sets the session directly instead of signing in, because with the trigger in place a sign-in
  // as Ben would fail as well.
  actAsAccount("id-ben@example.com");
  EXPECT_EQ(fails("login", {{"email", "ana@example.com"}, {"password", "pass-word"}}), failed);
  // The row is stored under the token's digest and expires a month after the test's clock, so the
  // resume below finds it valid and can fail only at the audit entry.
  db().prepare("INSERT INTO persistent_sessions VALUES(?,'id-ana@example.com',1,?,'x')")
      .bindAll(sha256Hex("ana-token"), "2026-04-01T00:00:00+00:00")
      .run();
  EXPECT_EQ(fails("resumeSession", {{"token", "ana-token"}}), failed);
  // Both failed attempts were for Ana with valid credentials. Seeing Ben here shows that the
  // session is not switched before the audit entry is stored.
  EXPECT_EQ(ok("snapshot")["user"]["name"], "Ben");
}

TEST_F(Accounts, LoginFindsTheAccountWhateverTheCaseAndBlanks) {
  auto id = addAccount("Ana Silva", "ana@example.com", "HR Manager");
  auto data = login(" ANA@Example.com ", "pass-word")["data"];
  EXPECT_EQ(data["user"],
            Json::parse(R"({"email":"ana@example.com","id":")" + id +
                        R"(","isPrimary":false,"name":"Ana Silva","role":"HR Manager"})"));
  EXPECT_EQ(lastAudit(), "Signed in|Local password authentication|Ana Silva");
  auto token = data["sessionToken"].get<std::string>();
  EXPECT_TRUE(std::regex_match(token, kToken));
  EXPECT_EQ(scalar("SELECT token FROM persistent_sessions"), sha256Hex(token));
}

TEST_F(Accounts, LoginFailuresAllLookAlikeAndKeepTheCurrentSession) {
  addAccount("Ana", "ana@example.com", "HR Manager");
  addAccount("Ben", "ben@example.com", "Auditor", " ");
  // Two accounts with hashes that cannot be verified, a one-byte blob and text that is not a PHC
  // string. They must give the ordinary wrong-password answer, not a database or hashing error.
  db().exec("INSERT INTO users VALUES('blob','Cy','cy@example.com','Auditor',X'00')");
  db().exec("INSERT INTO users VALUES('bad','Di','di@example.com','Auditor','not a hash')");
  actAsAccount("id-ana@example.com");

  struct Case {
    std::string email, password, error;
  };
  // Di's password equals the stored text exactly, so a plain comparison with the column would
  // wrongly let it in. Malformed emails and passwords of 0 or 129 characters get messages of their
  // own, as they say nothing about whether an account exists.
  const std::vector<Case> cases = {
      {"nobody@example.com", "pass-word", "Email or password is incorrect"},
      {"ana@example.com", "Pass-word", "Email or password is incorrect"},
      {"cy@example.com", "pass-word", "Email or password is incorrect"},
      {"di@example.com", "not a hash", "Email or password is incorrect"},
      {"ana@", "pass-word", "Enter a valid email address"},
      {"ana@example.com", "", "Password must contain 1\u2013128 characters"},
      {"ana@example.com", std::string(129, 'x'), "Password must contain 1\u2013128 characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(loginError(c.email, c.password), c.error) << c.email;
  EXPECT_EQ(fails("login", {{"email", "ana@example.com"}}), "Password is required");
  EXPECT_EQ(fails("login", {{"email", "ana@example.com"}, {"password", 5}}),
            "Password is required");
  EXPECT_EQ(ok("snapshot")["user"]["name"], "Ana");

  // A single blank is a valid password.
  EXPECT_EQ(loginError("ben@example.com", " "), "ok");
  EXPECT_EQ(ok("snapshot")["user"]["name"], "Ben");
}

TEST_F(Accounts, FiveFailuresLockTheAddressForFiveMinutesFromTheFifth) {
  addAccount("Ana", "ana@example.com", "HR Manager");
  for (int i = 0; i < 5; ++i) {
    // Alternates two spellings of the address. The five failures add up to a lock only if they are
    // counted under the trimmed, lower-case form.
    EXPECT_EQ(loginError(i % 2 ? "ANA@example.com " : "ana@example.com", "wrong"),
              "Email or password is incorrect");
    // The fifth failure falls at 2:00 and the loop ends at 2:30. A window measured from the first
    // failure would be over at 5:00, so the refusal expected at 6:30 shows that it runs from the
    // fifth.
    clock.advance(seconds(30));
  }
  // Locked: even the right password is refused, and refusals do not move the window.
  EXPECT_EQ(loginError(" Ana@Example.com", "pass-word"),
            "Too many attempts. Please try again in 5 minutes.");
  clock.advance(minutes(4));  // 4:30 after the fifth failure
  EXPECT_EQ(loginError("ana@example.com", "pass-word"),
            "Too many attempts. Please try again in 5 minutes.");
  // Other addresses are not affected.
  EXPECT_EQ(loginError("other@example.com", "x"), "Email or password is incorrect");

  clock.advance(seconds(30));  // exactly 5 minutes after the fifth failure
  EXPECT_EQ(loginError("ana@example.com", "pass-word"), "ok");
  // A success clears the entry: four more failures do not lock.
  for (int i = 0; i < 4; ++i) loginError("ana@example.com", "wrong");
  // Had the five earlier failures still counted, the four new ones would have kept the address
  // locked and this sign-in would be refused.
  EXPECT_EQ(loginError("ana@example.com", "pass-word"), "ok");
}

TEST_F(Accounts, FailuresSpacedOverFiveMinutesNeverLock) {
  addAccount("Ana", "ana@example.com", "HR Manager");
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(loginError("ana@example.com", "wrong"), "Email or password is incorrect") << i;
    clock.advance(minutes(5));
  }
  // Each failure comes exactly five minutes after the one before, when the old window is over, so
  // the count restarts at 1 instead of reaching 7. The entry is kept under the normalized address.
  EXPECT_EQ(workspace().throttle.at("ana@example.com").failures, 1);
  EXPECT_EQ(loginError("ana@example.com", "pass-word"), "ok");
}

TEST_F(Accounts, UnknownAddressesTakeAsLongAsWrongPasswordsForKnownOnes) {
  // A known account whose hash has the product's own cost, and addresses without an account or
  // with a hash that cannot be checked.
  service::testing::useCheapHashes(false);
  db().prepare("INSERT INTO users VALUES('kim','Kim','kim@example.com','HR Manager',?)")
      .bindAll(service::hashPassword("right"))
      .run();
  db().exec("INSERT INTO users VALUES('bad','Di','di@example.com','Auditor','not a hash')");

  // Measures with the real steady clock, because the fixture's clock moves only when a test
  // advances it.
  auto timeOf = [&](const std::string& email) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(loginError(email, "wrong"), "Email or password is incorrect") << email;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double known = 0, unknown = 0, unusable = 0;
  for (int round = 0; round < 3; ++round) {  // three failures each stay under the throttle
    known += timeOf("kim@example.com");
    // A new address each round, so no unknown address gathers more than one failure.
    unknown += timeOf("nobody-" + std::to_string(round) + "@example.com");
    unusable += timeOf("di@example.com");
  }
  std::printf(
      "failed sign-ins, 3 each: known %.3f s, unknown %.3f s (ratio %.2f), unusable hash "
      "%.3f s (ratio %.2f)\n",
      known, unknown, unknown / known, unusable, unusable / known);
  // Generous: without the dummy check an unknown address is a thousand times faster.
  EXPECT_GT(unknown / known, 0.3);
  // Only a lower bound is checked, and the ratio uses sums over three rounds, so that noise on a
  // busy machine does not fail the test.
  EXPECT_GT(unusable / known, 0.3);
}

TEST_F(Accounts, SessionLastsEightHoursAndActivityDoesNotExtendIt) {
  addAccount("Ana", "ana@example.com", "Administrator");
  auto token = login("ana@example.com", "pass-word")["data"]["sessionToken"].get<std::string>();
  clock.advance(hours(7));
  ok("snapshot");
  // Signed in at 09:00, the session still works at 16:59:59 and is refused at 17:00:00, so the end
  // itself is excluded. The snapshot taken at 16:00 did not move it.
  clock.advance(hours(1) - seconds(1));
  ok("snapshot");
  clock.advance(seconds(1));
  const char* expired = "Your session has expired. Please sign in again.";
  EXPECT_EQ(fails("snapshot"), expired);
  EXPECT_EQ(fails("changeOwnPassword", {{"newPassword", "abcdefg"}}), expired);
  // The empty payload would fail the field checks, so getting the expiry message shows that the
  // session is checked first.
  EXPECT_EQ(fails("createUser", Json::object()), expired);

  // Resuming gives a fresh 8-hour session with the same token and a week-long row.
  clock.advance(hours(1));
  // The token is sent with a blank and a line break around it and must be trimmed before it is
  // hashed. It is now 18:00 on 2 March, hence the row's new expiry at 18:00 on 9 March.
  auto data = ok("resumeSession", {{"token", " " + token + "\n"}});
  EXPECT_EQ(data["sessionToken"], token);
  EXPECT_EQ(data["user"]["email"], "ana@example.com");
  EXPECT_EQ(lastAudit(), "Session restored|Auto-detected previous login|Ana");
  EXPECT_EQ(scalar("SELECT expiresAt FROM persistent_sessions"), "2026-03-09T18:00:00+00:00");
  clock.advance(hours(8) - seconds(1));
  ok("snapshot");
}

TEST_F(Accounts, ResumeRefusals) {
  auto id = addAccount("Ana", "ana@example.com", "Auditor");
  auto insertRow = [&](const std::string& token, const std::string& userId,
                       const std::string& expiresAt) {
    db().prepare("INSERT INTO persistent_sessions VALUES(?,?,1,?,'2026-01-01T00:00:00.000Z')")
        .bindAll(sha256Hex(token), userId, expiresAt)
        .run();
  };
  insertRow("yesterday", id, "2026-03-01T09:00:00+00:00");
  // 14:30 at +05:30 is 09:00 UTC, the clock's current time. The row must count as expired at that
  // very instant, and the offset has to be applied to see it.
  insertRow("just-now", id, "2026-03-02T14:30:00+05:30");  // exactly now
  insertRow("garbled", id, "next week");
  insertRow("orphan", "id-gone", "2026-04-01T00:00:00.5+00:00");
  // A row written before tokens were hashed holds the token itself.
  db().prepare(
          "INSERT INTO persistent_sessions VALUES('legacy-clear',?,1,'2026-04-01T00:00:00Z','x')")
      .bindAll(id)
      .run();

  struct Case {
    Json token;
    std::string error;
  };
  // The presented token is hashed before the lookup. That is why the clear-text row is not found
  // by its own text, and why presenting a stored digest fails too: it is hashed a second time and
  // matches nothing.
  const std::vector<Case> cases = {
      {"yesterday", "Session expired"},
      {"just-now", "Session expired"},
      {"garbled", "Invalid session expiration"},
      {"orphan", "User account no longer exists"},
      {"legacy-clear", "Session not found"},
      {"unknown", "Session not found"},
      {sha256Hex("yesterday"), "Session not found"},
      {nullptr, "token: text is required"},
      {"  ", "token: enter 1\u2013255 characters"},
      {std::string(256, 't'), "token: enter 1\u2013255 characters"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fails("resumeSession", {{"token", c.token}}), c.error) << c.token;
  }
  EXPECT_FALSE(hasSession());
  // Expired rows stay as they were.
  EXPECT_EQ(scalar("SELECT expiresAt FROM persistent_sessions WHERE token='" +
                   sha256Hex("yesterday") + "'"),
            "2026-03-01T09:00:00+00:00");
  // Four rows from insertRow and the clear-text one: a refused resume deletes nothing.
  EXPECT_EQ(count("persistent_sessions"), "5");
}

TEST_F(Accounts, RememberedRowThatCannotBeWrittenGivesNoToken) {
  addAccount("Ana", "ana@example.com", "Auditor");
  service::db::faults::armAfter(3);  // the account lookup (prepare, step), then the remembered row
  auto data = login("ana@example.com", "pass-word");
  // Disarmed before the checks, since count also goes through the database.
  service::db::faults::disarm();
  // Losing the remembered row does not fail the sign-in, unlike losing the audit entry. The user
  // is signed in and simply gets no token to resume with.
  ASSERT_EQ(data["ok"], true) << data;
  EXPECT_TRUE(data["data"]["sessionToken"].is_null());
  EXPECT_EQ(count("persistent_sessions"), "0");
}

TEST_F(Accounts, LogoutEndsTheSessionAndForgetsTokens) {
  auto ana = addAccount("Ana", "ana@example.com", "Administrator");
  addAccount("Ben", "ben@example.com", "Auditor");
  // Ben signs in first and Ana twice after him, which leaves three rows and Ana's session. Ben's
  // later wrong password changes neither.
  auto benToken = login("ben@example.com", "pass-word")["data"]["sessionToken"].get<std::string>();
  login("ana@example.com", "pass-word");
  login("ana@example.com", "pass-word");
  loginError("ben@example.com", "wrong");
  ASSERT_EQ(count("persistent_sessions"), "3");

  // Without a session only the given token goes, and the entry is written as "System".
  workspace().session.reset();
  EXPECT_EQ(call("logout", {{"token", benToken}}), Json::parse(R"({"ok":true,"data":null})"));
  EXPECT_EQ(count("persistent_sessions", "userId='id-ben@example.com'"), "0");
  EXPECT_EQ(count("persistent_sessions", "userId='" + ana + "'"), "2");
  EXPECT_EQ(lastAudit(), "Signed out|Session ended|System");

  // With a session every remembered sign-in of its account goes, and the throttle is emptied.
  login("ana@example.com", "pass-word");
  // Puts a failure into the throttle just before the logout, so that finding it empty afterwards
  // means something.
  loginError("ben@example.com", "wrong");
  ASSERT_FALSE(workspace().throttle.empty());
  // The token is a number here. With a session the account decides which rows go, so the odd value
  // must not turn the logout into an error.
  EXPECT_EQ(call("logout", {{"token", 42}}), Json::parse(R"({"ok":true,"data":null})"));
  EXPECT_EQ(count("persistent_sessions"), "0");
  EXPECT_EQ(lastAudit(), "Signed out|Session ended|Ana");
  EXPECT_TRUE(workspace().throttle.empty());
  EXPECT_FALSE(hasSession());
}

TEST_F(Accounts, SnapshotFollowsTheRoleTable) {
  // One employee with a salary and one payroll run, so an absent salary or an empty payroll list
  // in a reply means it was withheld, not that there was no data. The sign-ins below supply the
  // audit entries.
  db().exec(
      "INSERT INTO employees VALUES('e','C1','A','B','a@b.co','1','D','T','L','Full-time',"
      "'Active','2026-01-01',5000,NULL,'2026-01-01T00:00:00.000Z');"
      "INSERT INTO payroll VALUES('p','2026-02','Draft',1,5000,0,0,5000,'x');");
  struct Case {
    std::string role;
    bool salary, payroll, audit, users;
  };
  // The last row shows that roles are matched by exact case: "administrator" gets none of the
  // administrator's data.
  const std::vector<Case> cases = {
      {"Administrator", true, true, true, true},
      {"HR Manager", false, false, false, false},
      {"Attendance Officer", false, false, false, false},
      {"Auditor", false, false, true, false},
      {"administrator", false, false, false, false},
  };
  auto email = [&](const Case& c) { return "user" + std::to_string(&c - cases.data()) + "@x.co"; };
  // All accounts exist before the first sign-in, so the administrator's user list already has its
  // full size.
  for (const auto& c : cases) addAccount(c.role, email(c), c.role);
  for (const auto& c : cases) {
    auto data = login(email(c), "pass-word")["data"];
    ASSERT_TRUE(data.is_object()) << c.role;
    EXPECT_EQ(data["employees"][0].contains("salary"), c.salary) << c.role;
    EXPECT_EQ(!data["payroll"].empty(), c.payroll) << c.role;
    EXPECT_EQ(!data["audit"].empty(), c.audit) << c.role;
    EXPECT_EQ(data["users"].size(), c.users ? cases.size() : 0u) << c.role;
    EXPECT_EQ(data["user"]["isPrimary"], c.role == "Administrator") << c.role;
  }
}

// Every object the service writes lists its members in ascending order of name.
void expectSortedKeys(const nlohmann::ordered_json& value, const std::string& path) {
  if (value.is_object()) {
    std::string previous;
    // The first member has no predecessor to compare with. Names are compared byte by byte, so
    // capitals sort before lower-case letters.
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) {
        EXPECT_LT(previous, key) << path;
      }
      previous = key;
      first = false;
      expectSortedKeys(member, path + "." + key);
    }
  } else if (value.is_array()) {
    for (const auto& element : value) expectSortedKeys(element, path + "[]");
  }
}

TEST_F(Accounts, ObjectsAreWrittenWithSortedMembers) {
  std::vector<std::string> replies;
  addAccount("Nadia", "nadia@example.com", "Administrator", " s3cret ");
  auto id = addAccount("Ana", "ana@example.com", "Auditor");
  // Uses host->request to get the reply as text, since the order of members is what matters here.
  // Nadia signs in before the last request because changing a user needs an administrator.
  replies.push_back(
      host->request("login", {{"email", "ana@example.com"}, {"password", "pass-word"}}, "main"));
  replies.push_back(host->request("boot", Json::object(), "main"));
  replies.push_back(host->request("logout", Json::object(), "main"));
  replies.push_back(
      host->request("login", {{"email", "nadia@example.com"}, {"password", " s3cret "}}, "main"));
  replies.push_back(host->request(
      "updateUser",
      {{"id", id}, {"name", "Ana S"}, {"email", "ana@example.com"}, {"role", "HR Manager"}},
      "main"));
  for (const auto& reply : replies) {
    // ordered_json keeps members in the order they were written. The default nlohmann::json sorts
    // them while parsing and would make this test pass whatever the service wrote.
    auto parsed = nlohmann::ordered_json::parse(reply);
    // The envelope itself is not sorted, as ok comes before data, so only the content of data is
    // checked for order. For the logout reply data is null and there is nothing to compare.
    EXPECT_EQ(parsed.begin().key(), "ok") << reply;
    if (parsed.contains("data")) expectSortedKeys(parsed["data"], "data");
    EXPECT_EQ(parsed["ok"], true) << reply;
  }
  auto snapshot = nlohmann::ordered_json::parse(replies.back())["data"];
  EXPECT_EQ(snapshot.size(), 13u);
  EXPECT_EQ(snapshot["users"].size(), 2u);
}

}  // namespace
}  // namespace nuvelo::testing
