// `saveFile` and `pickTextFile`: payload rules, the dialogs they show, the bytes on disk and
// the decoding of picked text files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "service/backup_files.h"
#include "service/db.h"
#include "service/file_io.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

namespace fs = std::filesystem;

// Runs `saveFile` and `pickTextFile` through the host, with scripted dialogs in place of a user
// and real files in the test's temporary folder. A test sets the path that the dialog will return,
// sends the request, and then compares the reply, the dialog's recorded settings or the bytes on
// disk. Where no answer is set, the request ends as if the user had cancelled, which is enough to
// inspect the dialog. `FileLimit` builds on the same helpers with a much smaller size limit.
class Files : public ServiceTest {
 protected:
  fs::path file(const std::string& name) { return dir.path() / name; }
  Json savePayload(Json bytes) { return {{"filename", "badge.png"}, {"bytes", std::move(bytes)}}; }
};

TEST_F(Files, SaveWritesTheLowBitsOfNonNegativeIntegersOnly) {
  auto target = file("out.bin");
  dialogs.setAnswers(Json::array({target.string()}));
  // Of the nine elements four are written: 72, 105, 256 as its low byte 0, and the largest 64-bit
  // number as 0xFF. The negative number, the string, the fraction, the null and the nested array
  // are skipped without an error.
  auto result = ok("saveFile", savePayload(Json::parse(R"([72, 105, 256, -1, "x", 1.5, null,
                                                            [1], 18446744073709551615])")));
  EXPECT_EQ(result, Json({{"path", target.string()}, {"saved", true}}));
  // The length is given because the expected bytes contain a zero, at which a plain literal would
  // be cut off.
  EXPECT_EQ(readBytes(target), std::string("Hi\0\xff", 4));

  // An existing file is replaced as a whole.
  dialogs.setAnswers(Json::array({target.string()}));
  ok("saveFile", savePayload(Json::array({65})));
  // One byte replaces four, so anything left of the older, longer file would show here.
  EXPECT_EQ(readBytes(target), "A");
}

TEST_F(Files, SavePayloadErrorsComeBeforeAnyDialog) {
  // The last case has neither a valid name nor bytes and reports the name, so the name is checked
  // first. A name of spaces is trimmed to nothing and fails the length rule, while an absent one
  // gets the message that text is required.
  const std::vector<std::pair<Json, std::string>> cases = {
      {{{"filename", "a.png"}}, "Missing file bytes"},
      {{{"filename", "a.png"}, {"bytes", "72,105"}}, "Missing file bytes"},
      {{{"filename", "a.png"}, {"bytes", nullptr}}, "Missing file bytes"},
      {{{"bytes", Json::array()}}, "filename: text is required"},
      {{{"filename", "   "}, {"bytes", Json::array()}}, "filename: enter 1–255 characters"},
      {{{"filename", std::string(256, 'a')}}, "filename: enter 1–255 characters"},
  };
  for (const auto& [payload, error] : cases) {
    EXPECT_EQ(fails("saveFile", payload), error) << payload;
  }
  EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Files, SaveDialogSettingsAndTheirDefaults) {
  struct Case {
    Json extra;
    std::string filterName, extension;
  };
  // Unlike the file name, a bad filter setting is no error: an empty text, a number or an
  // extension of 21 characters gives way to the default.
  const std::vector<Case> cases = {
      {Json::object(), "PNG Image", "png"},
      {{{"filterName", ""}}, "PNG Image", "png"},
      {{{"filterName", 5}, {"filterExtension", std::string(21, 'x')}}, "PNG Image", "png"},
      {{{"filterName", " CSV file "}, {"filterExtension", "csv"}}, "CSV file", "csv"},
  };
  for (const auto& c : cases) {
    auto payload = savePayload(Json::array());
    payload.update(c.extra);
    // The spaces are there to be trimmed; the dialog must propose "report.csv".
    payload["filename"] = "  report.csv ";
    dialogs.clearShown();
    EXPECT_EQ(ok("saveFile", payload), Json({{"saved", false}}));
    auto shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "save");
    EXPECT_EQ(shown[0].request.title, "Save File");
    EXPECT_EQ(shown[0].request.proposedName, "report.csv");
    EXPECT_EQ(shown[0].request.filterName, c.filterName) << c.extra;
    EXPECT_EQ(shown[0].request.extensions, std::vector<std::string>{c.extension}) << c.extra;
  }
  EXPECT_FALSE(fs::exists(file("report.csv")));
}

