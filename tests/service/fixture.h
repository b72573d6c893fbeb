// Shared test fixture: a real workspace database in a fresh temporary folder, a clock the test
// moves, scripted dialogs, and helpers that go through the host's request path.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "nuvelo/host.h"
#include "nuvelo/scripted_dialogs.h"
#include "service/workspace.h"

namespace nuvelo::testing {

using Json = nlohmann::json;

// A folder under the system temp directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("nuvelo-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class FixedClock final : public Clock {
 public:
  TimePoint now() const override { return now_; }
  void set(TimePoint t) { now_ = t; }
  // "2026-03-01T08:15:30Z"-style UTC text.
  void set(const std::string& utc) {
    std::istringstream in(utc);
    date::sys_time<std::chrono::milliseconds> t;
    in >> date::parse("%FT%TZ", t);
    now_ = t;
  }
  void advance(std::chrono::nanoseconds by) { now_ += by; }

 private:
  TimePoint now_ = date::sys_days{date::year{2026} / 3 / 2} + std::chrono::hours(9);
};

class ServiceTest : public ::testing::Test {
 protected:
  // Every test starts from an empty audit trail numbered from 1: the daily copy taken at the
  // first start writes its own entry (daily_copy_test.cpp covers it).
  void SetUp() override {
    reopen();
    db().exec("DELETE FROM audit_logs; DELETE FROM sqlite_sequence WHERE name='audit_logs';");
  }

  // (Re)creates the host on the temp folder, as a process start does.
  void reopen() {
    host.reset();
    host = std::make_unique<WorkspaceHost>(dir.path(), clock, dialogs);
  }

  Json call(const std::string& method, const Json& payload = Json::object(),
            const std::string& label = "main") {
    return Json::parse(host->request(method, payload, label));
  }

  // The data of a request that must succeed.
  Json ok(const std::string& method, const Json& payload = Json::object(),
          const std::string& label = "main") {
    auto envelope = call(method, payload, label);
    EXPECT_EQ(envelope.value("ok", false), true) << method << ": " << envelope.dump();
    return envelope.value("data", Json());
  }

  // The error text of a request that must fail.
  std::string fails(const std::string& method, const Json& payload = Json::object(),
                    const std::string& label = "main") {
    auto envelope = call(method, payload, label);
    EXPECT_EQ(envelope.value("ok", true), false) << method << " unexpectedly succeeded";
    return envelope.value("error", std::string());
  }

  service::Workspace& workspace() { return host->workspaceForTesting(); }
  service::db::Connection& db() { return workspace().db; }

  // Signs a user in without going through login (for tests of other methods).
  void actAs(const std::string& role, const std::string& name = "Test User") {
    workspace().session = service::Session{
        Json{{"id", "user-" + role}, {"name", name}, {"email", "t@example.com"}, {"role", role}},
        std::nullopt, clock.now() + std::chrono::hours(8)};
  }

  // The first column of the first row of `sql` as text ("" when there is none).
  std::string scalar(const std::string& sql) {
    auto stmt = db().prepare(sql);
    return stmt.step() ? stmt.getText(0) : std::string();
  }

  TempDir dir;
  FixedClock clock;
  ScriptedDialogs dialogs;
  std::unique_ptr<WorkspaceHost> host;
};

}  // namespace nuvelo::testing
