// libFuzzer target: arbitrary method names, window labels, roles, dialog answers and payload
// texts through WorkspaceHost::request on a signed-in workspace with a few records of each kind.
//
// Input (text, one field per line; missing lines take the defaults in brackets):
//   method
//   window label                 [main]
//   session role, "-" for none   [Administrator]
//   dialog answers as JSON       [[]]   strings name files in a sandbox folder (base name only)
//   payload JSON text            [{}]   the rest of the input, read by the strict JSON reader
//
// Each input starts from the same workspace: the database content is copied back from a
// template taken once, and the session is set again. Besides the sanitizers, the target stops
// on an envelope of the wrong shape, on a fault that escaped the method (the reply that poisons
// the workspace lock), on a transaction left open and on a kiosk reply carrying what the kiosk
// may not see.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "domain/errors.h"
#include "domain/json_text.h"
#include "nuvelo/host.h"
#include "nuvelo/scripted_dialogs.h"
#include "service/accounts.h"
#include "service/db.h"
#include "service/passwords.h"
#include "service/workspace.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

class FixedClock final : public nuvelo::Clock {
 public:
  nuvelo::TimePoint now() const override {
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours(9);
  }
};

[[noreturn]] void fail(const std::string& what, const std::string& reply) {
  std::fprintf(stderr, "request_fuzzer: %s\nreply: %.2000s\n", what.c_str(), reply.c_str());
  std::abort();
}

struct World {
  fs::path root;
  fs::path sandbox;
  fs::path templateFile;
  FixedClock clock;
  nuvelo::ScriptedDialogs dialogs;
  std::unique_ptr<nuvelo::WorkspaceHost> host;
  std::optional<nuvelo::service::Session> session;

