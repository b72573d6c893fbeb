/*
 * Fills a new workspace database with made-up staff records whose number follows from a size and
 * whose varying values follow from a seed. One random generator runs through the whole fill, so
 * the order of the draws is part of the result, while ids are computed from running numbers and
 * can be recomputed wherever a row refers to another. All rows go in through one transaction,
 * which is then moved from the write-ahead log into the main file. The counts are kept while
 * inserting, and can also be read back from a finished file.
 */
#include "workload.h"

#include <argon2.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "service/passwords.h"
#include "service/workspace.h"

namespace nuvelo::bench {

using service::db::Connection;

// Names are case-sensitive. Attendance is employees times days, so S has 1,500 such rows, M 52,200
// and L 261,000.
Size sizeNamed(const std::string& name) {
  if (name == "S") return {"S", 25, 60};
  if (name == "M") return {"M", 200, 261};
  if (name == "L") return {"L", 500, 522};
  throw std::invalid_argument("size must be S, M or L");
}

namespace {

// Ids shaped like the service's UUIDs; the first group is scrambled so that, as with random
// ids, primary-key order says nothing about insertion order.
std::string uuidLike(unsigned kind, std::int64_t n) {
  char buffer[48];
  // The multiplier is odd, so different n below 2^32 give different first groups within a kind.
  // The last group holds n itself: kind 1 with n = 1 gives 9e3817e8-0001-4000-8000-000000000001.
  auto scrambled = static_cast<std::uint32_t>(n * 2654435761u + kind * 40503u);
  std::snprintf(buffer, sizeof buffer, "%08x-%04x-4000-8000-%012llx", scrambled, kind,
                static_cast<unsigned long long>(n));
  return buffer;
}

// The value becomes the second group of an id, which keeps rows of different kinds apart even when
// their numbers are equal. Reordering the names would change the generated ids.
enum Kind : unsigned { kEmployee = 1, kAttendance, kLeave, kRun, kItem };

std::string dateText(date::sys_days day) { return date::format("%F", day); }

// An Argon2id PHC string with the service's own parameters, salted from the seed so that a
// workspace is the same file for the same seed.
std::string passwordHash(const char* password, std::uint32_t seed) {
  std::vector<unsigned char> salt(16);
  // A generator of its own, so the salt takes no draws from the one that produces the records.
  std::mt19937 random(seed ^ 0x5a17u);
  for (auto& byte : salt) byte = static_cast<unsigned char>(random());
  constexpr std::uint32_t passes = 3, memoryKiB = 65536, lanes = 1, length = 32;
  std::string encoded(argon2_encodedlen(passes, memoryKiB, lanes, salt.size(), length, Argon2_id),
                      '\0');
  int rc = argon2id_hash_encoded(passes, memoryKiB, lanes, password, std::strlen(password),
                                 salt.data(), salt.size(), length, encoded.data(), encoded.size());
  if (rc != ARGON2_OK) throw std::runtime_error(argon2_error_message(rc));
  // argon2_encodedlen counts the terminating zero, so the string is cut back to the text before it
  // is checked and stored.
  encoded.resize(std::strlen(encoded.c_str()));
  // Sign-in must accept it exactly as it accepts the service's own hashes.
  if (!service::verifyPassword(password, encoded))
    throw std::runtime_error("the service refuses the generated password hash");
  return encoded;
}

// The expense module's list as the client stores it, about `bytes` long.
std::string expenseList(std::mt19937& random, const Size& size, std::size_t bytes) {
  const char* categories[] = {"Travel", "Meals", "Supplies", "Training", "Internet"};
  const char* statuses[] = {"Pending", "Approved", "Rejected", "Reimbursed"};
  std::string text = "[";
  // The length is tested before each record, so the list ends with the first record that reaches
  // `bytes` and overshoots by less than one record plus the closing bracket.
  for (int n = 0; text.size() < bytes; ++n) {
    int employee = static_cast<int>(random() % size.employees);
    nlohmann::json record = {
        {"id", uuidLike(9, n)},
        {"createdAt", "2026-06-01T08:00:00.000Z"},
        {"employeeId", employeeId(employee)},
        {"employeeName", "First" + std::to_string(employee) + " Staff"},
        {"department", "Operations"},
        {"category", categories[n % 5]},
        {"merchant", "Merchant " + std::to_string(random() % 400)},
        {"date", "2026-05-" + std::to_string(10 + n % 19)},
        {"amount", static_cast<double>(random() % 500000) / 100},
        {"currency", "LKR"},
        {"notes", "Client visit and materials"},
        {"status", statuses[n % 4]},
        {"receiptName", "receipt-" + std::to_string(n) + ".pdf"},
    };
    if (n > 0) text.push_back(',');
    text += record.dump();
  }
  text.push_back(']');
  return text;
}

}  // namespace

// Attendance, leave, payroll and expense rows call this again with the same number instead of
// looking the employee up.
std::string employeeId(int n) { return uuidLike(kEmployee, n); }

Counts generate(const std::filesystem::path& path, const Size& size, std::uint32_t seed) {
  std::filesystem::remove(path);
  // A log left over from the replaced database must not be found beside the new file. Removing a
  // file that does not exist is no error.
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  // The inserts below rely on what opening a new workspace provides: the tables, the shift
  // 'shift-standard' that employees refer to, and the settings row with id 1 that is updated near
  // the end.
  auto ws = service::openWorkspace(path, false);
  Connection& db = ws->db;
  // Each draw shifts all later ones, so adding, removing or moving a random() call changes the
  // records that follow for the same seed.
  std::mt19937 random(seed);
  Counts counts;

  // A single transaction spares a commit for every row, which would make the large sizes very
  // slow, and an exception part way leaves none of these rows committed.
  db.exec("BEGIN IMMEDIATE");
  db.prepare("INSERT INTO users VALUES(?,'Bench Admin',?,'Administrator',?)")
      .bindAll(kAdminId, kAdminEmail, passwordHash(kAdminPassword, seed))
      .run();
  db.prepare("INSERT INTO user_auth_meta VALUES(?,1)").bindAll(kAdminId).run();
  db.exec("INSERT INTO shifts VALUES('shift-night','Night','22:00','06:00',30,'blue')");

  const char* departments[] = {"Operations", "Finance", "People", "Engineering", "Sales"};
  // Kept by employee number, because the audit entries repeat the names.
  std::vector<std::string> lastNames;
  auto insertEmployee = db.prepare(
      "INSERT INTO employees VALUES(?,?,?,?,?,?,?,?,?,'Full-time','Active',?,?,"
      "'shift-standard',?)");
  for (int e = 0; e < size.employees; ++e) {
    lastNames.push_back("Last" + std::to_string(random() % 1000));
    // Hired over nine years, on days spread through the calendar as in a real organization (so
    // about a twelfth of the staff has a work anniversary in any month).
    const date::sys_days hired =
        date::sys_days{date::year{2015} / 1 / 1} + date::days((e * 997) % 3287);
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so each
    // reused statement is reset before its next row.
    insertEmployee.reset();
    // The seconds of createdAt run from 10 to 59 and so always have two digits; employees 50
    // apart, such as 3 and 53, share a value.
    insertEmployee
        .bindAll(employeeId(e), "EMP" + std::to_string(1000 + e), "First" + std::to_string(e),
                 lastNames.back(), "person" + std::to_string(e) + "@example.com", "0771234567",
                 departments[e % 5], "Associate", "Head office", dateText(hired),
                 static_cast<std::int64_t>(100000 + random() % 400000),
                 "2020-01-01T00:00:" + std::to_string(10 + e % 50) + ".000Z")
        .run();
    ++counts.employees;
  }

  // Working days backwards from a fixed end date, Monday to Friday, recorded day after day as
  // the kiosk does: every employee of one day before the next day.
  std::vector<date::sys_days> days;
  for (date::sys_days day = date::year{2026} / 11 / 30;
       static_cast<int>(days.size()) < size.workingDays; --day) {
    auto weekday = date::weekday(day).c_encoding();
    // In this encoding 0 is Sunday and 6 is Saturday. The list ends up newest day first, which is
    // why attendance walks it in reverse and days.front() is the end date.
    if (weekday != 0 && weekday != 6) days.push_back(day);
  }
  auto insertAttendance =
      db.prepare("INSERT INTO attendance VALUES(?,?,?,?,?,?,?,'Asia/Colombo',?,?,?,'Kiosk')");
  std::int64_t rowNumber = 0;
  for (auto day = days.rbegin(); day != days.rend(); ++day) {
    for (int e = 0; e < size.employees; ++e) {
      int late = static_cast<int>(random() % 30);
      // Clock-in falls between 03:15 and 03:44 UTC, which is 08:45 to 09:14 in Colombo. A draw of
      // 15 gives 09:00 and counts as on time, 16 gives 09:01 and is late. Clock-out is nine hours
      // later: 540 minutes less the 60-minute break gives the 480 in the row.
      auto in = date::sys_seconds(*day) + std::chrono::hours(3) + std::chrono::minutes(15 + late);
      auto out = in + std::chrono::hours(9);
      insertAttendance.reset();
      insertAttendance
          .bindAll(uuidLike(kAttendance, rowNumber++), employeeId(e), dateText(*day),
                   date::format("%FT%TZ", in), date::format("%FT%TZ", out), 60, "Kiosk punch", 480,
                   0, late > 15 ? "Late" : "On time")
          .run();
      ++counts.attendance;
    }
  }

  auto insertLeave =
      db.prepare("INSERT INTO leaves VALUES(?,?,'Annual',?,?,'Family event',?,?,'',?)");
  const date::sys_days end = days.front();
  for (int e = 0; e < size.employees; ++e) {
    // The 4 is also the multiplier in the id number e * 4 + k, so both must change together or ids
    // would repeat.
    for (int k = 0; k < 4; ++k) {
      // The start windows lie 20–49, 80–109, 140–169 and 200–229 days before the end date, so one
      // employee's two-day leaves cannot overlap. With k = 1 and a draw of 5 the start is 85 days
      // back, 2026-09-06.
      date::sys_days start = end - date::days(20 + 60 * k + static_cast<int>(random() % 30));
      // Only the most recent request is undecided, and it carries no administrator id.
      const bool pending = k == 0;
      insertLeave.reset();
      insertLeave
          .bindAll(uuidLike(kLeave, e * 4 + k), employeeId(e), dateText(start),
                   dateText(start + date::days(1)), 2, pending ? "Pending" : "Approved",
                   pending ? std::optional<std::string>() : std::optional<std::string>(kAdminId))
          .run();
      ++counts.leaves;
    }
  }

  auto insertRun = db.prepare("INSERT INTO payroll VALUES(?,?,'Locked',?,?,0,0,?,?)");
  auto insertItem = db.prepare("INSERT INTO payroll_items VALUES(?,?,?,?,0,0,?)");
  for (int m = 0; m < 24; ++m) {
    // m = 0 is 2024-01, 11 is 2024-12, 12 is 2025-01 and 23 is 2025-12.
    int year = 2024 + m / 12, month = m % 12 + 1;
    char period[8];
    std::snprintf(period, sizeof period, "%04d-%02d", year, month);
    insertRun.reset();
    // The run's totals must equal the sum of its items, each 300,000; for 25 employees that is
    // 7,500,000. Changing the item amount means changing these too.
    insertRun
        .bindAll(uuidLike(kRun, m), period, size.employees, std::int64_t{300000} * size.employees,
                 std::int64_t{300000} * size.employees, std::string(period) + "-28T00:00:00.000Z")
        .run();
    ++counts.payroll;
    for (int e = 0; e < size.employees; ++e) {
      insertItem.reset();
      // Item numbers stay unique while a run has fewer than 100,000 employees; the highest for L
      // is 2,300,499.
      insertItem
          .bindAll(uuidLike(kItem, m * 100000 + e), uuidLike(kRun, m), employeeId(e), 300000,
                   300000)
          .run();
      ++counts.items;
    }
  }

  auto insertAudit = db.prepare(
      "INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES(?,?,'Bench Admin',?)");
  // The number of entries is the same for every size, so each employee gets 200 of them in S but
  // only 10 in L.
  for (int a = 0; a < 5000; ++a) {
    int e = a % size.employees;
    insertAudit.reset();
    insertAudit
        .bindAll("Attendance corrected",
                 "First" + std::to_string(e) + " " + lastNames[e] + " · " + dateText(end) +
                     " · Forgot to punch out",
                 "2026-11-30T12:00:00.000Z")
        .run();
    ++counts.audit;
  }

  // An organization with two years of records has long finished its first-time setup (which
  // asks for an address and a contact number), so the administrator signs in to the overview.
  db.exec(
      "UPDATE settings SET value=json_set(value,'$.organizationSetupComplete',json('true'),"
      "'$.company','Bench Trading','$.companyAddress','1 Harbour Road, Colombo',"
      "'$.companyPhone','+94 11 234 5678') WHERE id=1");

  auto expenses = expenseList(random, size, 2'000'000);
  counts.storeBytes = static_cast<std::int64_t>(expenses.size());
  db.prepare("INSERT INTO workspace_store VALUES('expenses',?,'2026-11-30T12:00:00.000Z')")
      .bindAll(expenses)
      .run();
  db.exec("COMMIT");
  // Must follow the commit, as a checkpoint cannot run inside a write transaction. It copies the
  // log into the main file and empties it, so later readers do not start with a large log.
  db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  return counts;
}

Counts countRows(const std::filesystem::path& path) {
  auto db = Connection::openReadOnly(path);
  auto count = [&](const char* sql) {
    auto stmt = db.prepare(sql);
    stmt.step();
    return stmt.getInt(0);
  };
  Counts counts;
  counts.employees = count("SELECT count(*) FROM employees");
  counts.attendance = count("SELECT count(*) FROM attendance");
  counts.leaves = count("SELECT count(*) FROM leaves");
  counts.payroll = count("SELECT count(*) FROM payroll");
  counts.items = count("SELECT count(*) FROM payroll_items");
  counts.audit = count("SELECT count(*) FROM audit_logs");
  // length() of text counts characters, so the cast to BLOB makes it count bytes, as generate()
  // does. coalesce turns the NULL that sum gives for an empty table into 0.
  counts.storeBytes =
      count("SELECT coalesce(sum(length(CAST(data AS BLOB))),0) FROM workspace_store");
  return counts;
}

}  // namespace nuvelo::bench
