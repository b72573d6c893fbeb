// Hostile files offered to `restore` and `pickTextFile`, made by the tests themselves: damaged
// and foreign databases, a copy taken with its write-ahead log beside it, files of no use at all,
// a 50 MB file and text that is not what it claims. Each is refused with its exact message (and
// the live workspace left exactly as it was, the offered file untouched) or, when it is usable,
// restored or decoded as specified.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "domain/text.h"
#include "reliability/logical_dump.h"
#include "reliability/workspace_state.h"
#include "service/restore_fixture.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBrokenReferences = "The backup has broken record references";

class HostileFiles : public RestoreFixture {
 protected:
  // A valid backup at `path` whose store holds `rows` entries (to give it several b-tree pages).
  static void goodBackup(const fs::path& path, int rows = 1) {
    makeWorkspaceFile(path, "restored",
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" +
                          std::to_string(rows) +
                          ") INSERT INTO workspace_store SELECT 'k'||i, hex(randomblob(200)), "
                          "'2026-03-01 00:00:00' FROM n");
  }

  // Offers `file` to restore (answering Yes) and returns the reply. A refusal must leave the
  // live workspace, the session and the offered file exactly as they were.
  Json offer(const fs::path& file, const std::string& what) {
    const std::string live = logicalDump(workspace().path);
    const std::string bytes = readBytes(file);
    const auto session = workspace().session;
    dialogs.setAnswers(Json::array({file.string(), true}));
    Json reply = call("restore");
    if (!reply.value("ok", false)) {
      EXPECT_EQ(dumpDifference(live, logicalDump(workspace().path)), "") << what;
      EXPECT_TRUE(workspace().session.has_value()) << what;
    }
    EXPECT_TRUE(readBytes(file) == bytes) << what << ": the offered file was changed";
    EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok") << what;
    return reply;
  }

  // The error of a restore that must be refused (a restore that went through is undone).
  std::string refusal(const fs::path& file, const std::string& what) {
    const WorkspaceState live(*host, dir.path() / "before-offer.db");
    Json reply = offer(file, what);
    EXPECT_FALSE(reply.value("ok", true)) << what << " was restored";
    if (reply.value("ok", false)) live.restore(*host);
    fs::remove(dir.path() / "before-offer.db");
    return reply.value("error", "");
  }
};

// Changes the byte at `offset` of the file at `path` by xor with `mask`.
void flip(const fs::path& path, std::size_t offset, unsigned char mask) {
  std::string bytes = readBytes(path);
  bytes.at(offset) = static_cast<char>(bytes[offset] ^ mask);
  writeBytes(path, bytes);
}

std::size_t pageSize(const fs::path& path) {
  return std::stoul(scalarIn(path, "PRAGMA page_size"));
}

TEST_F(HostileFiles, DamagedAndForeignDatabasesAreRefusedWithTheirMessage) {
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> damage;  // applied to a good backup
    std::string error;
  };
  auto truncateTo = [](std::function<std::size_t(const fs::path&)> size) {
    return [size](const fs::path& path) { fs::resize_file(path, size(path)); };
  };
  auto edit = [](std::string sql) {
    return [sql](const fs::path& path) {
      auto db = service::db::Connection::openReadWrite(path);
      db.exec(("PRAGMA foreign_keys=OFF;" + sql).c_str());
    };
  };
  // Page 2 onwards hold the b-tree pages of the tables; byte 0 of a page is its kind.
  auto pageKind = [](int page) {
    return [page](const fs::path& path) { flip(path, pageSize(path) * (page - 1), 0xFF); };
  };
  const std::vector<Case> cases = {
      // An empty file is an empty database: intact, but not at version 1.
      {"truncated to nothing", truncateTo([](auto&) { return 0; }), kNotABackup},
      {"truncated inside the header", truncateTo([](auto&) { return 60; }), kDatabaseFailed},
      {"truncated after the first page", truncateTo([](auto& p) { return pageSize(p); }),
       kDatabaseFailed},
      {"truncated in the middle", truncateTo([](auto& p) { return fs::file_size(p) / 2 + 10; }),
       kDatabaseFailed},
      // SQLite itself would read the missing byte as zero and find nothing wrong.
      {"last byte missing", truncateTo([](auto& p) { return fs::file_size(p) - 1; }), kNotABackup},
      {"header magic flipped", [](auto& p) { flip(p, 0, 0x01); }, kDatabaseFailed},
      {"page size flipped", [](auto& p) { flip(p, 16, 0x01); }, kDatabaseFailed},
      {"schema version field flipped", [](auto& p) { flip(p, 60 + 3, 0x02); }, kNotABackup},
      {"b-tree page kind flipped", pageKind(2), kNotABackup},
      {"b-tree page of the store flipped", pageKind(30), kNotABackup},
      {"user_version 0", edit("PRAGMA user_version=0"), kNotABackup},
      {"user_version 2", edit("PRAGMA user_version=2"), kNotABackup},
      {"broken references", edit("INSERT INTO payroll_items VALUES('i','no-run','no-one',1,0,0,1)"),
       kBrokenReferences},
      {"settings row that is not JSON", edit("UPDATE settings SET value='{\"company\":'"),
       "EOF while parsing a value at line 1 column 11"},
      {"not a database", [](auto& p) { writeBytes(p, "id,name\n1,Ann\n"); }, kDatabaseFailed},
  };
  for (const auto& c : cases) {
    auto file = files / (c.name + ".db");
    goodBackup(file, 300);
    c.damage(file);
    EXPECT_EQ(refusal(file, c.name), c.error) << c.name;
  }
  EXPECT_EQ(filesIn(dir.path()).count("files"), 1u);
  for (const auto& name : filesIn(dir.path())) {
    EXPECT_EQ(name.find("before-restore"), std::string::npos) << "safety copy for a refusal";
  }
}

