// User administration: creating, editing and deleting accounts with the protection of the
// primary administrator, and changing one's own password.
#include <gtest/gtest.h>

#include "service/account_helpers.h"

namespace nuvelo::testing {
namespace {

using std::chrono::hours;

const char* kNoPermission = "Your role does not have permission for this action";

// Works with three stored accounts whose ids stay in the fixture: the primary administrator, a
// second administrator and a clerk without user permissions. A test picks who acts with
// actAsAccount, sends requests, then reads tables and audit log directly.
class Users : public AccountTest {
 protected:
  // The order of the accounts matters: the oldest administrator is the primary one, so Pia has to
  // be added before Sam. Swapping them would turn the protection tests round.
  void SetUp() override {
    AccountTest::SetUp();
    primary = addAccount("Pia Primary", "pia@example.com", "Administrator");
    second = addAccount("Sam Second", "sam@example.com", "Administrator");
    clerk = addAccount("Cal Clerk", "cal@example.com", "Attendance Officer");
  }

  // Leaves out the password, which means "keep the present one"; tests that change it add the
  // field themselves.
  Json edit(const std::string& id, const std::string& name, const std::string& email,
            const std::string& role) {
    return {{"id", id}, {"name", name}, {"email", email}, {"role", role}};
  }

  // Gives "ok" or the error text, so a test can compare either outcome with one string.
  std::string loginError(const std::string& email, const std::string& password) {
    auto envelope = call("login", {{"email", email}, {"password", password}});
    return envelope.value("ok", true) ? "ok" : envelope.value("error", std::string());
  }

