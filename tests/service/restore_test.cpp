// `restore`: validation before the question, the safety copy, the copy into the live
// connection and the signed-out state afterwards.
#include <gtest/gtest.h>

#include "service/restore_fixture.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

// Each test queues the answers the dialogs will give, in the order they open: a path (or null to
// cancel) for the file dialog, then true or false for the warning. The helpers read the places
// where a restore leaves its marks: the live user rows, the safety copies beside the live file and
// the dialogs shown.
class Restore : public RestoreFixture {
 protected:
  // Joins the addresses of all user rows, so comparing it with one address also proves that no
  // other user is left.
  std::string liveUsers() { return scalar("SELECT group_concat(email) FROM users"); }
  std::vector<std::string> safetyCopies() {
    std::vector<std::string> out;
    for (const auto& name : filesIn(dir.path())) {
      if (name.starts_with("nuvelo-human-resource.before-restore-")) out.push_back(name);
    }
    return out;
  }
  // The kinds in the order shown. A list of only "open" means the refusal came before the
  // question, "open" and "confirm" that it came after.
  std::vector<std::string> kindsShown() {
    std::vector<std::string> out;
    for (const auto& shown : dialogs.shown()) out.push_back(shown.kind);
    return out;
  }
};

TEST_F(Restore, ShowsTheSourceDialogAndTheWarningWithTheirTexts) {
  auto source = files / "good.db";
  makeWorkspaceFile(source, "restored");
  // The false declines the warning. That is not an error: the request succeeds and reports that
  // nothing was saved.
  dialogs.setAnswers(Json::array({source.string(), false}));
  EXPECT_EQ(ok("restore"), Json({{"saved", false}}));

  auto shown = dialogs.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, "open");
  EXPECT_EQ(shown[0].request.title, "Restore workspace");
  EXPECT_EQ(shown[0].request.filterName, "SQLite backup");
  EXPECT_EQ(shown[0].request.extensions, std::vector<std::string>{"db"});
  EXPECT_EQ(shown[1].kind, "confirm");
  EXPECT_EQ(shown[1].request.title, "Restore this workspace?");
  EXPECT_EQ(shown[1].message,
            "Replace the current workspace with this backup? A safety backup will be kept. You "
            "will need the credentials from the restored backup.");
}

TEST_F(Restore, CancelOrNoChangesNothingAndKeepsTheSession) {
  auto source = files / "good.db";
  makeWorkspaceFile(source, "restored");
  // The two ways to back out. A null closes the file dialog, so no second answer is queued for it;
  // a false is given to the warning after a usable file was chosen.
  for (const Json& answers : {Json::array({nullptr}), Json::array({source.string(), false})}) {
    dialogs.setAnswers(answers);
    EXPECT_EQ(ok("restore"), Json({{"saved", false}})) << answers;
    EXPECT_EQ(liveUsers(), "live@example.com");
    EXPECT_TRUE(safetyCopies().empty());
    // A snapshot needs a session, so its success shows that the user is still signed in.
    ok("snapshot");
  }
}

TEST_F(Restore, ReplacesTheWorkspaceAndSignsEverybodyOut) {
  auto source = files / "good.db";
  makeWorkspaceFile(source, "restored");
  // Planted so that the check for an empty throttle further down can only pass if the restore
  // clears it.
  workspace().throttle["someone@example.com"] = {3, clock.now()};
  dialogs.setAnswers(Json::array({source.string(), true}));
  EXPECT_EQ(ok("restore"), Json({{"saved", true}}));

  EXPECT_EQ(liveUsers(), "restored@example.com");
  EXPECT_EQ(fails("snapshot"), "Your session has expired. Please sign in again.");
  EXPECT_TRUE(workspace().throttle.empty());
  // The restored trail is the backup's own: the restore adds nothing to it.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM audit_logs"), "0");

  auto copies = safetyCopies();
  ASSERT_EQ(copies.size(), 1u);
  // The name is the fixed text plus 36 characters between the last hyphen and the extension. Only
  // the length is checked, as that part differs from run to run.
  EXPECT_EQ(copies[0].size(), std::string("nuvelo-human-resource.before-restore-.db").size() + 36);
  EXPECT_EQ(scalarIn(dir.path() / copies[0], "SELECT group_concat(email) FROM users"),
            "live@example.com");
  // Reading the chosen file left nothing beside it.
  EXPECT_EQ(filesIn(files), std::set<std::string>{"good.db"});
}

