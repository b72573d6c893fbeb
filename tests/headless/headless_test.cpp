// The real binary in headless mode: one JSON line in, one envelope line out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

// Runs the binary with `input` on stdin; returns its stdout lines.
std::vector<std::string> runHeadless(const std::filesystem::path& dataDir, const std::string& input,
                                     int* exitCode = nullptr) {
  auto inputFile = dataDir.parent_path() / (dataDir.filename().string() + ".in");
  std::ofstream(inputFile) << input;
  std::string command = std::string(NUVELO_BINARY) + " --headless --data-dir '" + dataDir.string() +
                        "' < '" + inputFile.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::vector<std::string> lines;
  std::string current;
  for (int c; (c = fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(c));
    }
  }
  int status = pclose(pipe);
  if (exitCode) *exitCode = WEXITSTATUS(status);
  std::filesystem::remove(inputFile);
  return lines;
}

TEST(Headless, BootOnANewDataDirectory) {
  TempDir dir;
  auto lines = runHeadless(dir.path() / "data", R"({"method":"boot","payload":{}})"
                                                "\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"ok":true,"data":{"initialized":false,"version":"1.0.0"}})");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "nuvelo-human-resource.db"));
}

TEST(Headless, EveryLineGetsExactlyOneEnvelope) {
  TempDir dir;
  auto lines =
      runHeadless(dir.path(),
                  "not json\n"
                  "[1,2]\n"
                  R"({"payload":{}})"
                  "\n"
                  R"({"window":"kiosk","method":"window","payload":{"action":"open_kiosk"}})"
                  "\n"
                  R"({"method":"window","payload":{"action":"fly"}})"
                  "\n"
                  R"({"method":"window","payload":{"action":"maximize"}})"
                  "\n"
                  R"({"window":7,"method":"boot","payload":{}})"
                  "\n"
                  R"({"method":"boot","payload":{}})"
                  "\n");
  ASSERT_EQ(lines.size(), 8u);
  auto error = [&](int i) { return Json::parse(lines[i]).value("error", std::string("<ok>")); };
  EXPECT_EQ(error(0), "Invalid request line: expected ident at line 1 column 2");
  EXPECT_EQ(error(1), "Invalid request line: expected one JSON object");
  EXPECT_EQ(error(2), "Invalid request line: method must be a string");
  EXPECT_EQ(error(3), "Use the main workspace window");
  EXPECT_EQ(error(4), "action: invalid option");
  EXPECT_EQ(error(5), "Windows are not available in headless mode");
  EXPECT_EQ(error(6), "Invalid request line: window must be a string");
  EXPECT_EQ(Json::parse(lines[7])["ok"], true);
}

TEST(Headless, DeeplyNestedLineIsRefusedNotFatal) {
  TempDir dir;
  std::string deep = R"({"method":"boot","payload":{"x":)" + std::string(100000, '[') + "\n";
  auto lines = runHeadless(dir.path(), deep + R"({"method":"boot","payload":{}})"
                                              "\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[0])["ok"], false);
  EXPECT_EQ(Json::parse(lines[1])["ok"], true);
}

TEST(Headless, TooNewDatabaseEndsStartUp) {
  TempDir dir;
  {
    auto db = service::db::Connection::openReadWrite(dir.path() / "nuvelo-human-resource.db");
    db.exec("PRAGMA user_version=2;");
  }
  int code = 0;
  auto lines = runHeadless(dir.path(),
                           R"({"method":"boot","payload":{}})"
                           "\n",
                           &code);
  EXPECT_NE(code, 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Failed to setup app: This database requires a newer application version");
}

}  // namespace
}  // namespace nuvelo::testing
