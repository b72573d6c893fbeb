// A full disk (SQLITE_FULL from the k-th write on, for every k until the operation runs clean)
// during a backup, a restore and the daily copy. Whatever k, the live database holds exactly its
// content from before (or the complete new content, when the operation succeeded), passes the
// integrity check, and no destination is left half-written: a backup file or daily copy is
// either absent, untouched, or a complete, valid copy; no pending file remains.
#include <gtest/gtest.h>

#include <string>

#include "reliability/full_disk_vfs.h"
#include "reliability/logical_dump.h"
#include "service/backup_copy.h"
#include "service/backup_files.h"
#include "service/fixture.h"
#include "service/startup.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

class FullDisk : public ServiceTest {
 protected:
  void SetUp() override {
    FullDiskVfs::install();  // before the host opens its connection
    // Small pages keep each copy quick while it still takes more than one step (128 pages).
    withSmallPages(dir.path() / service::kWorkspaceFile);
    ServiceTest::SetUp();
    fs::create_directories(files);
    db().exec(
        "INSERT INTO users VALUES('user-Administrator','Live Admin','live@example.com',"
        "'Administrator','x');"
        "INSERT INTO workspace_store VALUES('big', hex(zeroblob(80000)), '2026-03-02 09:00:00')");
    actAs("Administrator");
  }

  // Starts the database file at `path` with 1 KiB pages (opening it later keeps them).
  static void withSmallPages(const fs::path& path) {
    auto db = service::db::Connection::openReadWrite(path);
    db.exec("PRAGMA page_size=1024; PRAGMA journal_mode=WAL;");
  }
  void TearDown() override { FullDiskVfs::disarm(); }

  std::string liveDump() { return logicalDump(workspace().path); }
  std::string liveIntegrity() { return scalar("PRAGMA integrity_check"); }

  // Names in `folder` that are leftovers of an unfinished copy.
  static std::vector<std::string> pendingIn(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& name : filesIn(folder)) {
      if (name.find(".pending") != std::string::npos) out.push_back(name);
    }
    return out;
  }

  // Calls `method` with the dialog `answers`; a failure must be the generic database message.
  bool succeeds(const char* method, const Json& answers) {
    dialogs.setAnswers(answers);
    auto reply = call(method);
    if (!reply.value("ok", false)) {
      EXPECT_EQ(reply.value("error", ""), kDatabaseFailed);
    }
    return reply.value("ok", false);
  }

  // Runs `attempt` with the disk filling up at each write in turn; `check(k, failed)` judges
  // the state after each attempt. Returns the number of writes of the clean run.
  template <class Attempt, class Check>
  long eachWriteFails(Attempt attempt, Check check) {
    for (long k = 1;; ++k) {
      FullDiskVfs::armAfter(k);
      bool succeeded = attempt();
      long writes = FullDiskVfs::writesSinceArmed();
      FullDiskVfs::disarm();
      if (writes < k) {
        EXPECT_TRUE(succeeded) << "the run without a full disk failed";
        check(k, false);
        EXPECT_GT(k, 3) << "the operation wrote almost nothing";
        return k - 1;
      }
      check(k, !succeeded);
      if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return k;
    }
  }

  fs::path files = dir.path() / "files";
};