TEST_F(HostileFiles, AFiftyMegabyteFileIsRefusedAndPickedWhole) {
  auto big = files / "big.db";
  writeBytes(big, std::string(50u << 20, 'x'));
  EXPECT_EQ(refusal(big, "50 MB of text"), kDatabaseFailed);

  dialogs.setAnswers(Json::array({big.string()}));
  // Compared as text: parsing 50 MB of JSON again would only slow the test down.
  const std::string expected = R"({"ok":true,"data":{"content":")" + std::string(50u << 20, 'x') +
                               R"(","filename":"big.db","picked":true}})";
  EXPECT_TRUE(host->request("pickTextFile", Json::object(), "main") == expected);
}

// Every header byte in turn: whatever the damage, the file is refused with one of the messages
// for unusable files, or it is still a usable backup and the restore leaves a sound workspace.
TEST_F(HostileFiles, EveryHeaderByteFlipped) {
  const auto good = files / "good.db";
  goodBackup(good, 50);
  const WorkspaceState live(*host, dir.path() / "live.db");
  int restored = 0;
  for (std::size_t offset = 0; offset < 100; ++offset) {
    auto file = files / "flipped.db";
    fs::copy_file(good, file, fs::copy_options::overwrite_existing);
    flip(file, offset, 0x10);
    Json reply = offer(file, "byte " + std::to_string(offset));
    if (reply.value("ok", false)) {
      ++restored;
      EXPECT_EQ(scalar("PRAGMA foreign_key_check"), "") << offset;
      EXPECT_EQ(scalar("SELECT count(*) FROM workspace_store"), "50") << offset;
      live.restore(*host);
    } else {
      const std::string error = reply.value("error", "");
      EXPECT_TRUE(error == kNotABackup || error == kDatabaseFailed) << offset << ": " << error;
    }
  }
  RecordProperty("restored", restored);
}

// A database copied while in use, with its write-ahead log beside it: the log's committed
// changes belong to the database, and reading it leaves both files as they were.
TEST_F(HostileFiles, ACopyWithItsWriteAheadLogRestoresWhatTheLogHolds) {
  auto origin = files / "origin.db";
  goodBackup(origin);
  auto writer = service::db::Connection::openReadWrite(origin);
  writer.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
  writer.exec("INSERT INTO workspace_store VALUES('only-in-log','x','2026-03-02 00:00:00')");
  auto copy = files / "copied.db";
  fs::copy_file(origin, copy);
  fs::copy_file(fs::path(origin.string() + "-wal"), fs::path(copy.string() + "-wal"));
  const std::string walBytes = readBytes(copy.string() + "-wal");
  ASSERT_GT(walBytes.size(), 0u);

  Json reply = offer(copy, "copy with its log");
  ASSERT_TRUE(reply.value("ok", false)) << reply;
  EXPECT_EQ(scalar("SELECT count(*) FROM workspace_store WHERE key='only-in-log'"), "1");
  // The log stays as it was (a -shm index may stay beside it: the log is not ours to settle).
  EXPECT_TRUE(readBytes(copy.string() + "-wal") == walBytes);
}

// A valid backup written with another page size than the live database's.
TEST_F(HostileFiles, ABackupWithAnotherPageSizeIsRestored) {
  auto other = files / "small-pages.db";
  {
    auto db = service::db::Connection::openReadWrite(other);
    db.exec(
        "PRAGMA page_size=1024; PRAGMA journal_mode=WAL;");  // the mode change writes the header
  }
  goodBackup(other, 20);
  ASSERT_EQ(pageSize(other), 1024u);
  Json reply = offer(other, "1 KiB pages");
  ASSERT_TRUE(reply.value("ok", false)) << reply;
  EXPECT_EQ(scalar("SELECT count(*) FROM workspace_store"), "20");
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  actAs("Administrator");
  ok("saveStore", {{"key", "after"}, {"data", "x"}});
  EXPECT_EQ(scalar("SELECT count(*) FROM workspace_store"), "21");
  EXPECT_EQ(scalar("PRAGMA integrity_check"), "ok");
}

// Random bytes of every kind as a text file: the content is always valid UTF-8, and text that
// already was valid UTF-8 comes back unchanged.
TEST_F(HostileFiles, PickedTextIsAlwaysValidUtf8) {
  std::mt19937 random(20260302);
  auto file = files / "import.csv";
  for (int round = 0; round < 400; ++round) {
    std::string bytes(random() % 64, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() % 256);
    if (round % 4 == 1) bytes.insert(0, "\xFF\xFE");  // UTF-16 LE, maybe odd-length
    if (round % 4 == 2) bytes.insert(0, "\xFE\xFF");  // UTF-16 BE
    writeBytes(file, bytes);
    dialogs.setAnswers(Json::array({file.string()}));
    auto envelope = call("pickTextFile");
    ASSERT_TRUE(envelope.value("ok", false)) << envelope;
    const auto& content = envelope["data"]["content"].get_ref<const std::string&>();
    EXPECT_TRUE(text::isValidUtf8(content)) << round;
    if (round % 4 == 0 || round % 4 == 3) {
      if (text::isValidUtf8(bytes)) {
        EXPECT_EQ(content, bytes) << round;
      }
    }
  }
}

}  // namespace
}  // namespace nuvelo::testing