  std::string primary, second, clerk;
};

TEST_F(Users, CreateUserAddsAnAccountThatCanSignIn) {
  actAsAccount(primary);
  // The padding and capitals are deliberate: name and email must be stored trimmed and the email
  // in lower case, while the sign-in at the end uses the password exactly as given here.
  auto data = ok("createUser", {{"name", " Ola Auditor "},
                                {"email", "Ola@Example.com "},
                                {"password", " pw "},
                                {"role", "Auditor"}});
  // Three accounts come from SetUp and the list runs from oldest to newest, so the new one is at
  // index 3.
  ASSERT_EQ(data["users"].size(), 4u);
  const auto& created = data["users"][3];
  EXPECT_EQ(created["name"], "Ola Auditor");
  EXPECT_EQ(created["email"], "ola@example.com");
  EXPECT_EQ(created["role"], "Auditor");
  EXPECT_EQ(created["isPrimary"], false);
  EXPECT_FALSE(created.contains("passwordHash"));
  auto id = created["id"].get<std::string>();
  // The form of a random (version 4) UUID: the third group starts with 4 and the fourth with 8, 9,
  // a or b.
  EXPECT_TRUE(std::regex_match(
      id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
  EXPECT_TRUE(std::regex_match(passwordHashOf(id), productHashPattern()));
  // Creating an account writes no row here, so a missing row has to be a normal state for the code
  // that reads this table.
  EXPECT_EQ(count("user_auth_meta"), "0");
  EXPECT_EQ(lastAudit(), "User created|Ola Auditor \u00b7 Auditor|Pia Primary");
  EXPECT_EQ(loginError("ola@example.com", " pw "), "ok");
}

TEST_F(Users, CreateUserRefusals) {
  Json valid = {
      {"name", "Ola"}, {"email", "ola@example.com"}, {"password", "pw"}, {"role", "Auditor"}};
  // Changes one field in a copy of the valid payload, so each case has a single thing wrong and
  // its error cannot come from another field.
  auto with = [&](const char* field, Json value) {
    Json payload = valid;
    payload[field] = value;
    return payload;
  };
  // The payload is valid, so only the role can be the reason for this refusal.
  actAsAccount(clerk);
  EXPECT_EQ(fails("createUser", valid), kNoPermission);
  actAsAccount(second);  // any administrator may create accounts
  struct Case {
    Json payload;
    std::string error;
  };
  const std::vector<Case> cases = {
      {with("name", ""), "name: enter 1\u2013120 characters"},
      {with("email", "ola"), "Enter a valid email address"},
      {with("password", nullptr), "Password is required"},
      {with("password", std::string(129, 'p')), "Password must contain 1\u2013128 characters"},
      {with("role", "administrator"), "role: invalid option"},
      {with("role", nullptr), "role: text is required"},
      {with("email", "SAM@example.com"), "A user with this email address already exists"},
  };
  for (const auto& c : cases) EXPECT_EQ(fails("createUser", c.payload), c.error) << c.payload;
  // Only the accounts from SetUp remain, and no refusal left an audit entry.
  EXPECT_EQ(count("users"), "3");
  EXPECT_EQ(count("audit_logs"), "0");
}

TEST_F(Users, PrimaryAdministratorProtection) {
  struct Case {
    std::string actor;
    std::string method;
    Json payload;
    std::string error;  // empty: passes
  };
  // The cases share one database and run in order, so the two that succeed stand at the end. Sam's
  // demotion to HR Manager must be the very last, because it takes away the permission that his
  // other cases rely on. Sam deleting himself gets the same answer as deleting the clerk: who may
  // delete is settled before whose account it is.
  const std::vector<Case> cases = {
      {second, "updateUser", edit(primary, "Pia", "pia@example.com", "Administrator"),
       "Only the primary workspace administrator can modify the primary account credentials"},
      {primary, "updateUser", edit(primary, "Pia", "pia@example.com", "HR Manager"),
       "The primary workspace administrator role cannot be changed"},
      {second,
       "deleteUser",
       {{"id", clerk}},
       "Access denied: Only the primary workspace administrator can delete users"},
      {second,
       "deleteUser",
       {{"id", second}},
       "Access denied: Only the primary workspace administrator can delete users"},
      {primary,
       "deleteUser",
       {{"id", primary}},
       "The primary workspace administrator account cannot be deleted"},
      {primary, "deleteUser", {{"id", "nobody"}}, "User account not found"},
      {primary, "updateUser", edit("nobody", "N", "n@example.com", "Auditor"),
       "User account not found"},
      {second, "updateUser", edit(clerk, "Cal", "PIA@example.com", "Auditor"),
       "Another user already has this email address"},
      {clerk, "updateUser", edit(clerk, "Cal", "cal@example.com", "Administrator"), kNoPermission},
      {clerk, "deleteUser", {{"id", second}}, kNoPermission},
      // A second administrator manages the other non-primary accounts, itself included.
      {second, "updateUser", edit(clerk, "Cal C", "CAL@example.com", "Auditor"), ""},
      {second, "updateUser", edit(second, "Sam", "sam@example.com", "HR Manager"), ""},
  };
  for (const auto& c : cases) {
    actAsAccount(c.actor);
    if (c.error.empty()) {
      ok(c.method, c.payload);
    } else {
      EXPECT_EQ(fails(c.method, c.payload), c.error) << c.actor << " " << c.payload;
    }
  }
  // Of all the edits aimed at the clerk only the accepted one shows, with its email in lower case.
  EXPECT_EQ(scalar("SELECT name||','||email||','||role FROM users WHERE id='" + clerk + "'"),
            "Cal C,cal@example.com,Auditor");
  EXPECT_EQ(scalar("SELECT role FROM users WHERE id='" + primary + "'"), "Administrator");
  EXPECT_EQ(count("users"), "3");
}

TEST_F(Users, EditingOneselfRefreshesTheSessionAtOnce) {
  actAsAccount(primary);
  // Set by hand, so that the reply can show whether the edit keeps the token when it rebuilds the
  // session.
  workspace().session->token = "wvqxij_xpt_kept";
  // One hour before the session would end, so the edit itself is still allowed.
  clock.advance(hours(7));
  auto data = ok("updateUser", edit(primary, "Pia P", "PIA.P@example.com", "Administrator"));
  // The reply to the edit already carries the new name and the lower-cased email, so the session's
  // user is refreshed before the snapshot is built.
  EXPECT_EQ(data["user"],
            Json::parse(R"({"email":"pia.p@example.com","id":")" + primary +
                        R"(","isPrimary":true,"name":"Pia P","role":"Administrator"})"));
  EXPECT_EQ(data["sessionToken"], "wvqxij_xpt_kept");
  // The last part is the actor, and it already has the new name: the audit entry is written with
  // the refreshed user.
  EXPECT_EQ(lastAudit(), "User updated|Pia P \u00b7 Administrator|Pia P");
  // The edit started a new 8-hour lifetime.
  clock.advance(hours(7));
  // It is now 14 hours since sign-in but only 7 since the edit. Without the renewal this call
  // would fail as expired.
  ok("snapshot");

  // Demoting oneself (a non-primary administrator) takes the permissions away at once.
  actAsAccount(second);
  data = ok("updateUser", edit(second, "Sam", "sam@example.com", "Auditor"));
  EXPECT_EQ(data["user"]["role"], "Auditor");
  // The same reply that confirms the demotion already hides the users list, which an Auditor may
  // not see.
  EXPECT_TRUE(data["users"].empty());
  // An empty payload would fail every field check, so this message also shows that permission is
  // checked first.
  EXPECT_EQ(fails("createUser", Json::object()), kNoPermission);
}

TEST_F(Users, UpdatePasswordOnlyWhenOneIsGiven) {
  actAsAccount(primary);
  auto before = passwordHashOf(clerk);
  // Blank, empty, null and non-text passwords all mean "leave it alone"; the rest of the edit
  // still goes through without an error.
  for (Json password : {Json("   "), Json(""), Json(nullptr), Json(1234)}) {
    auto payload = edit(clerk, "Cal", "cal@example.com", "Auditor");
    payload["password"] = password;
    ok("updateUser", payload);
    EXPECT_EQ(passwordHashOf(clerk), before) << password;
  }
  // A text that is not blank counts as a real password, so its length is checked and the edit is
  // refused instead of ignored.
  auto tooLong = edit(clerk, "Cal", "cal@example.com", "Auditor");
  tooLong["password"] = std::string(129, 'p');
  EXPECT_EQ(fails("updateUser", tooLong), "Password must contain 1\u2013128 characters");

  // Starts the flag at 0, so that the 1 expected below can only come from the update.
  sql("INSERT INTO user_auth_meta VALUES('" + clerk + "',0)");
  auto change = edit(clerk, "Cal", "cal@example.com", "Auditor");
  change["password"] = "x";  // the 6-character minimum is for changing one's own password
  ok("updateUser", change);
  EXPECT_TRUE(std::regex_match(passwordHashOf(clerk), productHashPattern()));
  EXPECT_EQ(scalar("SELECT passwordSet FROM user_auth_meta WHERE userId='" + clerk + "'"), "1");
  EXPECT_EQ(loginError("cal@example.com", "x"), "ok");
}

TEST_F(Users, DeleteUserClearsReviewerLinksAndRememberedSignIns) {
  // Both leaves name Sam as reviewer. That foreign key blocks the deletion of his row, so
  // deleteUser has to clear the links first.
  sql("INSERT INTO employees VALUES('e','C1','A','B','a@b.co','1','D','T','L','Full-time',"
      "'Active','2026-01-01',5000,NULL,'2026-01-01T00:00:00.000Z');"
      "INSERT INTO leaves VALUES('l1','e','Annual','2026-02-02','2026-02-03','r',2,'Approved','ok',"
      "'" +
      second +
      "');"
      "INSERT INTO leaves VALUES('l2','e','Annual','2026-02-09','2026-02-09','r',1,'Rejected','no',"
      "'" +
      second +
      "');"
      "INSERT INTO user_auth_meta VALUES('" +
      second + "',1);");
  // A real sign-in, made while the account still exists, gives a token that is tried again once
  // the account is gone.
  auto token = call("login", {{"email", "sam@example.com"},
                              {"password", "pass-word"}})["data"]["sessionToken"]
                   .get<std::string>();
  ASSERT_EQ(lastAudit(), "Signed in|Local password authentication|Sam Second");

  actAsAccount(primary);
  // The spaces around the id must be trimmed, or the account would not be found.
  auto data = ok("deleteUser", {{"id", " " + second + " "}});
  EXPECT_EQ(data["users"].size(), 2u);
  // Name and role of the deleted account are in the entry, so they have to be read before the row
  // is removed.
  EXPECT_EQ(lastAudit(), "User deleted|Sam Second \u00b7 Administrator|Pia Primary");
  // Only the link is cleared and the decisions stay. IFNULL is needed because joining a null makes
  // the whole text null, and group_concat would skip that row.
  EXPECT_EQ(scalar("SELECT group_concat(status||':'||IFNULL(reviewer,'null')) FROM leaves"),
            "Approved:null,Rejected:null");
  EXPECT_EQ(count("user_auth_meta"), "0");
  EXPECT_EQ(count("persistent_sessions"), "0");
  EXPECT_EQ(count("audit_logs", "actor='Sam Second'"), "1");  // the trail keeps the old actor
  // The token must be useless after the deletion, even though its lifetime has not run out.
  EXPECT_EQ(fails("resumeSession", {{"token", token}}), "Session not found");
}

TEST_F(Users, ChangeOwnPassword) {
  // The stored password has spaces at both ends, which lets the cases below tell an exact
  // comparison from a trimmed one.
  db().prepare("UPDATE users SET passwordHash=? WHERE id=?")
      .bindAll(cheapHash(" old pw "), clerk)
      .run();
  actAsAccount(clerk);  // no permission needed
  struct Case {
    Json payload;
    std::string error;
  };
  // The new password is checked first: the second case has no current password either, yet hears
  // about the new one. Five and 129 characters lie just outside the limits. Null and blank count
  // as not given, while "old pw" without its spaces is a wrong password.
  const std::vector<Case> cases = {
      {{{"newPassword", "abcde"}, {"currentPassword", " old pw "}},
       "newPassword: enter 6\u2013128 characters"},
      {{{"newPassword", std::string(129, 'n')}}, "newPassword: enter 6\u2013128 characters"},
      {{{"newPassword", "abcdef"}}, "Current password is required"},
      {{{"newPassword", "abcdef"}, {"currentPassword", nullptr}}, "Current password is required"},
      {{{"newPassword", "abcdef"}, {"currentPassword", "   "}}, "Current password is required"},
      {{{"newPassword", "abcdef"}, {"currentPassword", "old pw"}}, "Current password is incorrect"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fails("changeOwnPassword", c.payload), c.error) << c.payload;

  // The current password is checked as it was typed; the new one is stored trimmed.
  workspace().session->token = "wvqxij_xpt_kept";
  auto data =
      ok("changeOwnPassword", {{"currentPassword", " old pw "}, {"newPassword", " new pw 1 "}});
  EXPECT_EQ(data["sessionToken"], "wvqxij_xpt_kept");
  EXPECT_TRUE(std::regex_match(passwordHashOf(clerk), productHashPattern()));
  // There was no row for the clerk before, so changing the password must insert one as well as
  // update an existing one.
  EXPECT_EQ(scalar("SELECT passwordSet FROM user_auth_meta WHERE userId='" + clerk + "'"), "1");
  EXPECT_EQ(lastAudit(), "Offline password updated|cal@example.com|Cal Clerk");
  // Signs in without the outer spaces, which shows that the trimmed form was hashed.
  EXPECT_EQ(loginError("cal@example.com", "new pw 1"), "ok");
}

TEST_F(Users, ChangeOwnPasswordWithoutAPasswordOfOnesOwn) {
  sql("UPDATE users SET passwordHash='not a hash' WHERE id='" + clerk + "'");
  actAsAccount(clerk);
  // A stored hash that cannot be read gets its own message, so the user is not told that the
  // password typed was wrong.
  EXPECT_EQ(fails("changeOwnPassword", {{"newPassword", "abcdef"}, {"currentPassword", "x"}}),
            "Invalid stored credentials");
  // A hash whose parameters are beyond what verification accepts cannot be checked either.
  sql("UPDATE users SET passwordHash='$argon2id$v=19$m=4194304,t=1,p=1$c2FsdHNhbHQ$"
      "RKN+Q2PGipcaOsnnvxyNU0Te2KhBiq3P' WHERE id='" +
      clerk + "'");
  // The m parameter counts KiB, so 4194304 would ask for 4 GiB of memory for a single check.
  EXPECT_EQ(fails("changeOwnPassword", {{"newPassword", "abcdef"}, {"currentPassword", "x"}}),
            "Invalid stored credentials");

  // An account that never set a password is not asked for one.
  sql("INSERT INTO user_auth_meta VALUES('" + clerk + "',0)");
  // The stored hash is still the unusable one. This call passes only because a passwordSet of 0
  // skips the comparison altogether.
  ok("changeOwnPassword", {{"newPassword", "abcdef"}});
  EXPECT_EQ(scalar("SELECT passwordSet FROM user_auth_meta WHERE userId='" + clerk + "'"), "1");
  // The first change set the flag, so from now on the current password is asked for like anyone
  // else's.
  EXPECT_EQ(fails("changeOwnPassword", {{"newPassword", "ghijkl"}}),
            "Current password is required");
}

}  // namespace
}  // namespace nuvelo::testing