TEST_F(Files, FileSystemFailuresCarryTheSystemsDescription) {
  dialogs.setAnswers(Json::array({file("missing/out.bin").string()}));
  EXPECT_EQ(fails("saveFile", savePayload(Json::array({1}))), "No such file or directory");
  dialogs.setAnswers(Json::array({file("missing.csv").string()}));
  EXPECT_EQ(fails("pickTextFile"), "No such file or directory");
  // A folder can be named as the source, but its content can't be read as a file, which gives a
  // different system message from a missing path.
  dialogs.setAnswers(Json::array({dir.path().string()}));
  EXPECT_EQ(fails("pickTextFile"), "Is a directory");
  // Not a workspace failure: later requests still work.
  EXPECT_EQ(ok("boot")["initialized"], false);
}

TEST_F(Files, PickDecodesByByteOrderMark) {
  struct Case {
    std::string name, bytes, content;
  };
  // Texts with zero bytes carry an explicit length. The UTF-8 mark stays in the content as U+FEFF,
  // but a UTF-16 mark is dropped. Each bad UTF-8 sequence and each lone surrogate becomes one
  // U+FFFD, and an odd last byte is ignored. In the pair case the units are D83D and DE00: 0x10000
  // + 0x3D * 0x400 + 0x200 = 0x1F600.
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"utf-8", "Name,Ä\n", "Name,Ä\n"},
      {"utf-8 with mark", "\xEF\xBB\xBFId", "\uFEFFId"},
      {"invalid utf-8",
       "a\xFF"
       "b\xC3",
       "a\uFFFDb\uFFFD"},
      {"utf-16 le", std::string("\xFF\xFEH\0i\0", 6), "Hi"},
      {"utf-16 be", std::string("\xFE\xFF\0H\0i", 6), "Hi"},
      {"utf-16 le odd byte", std::string("\xFF\xFEH\0i\0!", 7), "Hi"},
      {"utf-16 le pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\U0001F600"},
      {"utf-16 be lone surrogates", std::string("\xFE\xFF\xD8\x3D\0a\xDE\x00", 8), "\uFFFDa\uFFFD"},
      {"mark only", "\xFF\xFE", ""},
  };
  for (const auto& c : cases) {
    auto source = file("in.csv");
    writeBytes(source, c.bytes);
    dialogs.setAnswers(Json::array({source.string()}));
    EXPECT_EQ(ok("pickTextFile"),
              Json({{"content", c.content}, {"filename", "in.csv"}, {"picked", true}}))
        << c.name;
  }
}

TEST_F(Files, PickDialogSettingsAndTheirDefaults) {
  struct Case {
    Json payload;
    std::string title, filterName;
    std::vector<std::string> extensions;
  };
  // The list of extensions is filtered down to its strings, in their order: "tsv", 3, "csv" gives
  // tsv and csv. If no string remains, or the value isn't a list, both defaults are used.
  const std::vector<Case> cases = {
      {Json::object(), "Select File", "CSV Spreadsheet", {"csv", "txt"}},
      {{{"filterExtensions", {1, 2}}}, "Select File", "CSV Spreadsheet", {"csv", "txt"}},
      {{{"filterExtensions", "csv"}, {"title", ""}},
       "Select File",
       "CSV Spreadsheet",
       {"csv", "txt"}},
      {{{"title", " Import staff "},
        {"filterName", "Tables"},
        {"filterExtensions", {"tsv", 3, "csv"}}},
       "Import staff",
       "Tables",
       {"tsv", "csv"}},
  };
  for (const auto& c : cases) {
    dialogs.clearShown();
    EXPECT_EQ(ok("pickTextFile", c.payload), Json({{"picked", false}}));
    auto shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "open");
    EXPECT_EQ(shown[0].request.title, c.title) << c.payload;
    EXPECT_EQ(shown[0].request.filterName, c.filterName) << c.payload;
    EXPECT_EQ(shown[0].request.extensions, c.extensions) << c.payload;
  }
}

constexpr const char* kTooLargeToImport =
    "The selected file is too large to import (at most 64 MB)";
