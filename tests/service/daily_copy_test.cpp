// The daily copy taken when the program starts, and its retention.
#include <gtest/gtest.h>

#include "service/backup_files.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

class DailyCopy : public ServiceTest {
 protected:
  fs::path backups() { return dir.path() / "backups"; }
  std::string systemCopies() {
    return scalar(
        "SELECT COUNT(*) FROM audit_logs WHERE action='Backup created' AND actor='System' AND "
        "detail='Verified SQLite snapshot'");
  }
};

TEST_F(DailyCopy, NamedByTheUtcDateAndAValidBackup) {
  // 23:30 UTC is already the next day in the default time zone; the name follows UTC.
  clock.set("2026-03-04T23:30:00Z");
  reopen();
  auto copy = backups() / "nuvelo-backup-2026-03-04.db";
  EXPECT_EQ(filesIn(backups()),
            (std::set<std::string>{"nuvelo-backup-2026-03-02.db", "nuvelo-backup-2026-03-04.db"}));
  EXPECT_EQ(scalarIn(copy, "PRAGMA user_version"), "1");
  EXPECT_EQ(scalarIn(copy, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(scalar("SELECT createdAt FROM audit_logs WHERE actor='System' ORDER BY id DESC"),
            "2026-03-04T23:30:00.000Z");
}

TEST_F(DailyCopy, OncePerUtcDate) {
  auto copy = backups() / "nuvelo-backup-2026-03-02.db";
  auto first = readBytes(copy);
  clock.set("2026-03-02T23:59:59Z");
  reopen();
  EXPECT_EQ(filesIn(backups()).size(), 1u);
  EXPECT_EQ(readBytes(copy), first);
  EXPECT_EQ(systemCopies(), "0");
}

TEST_F(DailyCopy, KeepsTheSevenNewestAndNeverTouchesOtherFiles) {
  // Besides unrelated files, files a user named like daily copies: before the program's in name
  // order, after them, or a date that does not exist.
  const std::set<std::string> others = {
      "nuvelo-backup-notes.txt",         "my-backup.db",
      "nuvelo-backup-2026-01-01.db.bak", "nuvelo-backup-2026-01-01-before-payroll.db",
      "nuvelo-backup-archive.db",        "nuvelo-backup-2026-02-30.db",
      "nuvelo-backup-+2026-01-02.db"};
  for (const auto& name : others) writeBytes(backups() / name, "keep me");
  // A folder and a link named exactly like daily copies are not the program's either.
  fs::create_directories(backups() / "nuvelo-backup-2026-01-03.db");
  writeBytes(dir.path() / "notes.db", "keep me");
  fs::create_symlink(dir.path() / "notes.db", backups() / "nuvelo-backup-2026-01-04.db");
  for (int day = 3; day <= 11; ++day) {
    clock.set(date::format("%F", date::sys_days{date::year{2026} / 3 / day}) + "T10:00:00Z");
    reopen();
  }
  auto expected = others;
  expected.insert({"nuvelo-backup-2026-01-03.db", "nuvelo-backup-2026-01-04.db"});
  for (int day = 5; day <= 11; ++day) {
    expected.insert(
        date::format("nuvelo-backup-%F.db", date::sys_days{date::year{2026} / 3 / day}));
  }
  EXPECT_EQ(filesIn(backups()), expected);
  for (const auto& name : others) EXPECT_EQ(readBytes(backups() / name), "keep me");
  EXPECT_EQ(readBytes(dir.path() / "notes.db"), "keep me");
  EXPECT_EQ(systemCopies(), "9");
}

TEST_F(DailyCopy, FailuresDoNotStopTheStart) {
  // No way to make the folder: no copy, no retention, and the workspace opens as usual.
  host.reset();
  fs::remove_all(backups());
  writeBytes(backups(), "a file where the folder should be");
  clock.set("2026-03-05T10:00:00Z");
  ASSERT_NO_THROW(reopen());
  EXPECT_EQ(ok("boot")["initialized"], false);
  EXPECT_EQ(systemCopies(), "0");

  // A copy that fails validation leaves no file behind and is not recorded.
  host.reset();
  fs::remove(backups());
  {
    auto ws = service::openWorkspace(dir.path() / "nuvelo-human-resource.db", false);
    ws->db.exec("UPDATE settings SET value='[]'");
  }
  ASSERT_NO_THROW(reopen());
  EXPECT_TRUE(filesIn(backups()).empty());
  EXPECT_EQ(systemCopies(), "0");
}

}  // namespace
}  // namespace nuvelo::testing