  World() {
    root = fs::temp_directory_path() / ("nuvelo-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(root);
    sandbox = root / "files";
    fs::create_directories(root / "data");
    fs::create_directories(sandbox);
    templateFile = root / "template.db";
    nuvelo::service::testing::useCheapHashes(true);
    host = std::make_unique<nuvelo::WorkspaceHost>(root / "data", clock, dialogs);
    auto signup = host->request("signup",
                                {{"name", "Fuzz Admin"},
                                 {"email", "admin@example.com"},
                                 {"company", "Fuzz Ltd"},
                                 {"password", "pass-word"}},
                                "main");
    if (signup.rfind("{\"ok\":true", 0) != 0) fail("signup failed", signup);
    auto& ws = host->workspaceForTesting();
    ws.db.exec(
        "INSERT INTO users VALUES('u2','Ana','ana@example.com','Auditor','x');"
        "INSERT INTO shifts VALUES('night','Night','22:00','06:00',30,'blue');"
        "INSERT INTO employees VALUES('e1','EMP-0001','Ann','Perera','ann@example.com','',"
        "'Operations','Officer','Head office','Full-time','Active','2025-01-01',150000,"
        "'shift-standard','2026-01-01T00:00:00.000Z');"
        "INSERT INTO employees VALUES('e2','EMP-0002','Ben','Silva','ben@example.com','',"
        "'Finance','Analyst','Head office','Part-time','Active','2025-06-01',98000,"
        "'night','2026-01-01T00:00:00.000Z');"
        "INSERT INTO employees VALUES('e3','EMP-0003','Old','Timer','old@example.com','',"
        "'Operations','Officer','Head office','Full-time','Archived','2020-01-01',0,"
        "NULL,'2026-01-01T00:00:00.000Z');"
        "INSERT INTO leaves VALUES('l1','e1','Annual','2026-03-09','2026-03-10','Trip',2,"
        "'Pending','',NULL);"
        "INSERT INTO leaves VALUES('l0','e2','Sick','2026-02-02','2026-02-02','Flu',1,"
        "'Approved','Get well','u2');"
        "INSERT INTO payroll VALUES('run1','2026-02','Draft',2,248000,0,0,248000,"
        "'2026-03-01T00:00:00.000Z');"
        "INSERT INTO payroll_items VALUES('i1','run1','e1',150000,0,0,150000);"
        "INSERT INTO payroll_items VALUES('i2','run1','e2',98000,0,0,98000);"
        "INSERT INTO attendance VALUES('a1','e1','2026-03-02','2026-03-02T03:35:00.000Z',NULL,"
        "0,'Kiosk','Asia/Colombo',0,0,'Clocked in','Kiosk');"
        "INSERT INTO workspace_store VALUES('nuvelo_expenses','[]','2026-03-01 00:00:00');");
    // A remembered sign-in for the resumeSession seed.
    ws.db
        .prepare(
            "INSERT INTO persistent_sessions VALUES(?,'u2',1,'2026-03-09T09:00:00+00:00',"
            "'2026-03-02T09:00:00.000Z')")
        .bindAll(
            nuvelo::service::sessionTokenDigest("wvqxij_xpt_00000000-0000-4000-8000-000000000001"))
        .run();
    session = ws.session;
    ws.db.prepare("VACUUM INTO ?").bindAll(templateFile.string()).run();
  }

  // Back to the template content, the main workspace and the administrator's session.
  void reset(bool filesUsed) {
    auto* ws = &host->workspaceForTesting();
    if (ws->sample || ws->path != nuvelo::service::workspaceFileIn(root / "data")) {
      host->request("logout", Json::object(), "main");
      ws = &host->workspaceForTesting();
    }
    auto source = nuvelo::service::db::Connection::openReadOnly(templateFile);
    std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> copy(
        sqlite3_backup_init(ws->db.handle(), "main", source.handle(), "main"),
        &sqlite3_backup_finish);
    if (!copy || sqlite3_backup_step(copy.get(), -1) != SQLITE_DONE) {
      fail("could not restore the template", "");
    }
    ws->session = session;
    ws->throttle.clear();
    if (filesUsed) {
      fs::remove_all(sandbox);
      fs::create_directories(sandbox);
    }
  }

  // Dialog answers with every path confined to the sandbox folder.
  Json confine(const Json& answers) const {
    if (!answers.is_array()) return Json::array();
    Json out = Json::array();
    for (const auto& answer : answers) {
      if (answer.is_string()) {
        std::string name = fs::path(answer.get<std::string>()).filename().string();
        if (name.empty() || name == "." || name == "..") name = "file";
        out.push_back((sandbox / name).string());
      } else {
        out.push_back(answer);
      }
    }
    return out;
  }
};

World& world() {
  static World instance;
  return instance;
}

// The next line of `rest` (without its newline); `rest` moves past it.
std::string_view nextLine(std::string_view& rest) {
  auto end = rest.find('\n');
  auto line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

void checkEnvelope(const std::string& reply, std::string_view label) {
  Json envelope = Json::parse(reply, nullptr, false);
  if (!envelope.is_object() || envelope.size() != 2 || !envelope["ok"].is_boolean()) {
    fail("malformed envelope", reply);
  }
  if (!envelope["ok"].get<bool>()) {
    const auto& error = envelope["error"];
    if (!error.is_string() || error.get_ref<const std::string&>().empty()) {
      fail("failure without a message", reply);
    }
    if (error == "The operation could not be completed" ||
        error == "The workspace is unavailable. Reopen the application.") {
      fail("a fault escaped the method and poisoned the workspace lock", reply);
    }
    return;
  }
  if (!envelope.contains("data")) fail("success without data", reply);
  const auto& data = envelope["data"];
  if (label == "kiosk" && data.is_object()) {
    for (const char* hidden : {"sessionToken", "payroll", "audit", "users"}) {
      if (data.contains(hidden)) fail(std::string("kiosk reply carries ") + hidden, reply);
    }
    if (data.contains("employees") && data["employees"].is_array()) {
      for (const auto& employee : data["employees"]) {
        if (employee.is_object() && employee.contains("salary")) {
          fail("kiosk reply carries a salary", reply);
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  World& w = world();
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string method(nextLine(rest));
  std::string label = "main";
  std::string role = "Administrator";
  Json answers = Json::array();
  if (!rest.empty()) label = std::string(nextLine(rest));
  if (!rest.empty()) role = std::string(nextLine(rest));
  if (!rest.empty()) {
    try {
      answers = w.confine(nuvelo::json_text::parse(nextLine(rest)));
    } catch (const nuvelo::ServiceError&) {
    }
  }
  Json payload = Json::object();
  if (!rest.empty()) {
    try {
      payload = nuvelo::json_text::parse(rest);
    } catch (const nuvelo::ServiceError&) {
      return -1;  // not JSON: the channel never delivers such a payload
    }
  }

  auto& ws = w.host->workspaceForTesting();
  if (role == "-") {
    ws.session.reset();
  } else {
    ws.session->user["role"] = role;
  }
  w.dialogs.setAnswers(answers);

  const std::string reply = w.host->request(method, payload, label);
  checkEnvelope(reply, label);
  if (!sqlite3_get_autocommit(w.host->workspaceForTesting().db.handle())) {
    fail("a transaction was left open", reply);
  }
  w.reset(!answers.empty());
  return 0;
}