TEST_F(Restore, RoundTripsABackupMadeByTheService) {
  auto copy = files / "copy.db";
  dialogs.setAnswers(Json::array({copy.string()}));
  ok("backup");
  // One row goes and one is added after the backup, so the restore has to bring back the first and
  // drop the second.
  db().exec("DELETE FROM users");
  db().exec("INSERT INTO workspace_store VALUES('after','x','2026-03-02 09:00:00')");

  dialogs.setAnswers(Json::array({copy.string(), true}));
  ok("restore");
  EXPECT_EQ(liveUsers(), "live@example.com");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM workspace_store"), "0");
  // The copy replaces the whole content under an open connection, so the journal mode and the
  // structure of the live file are checked as well.
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
}

TEST_F(Restore, ABackupWithoutTheLaterTablesStillLeavesAWorkingWorkspace) {
  auto source = files / "old.db";
  makeWorkspaceFile(source, "restored",
                    "DROP TABLE workspace_store; DROP TABLE persistent_sessions; "
                    "DROP TABLE user_auth_meta;");
  dialogs.setAnswers(Json::array({source.string(), true}));
  ok("restore");
  // The restore ended the session, so a new one is needed before the snapshot.
  actAs("Administrator");
  ok("snapshot");
  // The query would fail if the table were still absent, so a count of 0 shows that it exists
  // again, empty.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM persistent_sessions"), "0");
}

TEST_F(Restore, TheLiveDatabaseItselfIsRefusedAfterTheQuestion) {
  // The live file is a valid workspace and gets as far as the question. The refusal follows the
  // yes, but comes before a safety copy is made.
  dialogs.setAnswers(Json::array({workspace().path.string(), true}));
  EXPECT_EQ(fails("restore"), "Choose a separate backup file");
  EXPECT_EQ(kindsShown(), (std::vector<std::string>{"open", "confirm"}));
  EXPECT_EQ(liveUsers(), "live@example.com");
  EXPECT_TRUE(safetyCopies().empty());
  ok("snapshot");
}

TEST_F(Restore, UnusableFilesAreRefusedBeforeTheQuestion) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string error;
  };
  auto workspaceWith = [](std::string edit) {
    // The edit is captured by value because the returned function runs later, in the loop, when
    // the parameter no longer exists.
    return [edit](const fs::path& path) { makeWorkspaceFile(path, "restored", edit); };
  };
  const std::vector<Case> cases = {
      {"version 0",
       [](const fs::path& path) { makeWorkspaceFile(path, "restored", "PRAGMA user_version=0"); },
       kNotABackup},
      {"version 2", workspaceWith("PRAGMA user_version=2"), kNotABackup},
      {"broken references",
       workspaceWith("INSERT INTO attendance VALUES('a','ghost','2026-03-01','x',NULL,0,'r',"
                     "'UTC',0,0,'Late','Manual')"),
       "The backup has broken record references"},
      {"settings that do not normalize",
       workspaceWith(R"(UPDATE settings SET value='{"currency":"lkr"}')"), "Invalid currency code"},
      {"settings that are not an object", workspaceWith("UPDATE settings SET value='[]'"),
       "Invalid settings"},
      {"no settings row", workspaceWith("DELETE FROM settings"), kDatabaseFailed},
      {"a missing table", workspaceWith("DROP TABLE payroll_items"), kDatabaseFailed},
      {"random bytes", [](const fs::path& path) { writeBytes(path, std::string(8192, '\x5a')); },
       kDatabaseFailed},
      {"truncated",
       [](const fs::path& path) {
         // Half of a valid file still begins with a proper SQLite header, unlike the random bytes
         // above, so the damage lies further in.
         makeWorkspaceFile(path, "restored");
         fs::resize_file(path, fs::file_size(path) / 2);
       },
       kDatabaseFailed},
      {"missing file", [](const fs::path&) {}, kDatabaseFailed},
  };
  auto liveBytes = readBytes(workspace().path);
  for (const auto& c : cases) {
    auto source = files / (c.name + ".db");
    c.make(source);
    dialogs.clearShown();
    // A yes is queued although the question should not come up: a file wrongly let through would
    // then really be restored, and the checks after the loop would show it.
    dialogs.setAnswers(Json::array({source.string(), true}));
    EXPECT_EQ(fails("restore"), c.error) << c.name;
    EXPECT_EQ(kindsShown(), std::vector<std::string>{"open"}) << c.name;
  }
  // In WAL mode a commit can sit in the -wal file and leave these bytes as they were, so the user
  // rows are compared too.
  EXPECT_EQ(readBytes(workspace().path), liveBytes);
  EXPECT_EQ(liveUsers(), "live@example.com");
  EXPECT_TRUE(safetyCopies().empty());
  ok("snapshot");
}

TEST_F(Restore, NeedsTheBackupPermissionBeforeAnyDialog) {
  actAs("Auditor");
  EXPECT_EQ(fails("restore"), "Your role does not have permission for this action");
  EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
}  // namespace nuvelo::testing
