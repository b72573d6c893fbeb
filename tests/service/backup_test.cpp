// `backup`: the dialog, the checks before it, and the verified copy behind it.
#include <gtest/gtest.h>

#include "service/backup_files.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

// Drives the `backup` request from permission check to finished copy, feeding the save dialog
// scripted answers instead of a user's choice. Tests that reach the dialog sign in, queue an
// answer and then send the request. They judge the outcome by the reply, the files on disk and the
// audit rows of the live database. Refused or failed backups must leave the destination, the live
// file and the audit count as they were.
constexpr const char* kInsideLive = "Choose a backup location outside the live database";

class Backup : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // The folder must exist before a test names a destination in it, because a missing folder is
    // itself a failure case below.
    fs::create_directories(out);
  }

  fs::path live() { return workspace().path; }
  // The count comes back as text, so callers compare it with "0" or with an earlier reading.
  std::string backupAudits() {
    return scalar("SELECT COUNT(*) FROM audit_logs WHERE action='Backup created'");
  }

  fs::path out = dir.path() / "out";
};

TEST_F(Backup, NeedsTheBackupPermissionBeforeAnyDialog) {
  EXPECT_EQ(fails("backup"), "Your session has expired. Please sign in again.");
  actAs("HR Manager");
  EXPECT_EQ(fails("backup"), "Your role does not have permission for this action");
  // Both refusals must come before the dialog opens, so no request was recorded.
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Backup, CancelledWritesNothingAndNoAuditEntry) {
  actAs("Administrator");
  auto before = filesIn(dir.path());
  // A null answer stands for a dialog closed without a choice.
  dialogs.setAnswers(Json::array({nullptr}));
  EXPECT_EQ(ok("backup"), Json({{"saved", false}}));
  EXPECT_EQ(filesIn(dir.path()), before);
  EXPECT_EQ(backupAudits(), "0");

  auto dialogsShown = dialogs.shown();
  // Stops the test here if no dialog was shown, since reading element 0 would then be out of
  // range.
  ASSERT_EQ(dialogsShown.size(), 1u);
  const auto& shown = dialogsShown[0];
  EXPECT_EQ(shown.kind, "save");
  EXPECT_EQ(shown.request.title, "Back up workspace");
  // The stamp is the test clock in UTC: 09:00:00 on 2 March becomes 2026-03-02-090000.
  EXPECT_EQ(shown.request.proposedName, "Nuvelo-Human-Resource-backup-2026-03-02-090000.db");
  EXPECT_EQ(shown.request.filterName, "SQLite backup");
  EXPECT_EQ(shown.request.extensions, std::vector<std::string>{"db"});
}

