// Every writer of the program (saveFile, export, backup) offered every name of a live database
// file in its save dialog: refused after the dialog and before anything is written, nothing
// audited, the database's content unchanged and the workspace still answering.
#include <gtest/gtest.h>

#include "reliability/logical_dump.h"
#include "service/backup_files.h"
#include "service/records.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOutside = "Choose a location outside the live database";

struct Writer {
  std::string method;
  Json payload;
  std::string refusal;
};

const std::vector<Writer> kWriters = {
    {"saveFile", {{"filename", "badge.png"}, {"bytes", {137, 80, 78, 71}}}, kOutside},
    {"export", {{"type", "employees"}}, kOutside},
    {"backup", Json::object(), "Choose a backup location outside the live database"},
};

struct Destination {
  std::string name;
  fs::path path;
};

fs::path withSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

class LiveDestinations : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    hire("Ann");
    actAs("Administrator");
    fs::create_directories(out);
  }

  // Every name under which `database` (a file in the data directory) can be reached, links made
  // in `out` as needed. Its journal does not exist while it is open in write-ahead-log mode.
  std::vector<Destination> namesOf(const fs::path& database) {
    const auto stem = database.filename().string();
    fs::create_symlink(database, out / (stem + ".link"));
    fs::create_symlink(out / (stem + ".link"), out / (stem + ".link2"));
    fs::create_symlink(fs::path("..") / stem, out / (stem + ".relative"));
    fs::create_symlink(withSuffix(database, "-journal"), out / (stem + ".journal-link"));
    fs::create_hard_link(database, out / (stem + ".hard"));
    if (!fs::exists(out / "folder")) fs::create_directory_symlink(dir.path(), out / "folder");
    return {
        {"the file itself", database},
        {"its write-ahead log", withSuffix(database, "-wal")},
        {"its shared memory", withSuffix(database, "-shm")},
        {"its journal, not there yet", withSuffix(database, "-journal")},
        {"a symbolic link", out / (stem + ".link")},
        {"a link to that link", out / (stem + ".link2")},
        {"a relative link", out / (stem + ".relative")},
        {"a link to the journal", out / (stem + ".journal-link")},
        {"a hard link", out / (stem + ".hard")},
        {"a linked folder", out / "folder" / stem},
        {"a detour through ..", out / ".." / stem},
    };
  }

  // Offers each destination to each writer and checks the refusal and what it left.
  void expectAllRefused(const std::vector<Destination>& destinations,
                        const std::vector<fs::path>& databases) {
    std::vector<std::string> before;
    for (const auto& database : databases) before.push_back(logicalDump(database));
    for (const auto& destination : destinations) {
      for (const auto& writer : kWriters) {
        dialogs.clearShown();
        dialogs.setAnswers(Json::array({destination.path.string()}));
        EXPECT_EQ(fails(writer.method, writer.payload), writer.refusal)
            << writer.method << " to " << destination.name;
        EXPECT_EQ(dialogs.shown().size(), 1u) << writer.method << " to " << destination.name;
        for (std::size_t i = 0; i < databases.size(); ++i) {
          EXPECT_EQ(dumpDifference(before[i], logicalDump(databases[i])), "")
              << writer.method << " to " << destination.name << " changed " << databases[i];
        }
        EXPECT_TRUE(call("snapshot").value("ok", false))
            << writer.method << " to " << destination.name;
      }
    }
    for (const auto& database : databases) {
      EXPECT_FALSE(fs::exists(withSuffix(database, "-journal"))) << database;
    }
    for (const auto& folder : {dir.path(), out}) {
      for (const auto& name : filesIn(folder)) EXPECT_EQ(name.find(".pending"), std::string::npos);
    }
  }

  fs::path mainFile() { return dir.path() / "nuvelo-human-resource.db"; }
  fs::path out = dir.path() / "out";
};

TEST_F(LiveDestinations, EveryNameOfTheWorkspaceIsRefusedByEveryWriter) {
  auto destinations = namesOf(mainFile());
  // The sample workspace's file too while it is closed: the next demo would fail on a file
  // written in its place.
  destinations.push_back({"the closed sample workspace", dir.path() / "sample-workspace.db"});
  expectAllRefused(destinations, {mainFile()});
  EXPECT_FALSE(fs::exists(dir.path() / "sample-workspace.db"));
}

TEST_F(LiveDestinations, WhileTheSampleIsOpenBothItsFileAndTheRealOneAreLive) {
  ok("demo");
  const auto sample = dir.path() / "sample-workspace.db";
  ASSERT_EQ(workspace().path, sample);
  auto destinations = namesOf(sample);
  for (auto& real : namesOf(mainFile())) destinations.push_back(real);
  expectAllRefused(destinations, {sample, mainFile()});
}

TEST_F(LiveDestinations, ANameInOtherLetterCaseIsLiveOnlyWhereTheFileSystemIgnoresCase) {
  const auto upper = dir.path() / "NUVELO-HUMAN-RESOURCE.DB";
  const bool ignoresCase = fs::exists(upper);
  // Where the name is another file, export and backup succeed and are audited.
  const std::set<std::string> skipRows =
      ignoresCase ? std::set<std::string>{}
                  : std::set<std::string>{"audit_logs", "sqlite_sequence"};
  const auto before = logicalDump(mainFile(), skipRows);
  for (const auto& writer : kWriters) {
    dialogs.setAnswers(Json::array({upper.string()}));
    auto envelope = call(writer.method, writer.payload);
    if (ignoresCase) {
      EXPECT_EQ(envelope.value("error", std::string()), writer.refusal) << writer.method;
    } else {
      // Another file on this file system: writing it is fine.
      EXPECT_EQ(envelope.value("ok", false), true) << writer.method << ": " << envelope.dump();
      fs::remove(upper);
    }
  }
  EXPECT_EQ(dumpDifference(before, logicalDump(mainFile(), skipRows)), "");
}

}  // namespace
}  // namespace nuvelo::testing
