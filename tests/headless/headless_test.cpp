// The real binary in headless mode: one JSON line in, one envelope line out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "service/employee_payload.h"
#include "service/fixture.h"

namespace nuvelo::testing {
namespace {

// Runs the binary with `input` on stdin; returns its stdout lines.
std::vector<std::string> runHeadless(const std::filesystem::path& dataDir, const std::string& input,
                                     int* exitCode = nullptr) {
  // The input file sits beside the data directory, not in it, so the binary never finds an extra
  // file there: "data" gets "data.in".
  auto inputFile = dataDir.parent_path() / (dataDir.filename().string() + ".in");
  std::ofstream(inputFile) << input;
  // The quotes keep a path with spaces in one piece. Standard error is folded into the captured
  // output, so start-up messages and stray diagnostics show up in the lines that the tests count.
  std::string command = std::string(NUVELO_BINARY) + " --headless --data-dir '" + dataDir.string() +
                        "' < '" + inputFile.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::vector<std::string> lines;
  std::string current;
  // The variable is an int so that EOF stays distinct from a 0xFF byte. A line is stored only when
  // its newline arrives.
  for (int c; (c = fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(c));
    }
  }
  // pclose waits for the process to end, so the input file is no longer in use when it is removed
  // below. It returns a wait status, from which the exit code still has to be extracted.
  int status = pclose(pipe);
  if (exitCode) *exitCode = WEXITSTATUS(status);
  std::filesystem::remove(inputFile);
  return lines;
}

TEST(Headless, BootOnANewDataDirectory) {
  TempDir dir;
  // The test never creates "data" itself, so the database found there afterwards shows that boot
  // made both the directory and the file.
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
  // Replies are matched to requests by position. A reply without an error reads as "<ok>", which
  // makes an unexpected success visible in the failure message.
  auto error = [&](int i) { return Json::parse(lines[i]).value("error", std::string("<ok>")); };
  EXPECT_EQ(error(0), "Invalid request line: expected ident at line 1 column 2");
  EXPECT_EQ(error(1), "Invalid request line: expected one JSON object");
  EXPECT_EQ(error(2), "Invalid request line: method must be a string");
  EXPECT_EQ(error(3), "Use the main workspace window");
  // "fly" fails validation of the action, while "maximize" below is a known action that gets past
  // it and fails only because there are no windows.
  EXPECT_EQ(error(4), "action: invalid option");
  EXPECT_EQ(error(5), "Windows are not available in headless mode");
  EXPECT_EQ(error(6), "Invalid request line: window must be a string");
  // A valid request after seven refused ones shows that the process keeps serving.
  EXPECT_EQ(Json::parse(lines[7])["ok"], true);
}

TEST(Headless, DeeplyNestedLineIsRefusedNotFatal) {
  TempDir dir;
  // The 100000 brackets are never closed. A parser that recursed once per bracket without a limit
  // could exhaust the stack and end the process, so the second request checks that it is still
  // running.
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
    // The inner scope ends this connection before the binary opens the same file.
    auto db = service::db::Connection::openReadWrite(dir.path() / "nuvelo-human-resource.db");
    db.exec("PRAGMA user_version=2;");
  }
  int code = 0;
  auto lines = runHeadless(dir.path(),
                           R"({"method":"boot","payload":{}})"
                           "\n",
                           &code);
  EXPECT_NE(code, 0);
  // The waiting boot request gets no envelope; the start-up message is the only output.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Failed to setup app: This database requires a newer application version");
}

TEST(Headless, ExportWritesTheChosenFile) {
  TempDir dir;
  const auto file = dir.path() / "employees.csv";
  auto employee = employeePayload("Sam \"Q\"", "sam@example.com");
  employee["salary"] = 250000;
  auto line = [](const std::string& method, const Json& payload, const Json& dialogs = nullptr) {
    Json request{{"method", method}, {"payload", payload}};
    // Leaving "dialogs" out differs from sending an array that holds null: the first supplies no
    // answer at all, the second an explicit cancel. The exports below cover both.
    if (!dialogs.is_null()) request["dialogs"] = dialogs;
    return request.dump() + "\n";
  };
  // All six requests go to one process and run in order, so the employee exists before the first
  // export and the snapshot sees the audit entries of all three.
  auto lines =
      runHeadless(dir.path() / "data",
                  line("signup", {{"name", "Ada Admin"},
                                  {"email", "ada@example.com"},
                                  {"company", "Acme"},
                                  {"password", "correct horse battery"},
                                  {"remember", false}}) +
                      line("saveEmployee", employee) +
                      line("export", {{"type", "employees"}}, Json::array({file.string()})) +
                      line("export", {{"type", "employees"}}, Json::array({nullptr})) +
                      line("export", {{"type", "employees"}}) + line("snapshot", Json::object()));
  ASSERT_EQ(lines.size(), 6u);
  std::vector<Json> replies;
  for (const auto& text : lines) {
    replies.push_back(Json::parse(text));
    EXPECT_EQ(replies.back()["ok"], true) << text;
  }
  EXPECT_EQ(replies[2]["data"], Json({{"saved", true}}));
  EXPECT_EQ(replies[3]["data"], Json({{"saved", false}}));  // cancelled
  EXPECT_EQ(replies[4]["data"], Json({{"saved", false}}));  // no answer counts as cancelled
  const auto& audit = replies[5]["data"]["audit"];
  // Three exports ran but only one wrote a file, so cancelled ones must leave no audit entry.
  EXPECT_EQ(std::count_if(audit.begin(), audit.end(),
                          [](const Json& entry) { return entry["action"] == "Report exported"; }),
            1);

  // The id and creation time are generated during the run, so the expected text takes them from
  // the saveEmployee reply.
  const auto& saved = replies[1]["data"]["employees"].at(0);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The comparison is byte for byte: a UTF-8 byte order mark, column names in alphabetical order,
  // every value quoted (the numeric salary too), inner quotes doubled, and CRLF between rows but
  // none after the last. The phone number starts with a plus sign and is expected with an
  // apostrophe in front, which keeps spreadsheets from reading it as a formula.
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF\"code\",\"createdAt\",\"department\",\"email\",\"firstName\","
            "\"hireDate\",\"id\",\"lastName\",\"location\",\"phone\",\"salary\",\"shiftId\","
            "\"status\",\"title\",\"type\"\r\n\"EMP-0001\",\"" +
                saved["createdAt"].get<std::string>() +
                "\",\"Finance\",\"sam@example.com\",\"Sam \"\"Q\"\"\",\"2025-06-01\",\"" +
                saved["id"].get<std::string>() +
                "\",\"Perera\",\"Head office\",\"'+94 77 123 4567\",\"250000\","
                "\"shift-standard\",\"Active\",\"Analyst\",\"Full-time\"");
}

}  // namespace
}  // namespace nuvelo::testing