TEST_F(Backup, CopyOpensCleanlyAndOnlyTheLiveDatabaseRecordsIt) {
  actAs("Administrator", "Dana Admin");
  // A marker row proves that data reaches the copy, not just the schema.
  db().exec("INSERT INTO workspace_store VALUES('k','v','2026-03-02 09:00:00')");
  auto target = out / "copy.db";
  dialogs.setAnswers(Json::array({target.string()}));
  EXPECT_EQ(ok("backup"), Json({{"saved", true}}));

  // One self-contained file: no pending file, no -wal/-shm beside it.
  EXPECT_EQ(filesIn(out), std::set<std::string>{"copy.db"});
  EXPECT_EQ(scalarIn(target, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(scalarIn(target, "PRAGMA user_version"), "1");
  // SQLite's integrity_check does not report broken foreign keys, so they are counted separately.
  EXPECT_EQ(scalarIn(target, "SELECT COUNT(*) FROM pragma_foreign_key_check"), "0");
  // The inner ORDER BY fixes the order of the joined names; a missing table would shorten the
  // list.
  EXPECT_EQ(scalarIn(target,
                     "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                     "type='table' AND name IN ('settings','users','shifts','employees',"
                     "'attendance','leaves','payroll','payroll_items','audit_logs',"
                     "'schema_migrations') ORDER BY name)"),
            "attendance,audit_logs,employees,leaves,payroll,payroll_items,schema_migrations,"
            "settings,shifts,users");
  EXPECT_EQ(scalarIn(target, "SELECT data FROM workspace_store WHERE key='k'"), "v");

  // The copy must not contain the entry about its own creation, while the live database must.
  EXPECT_EQ(scalarIn(target, "SELECT COUNT(*) FROM audit_logs WHERE action='Backup created'"), "0");
  EXPECT_EQ(scalar("SELECT action||'|'||detail||'|'||actor||'|'||createdAt FROM audit_logs "
                   "WHERE action='Backup created'"),
            "Backup created|Verified SQLite snapshot|Dana Admin|2026-03-02T09:00:00.000Z");
}

TEST_F(Backup, ReplacesAnExistingDestinationOnlyWithAValidatedCopy) {
  actAs("Administrator");
  auto target = out / "copy.db";
  // This text is no SQLite database, so reading user_version 1 afterwards proves the file was
  // replaced.
  writeBytes(target, "previous contents");
  dialogs.setAnswers(Json::array({target.string()}));
  ok("backup");
  EXPECT_EQ(scalarIn(target, "PRAGMA user_version"), "1");

  // A live database that fails validation (a dangling reference) is never copied into place.
  writeBytes(target, "previous contents");
  // With enforcement on, SQLite would refuse a leave for the unknown employee 'nobody'.
  db().exec("PRAGMA foreign_keys=OFF");
  db().exec(
      "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) "
      "VALUES('l1','nobody','Annual','2026-03-02','2026-03-02','x',1,'Pending')");
  db().exec("PRAGMA foreign_keys=ON");
  dialogs.setAnswers(Json::array({target.string()}));
  // Read here rather than assumed to be "0", because the first backup in this test was already
  // recorded.
  auto audits = backupAudits();
  EXPECT_EQ(fails("backup"), "The backup has broken record references");
  EXPECT_EQ(readBytes(target), "previous contents");
  EXPECT_EQ(filesIn(out), std::set<std::string>{"copy.db"});
  EXPECT_EQ(backupAudits(), audits);
}

TEST_F(Backup, RefusesEveryNameOfTheLiveDatabase) {
  actAs("Administrator");
  fs::create_symlink(live(), out / "link.db");
  // A hard link has a path of its own that resolves to itself, so comparing resolved paths cannot
  // reveal it.
  fs::create_hard_link(live(), out / "hard.db");
  // The link leads back to the parent folder, so out/folder/<live name> reaches the live file.
  fs::create_directory_symlink(dir.path(), out / "folder");
  const std::vector<fs::path> names = {
      live(),
      out / "link.db",
      out / "hard.db",
      out / "folder" / live().filename(),
      dir.path() / "out" / ".." / live().filename(),
      fs::path(live().string() + "-wal"),
  };
  auto liveBytes = readBytes(live());
  auto audits = backupAudits();
  for (const auto& name : names) {
    dialogs.setAnswers(Json::array({name.string()}));
    EXPECT_EQ(fails("backup"), kInsideLive) << name;
  }
  EXPECT_EQ(readBytes(live()), liveBytes);
  EXPECT_EQ(backupAudits(), audits);
  // No pending file was left beside any destination.
  for (const auto& folder : {dir.path(), out}) {
    // filesIn does not descend into subfolders, so both folders are listed.
    for (const auto& name : filesIn(folder)) EXPECT_EQ(name.find(".pending"), std::string::npos);
  }
}

TEST_F(Backup, AFolderThatDoesNotExistFailsAsADatabaseError) {
  actAs("Administrator");
  dialogs.setAnswers(Json::array({(out / "missing" / "copy.db").string()}));
  EXPECT_EQ(fails("backup"), "The local database operation could not be completed");
  // An empty listing also shows that the "missing" folder was not created on the way.
  EXPECT_TRUE(filesIn(out).empty());
  EXPECT_EQ(backupAudits(), "0");
}

}  // namespace
}  // namespace nuvelo::testing
