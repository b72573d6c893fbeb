// The main window and the kiosk sending at once, through the request router and its worker pool
// as the desktop host runs them. Every change answers with the snapshot it built under the
// workspace lock, so if the lock serializes the changes, the changes' replies see the record
// counts base+1, base+2, … each exactly once; two changes that overlapped would share a count,
// and a lost update would leave a gap or a short final count.
#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/qt/request_router.h"
#include "desktop/qt/update_methods.h"
#include "desktop/qt/updater/updater.h"
#include "nuvelo/host.h"
#include "nuvelo/scripted_dialogs.h"
#include "service/employee_payload.h"
#include "service/fixture.h"

namespace nuvelo::desktop {
namespace {

using nuvelo::testing::Json;

constexpr int kEmployees = 20;
constexpr int kRequests = 2000;

// What the i-th request of the mix is: every fourth a read, a few that must fail, and the rest
// changes split between attendance and shifts (from either window; both windows' replies list
// them, unlike the workspace store, which the kiosk's replies leave out).
enum class Kind { Read, Attendance, Shift, Refused };

Kind kindOf(int i) {
  if (i % 4 == 0) return Kind::Read;
  if (i % 25 == 1) return Kind::Refused;
  return i % 3 == 0 ? Kind::Shift : Kind::Attendance;
}

// Each attendance change records a different employee-day, so each adds one row.
Json attendanceFor(int i) {
  const int employee = i % kEmployees;
  const int day = 1 + (i / kEmployees) % 28;
  const int month = 1 + (i / (kEmployees * 28)) % 12;
  char date[11];
  std::snprintf(date, sizeof date, "2025-%02d-%02d", month, day);
  return {{"employeeId", "employee-" + std::to_string(employee)},
          {"workDate", date},
          {"clockIn", std::string(date) + "T09:00:00+05:30"},
          {"clockOut", std::string(date) + "T17:30:00+05:30"},
          {"breakMinutes", 30},
          {"reason", "Manual entry"}};
}

std::size_t records(const Json& snapshot) {
  return snapshot["attendance"].size() + snapshot["shifts"].size();
}

TEST(TwoWindows, ConcurrentRequestsAreSerializedWithNoLostUpdate) {
  testing::TempDir dir;
  testing::FixedClock clock;
  ScriptedDialogs dialogs;
  WorkspaceHost host(dir.path(), clock, dialogs);
  auto signup = Json::parse(host.request("signup",
                                         {{"name", "Ada"},
                                          {"email", "ada@example.com"},
                                          {"company", "Acme Ltd"},
                                          {"password", "pass-word"}},
                                         "main"));
  ASSERT_TRUE(signup["ok"].get<bool>()) << signup;
  {
    auto& db = host.workspaceForTesting().db;
    for (int e = 0; e < kEmployees; ++e) {
      auto payload = testing::employeePayload("E" + std::to_string(e),
                                              "e" + std::to_string(e) + "@example.com");
      auto reply = Json::parse(host.request("saveEmployee", payload, "main"));
      ASSERT_TRUE(reply["ok"].get<bool>()) << reply;
      // Stable ids, so the mix can name employees without reading them back.
      db.prepare("UPDATE employees SET id=? WHERE email=?")
          .bindAll("employee-" + std::to_string(e), payload["email"].get<std::string>())
          .run();
    }
  }

  // The shifts the workspace starts with.
  const auto base = records(Json::parse(host.request("snapshot", Json::object(), "main"))["data"]);

  UpdaterConfig offline;
  offline.baseUrl = "https://updates.invalid";
  offline.currentVersion = "1.0.0";
  Updater updater(offline);
  UpdateMethods updates(
      updater, clock, dialogs, [] {}, [] {});
  QThreadPool pool;
  pool.setMaxThreadCount(8);
  RequestRouter router(host, updates, pool);
  // One reply per request, as JSON text: what is checked here is the lock, not the transport.
  router.setPackWholeReplies(false);
  QObject context;

  std::vector<std::string> replies(kRequests);
  int answered = 0;
  QEventLoop loop;
  for (int i = 0; i < kRequests; ++i) {
    const QString label = i % 2 ? "kiosk" : "main";
    std::string method = "snapshot";
    Json payload = Json::object();
    switch (kindOf(i)) {
      case Kind::Read:
        break;
      case Kind::Attendance:
        method = "attendance";
        payload = attendanceFor(i);
        break;
      case Kind::Shift:
        method = "saveShift";
        payload = {{"name", "Shift " + std::to_string(i)},
                   {"start", "06:00"},
                   {"end", "14:00"},
                   {"breakMinutes", 30},
                   {"color", "blue"}};
        break;
      case Kind::Refused:
        method = "saveShift";
        payload = {{"name", "Late"}, {"start", "25:00"}, {"end", "08:00"}, {"breakMinutes", 0}};
        break;
    }
    // The pages hold no earlier reply (generation 0), so every reply comes whole.
    router.handle(label, method, payload.dump(), 0, &context, [&, i](Reply reply) {
      replies[i] = reply.full ? reply.full->text() : std::move(reply.text);
      if (++answered == kRequests) loop.quit();
    });
  }
  // Only a deadlock can take this long; the limit turns a hang into a failure.
  QTimer::singleShot(std::chrono::minutes(5), &loop, &QEventLoop::quit);
  loop.exec();
  ASSERT_EQ(answered, kRequests) << "requests never answered: the lock is stuck";

  std::vector<std::size_t> seenByChanges;
  std::size_t changes = 0;
  std::int64_t attendanceChanges = 0;
  for (int i = 0; i < kRequests; ++i) {
    auto reply = Json::parse(replies[i]);
    if (kindOf(i) == Kind::Refused) {
      EXPECT_FALSE(reply["ok"].get<bool>()) << i;
      continue;
    }
    ASSERT_TRUE(reply["ok"].get<bool>()) << i << ": " << reply;
    if (i % 2) {
      EXPECT_FALSE(reply["data"].contains("users")) << "kiosk reply " << i;
    }
    if (kindOf(i) == Kind::Read) continue;
    ++changes;
    attendanceChanges += kindOf(i) == Kind::Attendance;
    seenByChanges.push_back(records(reply["data"]));
  }
  std::sort(seenByChanges.begin(), seenByChanges.end());
  for (std::size_t k = 0; k < seenByChanges.size(); ++k) {
    ASSERT_EQ(seenByChanges[k], base + k + 1)
        << "two changes saw the same workspace, or one was lost";
  }
  auto final = Json::parse(host.request("snapshot", Json::object(), "main"));
  EXPECT_EQ(records(final["data"]), base + changes);
  auto audit = host.workspaceForTesting().db.prepare(
      "SELECT count(*) FROM audit_logs WHERE action='Attendance recorded'");
  ASSERT_TRUE(audit.step());
  EXPECT_EQ(audit.getInt(0), attendanceChanges);
}

}  // namespace
}  // namespace nuvelo::desktop