TEST_F(FullDisk, BackupLeavesNoHalfWrittenFile) {
  const auto destination = files / "copy.db";
  writeBytes(destination, "an older file the user chose to replace");
  const std::string before = liveDump();
  const std::string oldBytes = readBytes(destination);

  auto backup = [&] { return succeeds("backup", Json::array({destination.string()})); };
  long writes = eachWriteFails(backup, [&](long k, bool failed) {
    ASSERT_EQ(liveIntegrity(), "ok") << k;
    EXPECT_EQ(pendingIn(files), std::vector<std::string>{}) << k;
    const bool replaced = readBytes(destination) != oldBytes;
    if (replaced) {
      // Only a complete copy of the live content may take the old file's place.
      EXPECT_NO_THROW(service::validateBackup(destination)) << k;
      EXPECT_EQ(dumpDifference(before, logicalDump(destination)), "") << k;
    }
    if (failed) {
      // The copy may be in place when only the audit entry failed; the entry is then absent.
      EXPECT_EQ(dumpDifference(before, liveDump()), "") << k;
    } else {
      EXPECT_TRUE(replaced);
      EXPECT_EQ(scalar("SELECT action FROM audit_logs ORDER BY id DESC LIMIT 1"), "Backup created");
    }
    writeBytes(destination, oldBytes);
    db().exec("DELETE FROM audit_logs");
  });
  RecordProperty("writes", static_cast<int>(writes));
}

TEST_F(FullDisk, RestoreChangesTheLiveDatabaseCompletelyOrNotAtAll) {
  const auto source = files / "source.db";
  withSmallPages(source);
  makeWorkspaceFile(source, "restored",
                    "INSERT INTO workspace_store VALUES('other', hex(zeroblob(80000)), "
                    "'2026-03-01 09:00:00')");
  const std::string before = liveDump();
  const auto session = workspace().session;

  auto restore = [&] { return succeeds("restore", Json::array({source.string(), true})); };
  long writes = eachWriteFails(restore, [&](long k, bool failed) {
    ASSERT_EQ(liveIntegrity(), "ok") << k;
    EXPECT_EQ(pendingIn(dir.path()), std::vector<std::string>{}) << k;
    for (const auto& name : filesIn(dir.path())) {
      if (name.find(".before-restore-") == std::string::npos) continue;
      // A safety copy that exists is a whole copy of the live database before the restore,
      // with nothing of an unfinished copy (a journal) beside it.
      ASSERT_TRUE(name.ends_with(".db")) << "left behind at write " << k << ": " << name;
      EXPECT_EQ(dumpDifference(before, logicalDump(dir.path() / name)), "") << k;
      fs::remove(dir.path() / name);
    }
    if (failed) {
      EXPECT_EQ(dumpDifference(before, liveDump()), "") << k;
      EXPECT_TRUE(workspace().session.has_value()) << "signed out by a failed restore " << k;
    } else {
      EXPECT_EQ(scalar("SELECT group_concat(email) FROM users"), "restored@example.com");
      EXPECT_FALSE(workspace().session.has_value());
    }
  });
  RecordProperty("writes", static_cast<int>(writes));
}

TEST_F(FullDisk, DailyCopyIsWholeOrAbsent) {
  const auto folder = dir.path() / "backups";
  fs::remove_all(folder);  // start-up already took today's copy
  const auto tomorrow = clock.now() + std::chrono::hours(24);
  const auto name =
      "nuvelo-backup-" + date::format("%F", date::floor<date::days>(tomorrow)) + ".db";
  const std::string before = liveDump();

  long writes = eachWriteFails(
      [&] {
        service::takeDailyCopy(workspace(), dir.path(), tomorrow);  // never throws
        return fs::exists(folder / name) &&
               scalar("SELECT count(*) FROM audit_logs WHERE actor='System'") == "1";
      },
      [&](long k, bool failed) {
        ASSERT_EQ(liveIntegrity(), "ok") << k;
        EXPECT_EQ(pendingIn(folder), std::vector<std::string>{}) << k;
        if (fs::exists(folder / name)) {
          EXPECT_NO_THROW(service::validateBackup(folder / name)) << k;
          EXPECT_EQ(dumpDifference(before, logicalDump(folder / name)), "") << k;
        }
        if (failed) {
          EXPECT_EQ(dumpDifference(before, liveDump()), "") << k;
        }
        fs::remove_all(folder);
        db().exec("DELETE FROM audit_logs");
      });
  RecordProperty("writes", static_cast<int>(writes));
}

}  // namespace
}  // namespace nuvelo::testing