constexpr const char* kTooLargeToSave = "The file is too large to save (at most 64 MB)";

TEST_F(Files, AHugePickedFileIsRefusedFromItsSizeWithoutReadingIt) {
  // A sparse file of 4 GiB costs nothing on disk; reading it would cost 4 GiB of memory.
  const auto huge = file("staff.csv");
  writeBytes(huge, "Name\n");
  // The shift is done in `uintmax_t`, since 4 << 30 doesn't fit in a 32-bit int.
  fs::resize_file(huge, std::uintmax_t{4} << 30);
  dialogs.setAnswers(Json::array({huge.string()}));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(fails("pickTextFile"), kTooLargeToImport);
  // The time is only printed and never compared, so a slow machine can't fail the test.
  std::printf(
      "refusing a 4 GiB file took %.1f ms\n",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  // A file without a size (a device) stops being read once it is over the limit.
  if (fs::exists("/dev/zero")) {
    // This device delivers zeros without end, so the request can only return if the reading itself
    // is bounded.
    dialogs.setAnswers(Json::array({"/dev/zero"}));
    EXPECT_EQ(fails("pickTextFile"), kTooLargeToImport);
  }
  EXPECT_EQ(ok("boot")["initialized"], false);
}

// The limit's edge, with the limit lowered to 10 bytes (test builds only).
class FileLimit : public Files {
 protected:
  void SetUp() override {
    // The skip also returns from the set-up, so no host is created in such a build. GoogleTest
    // then leaves out the test body but still calls `TearDown`.
    if (!service::db::faults::kCompiled) GTEST_SKIP() << "built without NUVELO_FAULT_INJECTION";
    Files::SetUp();
    service::testing::setPageFileLimit(10);
  }
  // The limit is set through a free function and isn't part of the fixture, so it has to be put
  // back for the tests that follow.
  void TearDown() override { service::testing::setPageFileLimit(0); }
};

TEST_F(FileLimit, SavingAndImportingStopAtTheLimit) {
  // Saving: counted in array elements (skipped ones too), before any dialog.
  auto target = file("out.bin");
  dialogs.setAnswers(Json::array({target.string()}));
  EXPECT_EQ(ok("saveFile", savePayload(Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})))["saved"],
            true);
  EXPECT_EQ(readBytes(target).size(), 10u);
  dialogs.clearShown();
  dialogs.setAnswers(Json::array({target.string()}));
  // Eleven elements, of which only ten would be written because the string is skipped. It is still
  // refused, since the elements are counted before they are filtered.
  EXPECT_EQ(fails("saveFile", savePayload(Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "x"}))),
            kTooLargeToSave);
  EXPECT_TRUE(dialogs.shown().empty());
  // The ten bytes of the first save are still there: a refused save leaves the target as it was.
  EXPECT_EQ(readBytes(target).size(), 10u);

  // Importing: by the file's size.
  struct Case {
    std::string bytes, error;  // empty error: picked
  };
  // Ten bytes pass and eleven don't. The UTF-16 text also has exactly ten, two for the mark and
  // eight for its four characters, so the mark counts towards the size.
  const std::vector<Case> cases = {
      {"0123456789", ""},
      {"0123456789\n", kTooLargeToImport},
      {std::string("\xFF\xFEH\0i\0!\0\n\0", 10), ""},
  };
  for (const auto& c : cases) {
    auto source = file("in.csv");
    writeBytes(source, c.bytes);
    dialogs.setAnswers(Json::array({source.string()}));
    if (c.error.empty()) {
      EXPECT_EQ(ok("pickTextFile")["picked"], true) << c.bytes;
    } else {
      EXPECT_EQ(fails("pickTextFile"), c.error) << c.bytes;
    }
  }
}

TEST_F(Files, AFileNameThatIsNotUnicodeBecomesImportCsv) {
  // The byte 0xFF can't occur in valid UTF-8, so this name has no form that could go into the JSON
  // reply. The file is still picked, and only its reported name is replaced.
  auto source = file("staff-\xFF.csv");
  writeBytes(source, "a");
  dialogs.setAnswers(Json::array({source.string()}));
  EXPECT_EQ(ok("pickTextFile")["filename"], "import.csv");
}

}  // namespace
}  // namespace nuvelo::testing
