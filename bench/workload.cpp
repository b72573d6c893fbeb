#include "workload.h"

#include <chrono>
#include <random>
#include <stdexcept>

#include <date/date.h>

#include "domain/dates.h"
#include "service/workspace.h"

namespace nuvelo::bench {

using service::db::Connection;

Size sizeNamed(const std::string& name) {
  if (name == "S") return {"S", 25, 60};
  if (name == "M") return {"M", 200, 261};
  if (name == "L") return {"L", 500, 522};
  throw std::invalid_argument("size must be S, M or L");
}

namespace {

// Benchmarks sign in by setting the session directly, so the account needs no real hash.
constexpr const char* kAdminHash = "bench-account-without-password";

std::string id(const char* prefix, std::int64_t n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s-%08lld-0000-4000-8000-000000000000", prefix,
                static_cast<long long>(n));
  return buffer;
}

std::string dateText(date::sys_days day) { return date::format("%F", day); }

}  // namespace

Counts generate(const std::filesystem::path& path, const Size& size, std::uint32_t seed) {
  std::filesystem::remove(path);
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  auto ws = service::openWorkspace(path, false);
  Connection& db = ws->db;
  std::mt19937 random(seed);
  Counts counts;

  db.exec("BEGIN IMMEDIATE");
  db.prepare(
        "INSERT INTO users VALUES('admin-0001','Bench Admin','admin@example.com',"
        "'Administrator',?)")
      .bindAll(kAdminHash)
      .run();
  db.exec("INSERT INTO user_auth_meta VALUES('admin-0001',1)");
  db.exec("INSERT INTO shifts VALUES('shift-night','Night','22:00','06:00',30,'blue')");

  const char* departments[] = {"Operations", "Finance", "People", "Engineering", "Sales"};
  auto insertEmployee = db.prepare(
      "INSERT INTO employees VALUES(?,?,?,?,?,?,?,?,?,'Full-time','Active','2020-01-01',?,"
      "'shift-standard',?)");
  for (int e = 0; e < size.employees; ++e) {
    insertEmployee.reset();
    insertEmployee
        .bindAll(id("emp", e), "EMP" + std::to_string(1000 + e), "First" + std::to_string(e),
                 "Last" + std::to_string(random() % 1000),
                 "person" + std::to_string(e) + "@example.com", "0771234567", departments[e % 5],
                 "Associate", "Head office", static_cast<std::int64_t>(100000 + random() % 400000),
                 "2020-01-01T00:00:" + std::to_string(10 + e % 50) + ".000Z")
        .run();
    ++counts.employees;
  }

  // Working days backwards from a fixed end date, Monday to Friday.
  auto insertAttendance =
      db.prepare("INSERT INTO attendance VALUES(?,?,?,?,?,?,?,'Asia/Colombo',?,?,?,'kiosk')");
  date::sys_days end = date::year{2026} / 11 / 30;
  std::int64_t rowNumber = 0;
  for (int e = 0; e < size.employees; ++e) {
    date::sys_days day = end;
    for (int d = 0; d < size.workingDays; --day) {
      auto weekday = date::weekday(day).c_encoding();
      if (weekday == 0 || weekday == 6) continue;
      ++d;
      int late = static_cast<int>(random() % 30);
      auto in = date::sys_seconds(day) + std::chrono::hours(3) + std::chrono::minutes(15 + late);
      auto out = in + std::chrono::hours(9);
      insertAttendance.reset();
      insertAttendance
          .bindAll(id("att", rowNumber++), id("emp", e), dateText(day), date::format("%FT%TZ", in),
                   date::format("%FT%TZ", out), 60, "Kiosk punch", 480, 0,
                   late > 10 ? "Late" : "Present")
          .run();
      ++counts.attendance;
    }
  }

  auto insertLeave =
      db.prepare("INSERT INTO leaves VALUES(?,?,'Annual',?,?,'Family event',?,?, '',NULL)");
  for (int e = 0; e < size.employees; ++e) {
    for (int k = 0; k < 4; ++k) {
      date::sys_days start = end - date::days(20 + 60 * k + static_cast<int>(random() % 30));
      insertLeave.reset();
      insertLeave
          .bindAll(id("lv", e * 4 + k), id("emp", e), dateText(start),
                   dateText(start + date::days(1)), 2, k == 0 ? "Pending" : "Approved")
          .run();
      ++counts.leaves;
    }
  }

  auto insertRun = db.prepare("INSERT INTO payroll VALUES(?,?,'Locked',?,?,0,0,?,?)");
  auto insertItem = db.prepare("INSERT INTO payroll_items VALUES(?,?,?,?,0,0,?)");
  for (int m = 0; m < 24; ++m) {
    int year = 2024 + m / 12, month = m % 12 + 1;
    char period[8];
    std::snprintf(period, sizeof period, "%04d-%02d", year, month);
    insertRun.reset();
    insertRun
        .bindAll(id("pay", m), period, size.employees, std::int64_t{300000} * size.employees,
                 std::int64_t{300000} * size.employees, std::string(period) + "-28T00:00:00.000Z")
        .run();
    ++counts.payroll;
    for (int e = 0; e < size.employees; ++e) {
      insertItem.reset();
      insertItem.bindAll(id("item", m * 100000 + e), id("pay", m), id("emp", e), 300000, 300000)
          .run();
      ++counts.items;
    }
  }

  auto insertAudit = db.prepare(
      "INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES(?,?,'Bench Admin',?)");
  for (int a = 0; a < 5000; ++a) {
    insertAudit.reset();
    insertAudit
        .bindAll("Attendance recorded", "Entry " + std::to_string(a), "2026-01-01T00:00:00.000Z")
        .run();
    ++counts.audit;
  }

  std::string blob = "[";
  while (blob.size() < 2'000'000) blob += "{\"amount\":12.5,\"note\":\"Client lunch\"},";
  blob.back() = ']';
  db.prepare("INSERT INTO workspace_store VALUES('nuvelo_expenses',?,datetime('now'))")
      .bindAll(blob)
      .run();
  db.exec("COMMIT");
  db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return counts;
}

Counts countRows(const std::filesystem::path& path) {
  auto db = Connection::openReadOnly(path);
  auto count = [&](const char* table) {
    auto stmt = db.prepare(std::string("SELECT count(*) FROM ") + table);
    stmt.step();
    return stmt.getInt(0);
  };
  Counts counts;
  counts.employees = count("employees");
  counts.attendance = count("attendance");
  counts.leaves = count("leaves");
  counts.payroll = count("payroll");
  counts.items = count("payroll_items");
  counts.audit = count("audit_logs");
  return counts;
}

}  // namespace nuvelo::bench
