// Design notes: `demo` switches the process to its own database file and fills it once with a
// fixed fictional organization, so a person can try every screen without touching the real
// workspace. All sample rows are computed from "today" in the organization's time zone when the
// file is first filled; later runs reuse them as they are. The file is filled under a pending
// name and moved into place only when complete, so a fill that fails part-way leaves no sample
// file and the next `demo` starts over.
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "domain/dates.h"
#include "domain/errors.h"
#include "service/accounts.h"
#include "service/audit.h"
#include "service/backup_copy.h"
#include "service/database_files.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/settings_store.h"
#include "service/snapshot.h"
#include "service/working_days.h"

namespace nuvelo::service::methods {

namespace {

using namespace std::chrono_literals;
using std::chrono::days;
using std::chrono::sys_days;

constexpr std::string_view kDomain = "example.com";
constexpr std::string_view kCompany = "Acme Studio";
constexpr std::string_view kAdministratorName = "Jordan Ellery";
constexpr std::string_view kAdministratorEmail = "jordan.ellery@example.com";

constexpr std::array<std::string_view, 24> kNames{
    "Amara Fenwick", "Dilan Okafor",   "Priya Castell", "Tomas Rinaldi", "Nadia Holm",
    "Kavin Marsh",   "Lena Varga",     "Ruben Sato",    "Ishani Brook",  "Oscar Lindqvist",
    "Maya Ferreira", "Nikhil Dawes",   "Sofia Kerr",    "Jonah Pereira", "Tara Wynn",
    "Elias Mendez",  "Chloe Nakamura", "Arjun Bell",    "Hana Sorensen", "Felix Obi",
    "Leila Grant",   "Mateo Ashby",    "Zara Quinn",    "Samir Hale"};

struct Role {
  std::string_view department, title;
};
constexpr std::array<Role, 5> kRoles{{{"Design", "Product Designer"},
                                      {"Engineering", "Software Engineer"},
                                      {"People & Culture", "HR Specialist"},
                                      {"Marketing", "Brand Strategist"},
                                      {"Operations", "Operations Lead"}}};

struct SampleLeave {
  int employee;
  std::string_view type;
  int startOffset, endOffset;  // days from today
  std::string_view reason, status;
};
constexpr std::array<SampleLeave, 5> kLeaves{{
    {21, "Annual", 0, 1, "Family time", "Approved"},
    {22, "Sick", 0, 0, "Rest and recovery", "Approved"},
    {3, "Annual", 2, 4, "A little time to recharge", "Pending"},
    {7, "Casual", 1, 1, "Personal appointment", "Pending"},
    {12, "Annual", 7, 9, "Family trip", "Pending"},
}};

std::string lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string isoDate(sys_days day) { return dates::formatDate(std::chrono::year_month_day(day)); }

// Signs up the sample administrator as the first account of an empty workspace: the account,
// the organization name in the settings and the "Workspace created" entry, signed in. Its
// password is random and never shown; the sign-in is not remembered because nobody could ever
// present its token.
void signUpSampleAdministrator(Request& request) {
  const Json payload{{"name", kAdministratorName},
                     {"email", kAdministratorEmail},
                     {"company", kCompany},
                     {"password", newUuid() + newUuid()},
                     {"remember", false}};
  Request signUp{request.slot,  payload,         request.label,
                 request.clock, request.dialogs, request.dataDir};
  signup(signUp);
}

void insertAttendance(db::Connection& db, const std::string& employeeId, int d, sys_days today,
                      TimePoint now, const std::string& zone) {
  auto statement = db.prepare("INSERT INTO attendance VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
  for (int i = 0; i < 14; ++i) {
    if ((d + i) % 13 == 0 || (i == 0 && d >= 20)) continue;
    auto workDay = today - days(i);
    bool late = (d + i) % 9 == 0;
    auto clockIn = workDay + (late ? 4h + 5min : 3h + 25min);
    if (clockIn > now) continue;
    bool past = i > 0;
    std::optional<std::string> clockOut;
    if (past) clockOut = dates::formatMillisZ(workDay + 12h + 30min);
    int minutes = past ? (late ? 445 : 485) : 0;
    int overtime = past && !late ? 5 : 0;
    std::string_view status = late ? "Late" : (past ? "On time" : "Clocked in");
    statement.reset();
    statement
        .bindAll(newUuid(), employeeId, isoDate(workDay), dates::formatMillisZ(clockIn), clockOut,
                 past ? 60 : 0, "Sample attendance", zone, minutes, overtime, status, "Sample")
        .run();
  }
}

void insertEmployees(db::Connection& db, sys_days today, TimePoint now, const std::string& zone) {
  auto statement = db.prepare("INSERT INTO employees VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  for (int n = 1; n <= 24; ++n) {
    int d = n - 1;
    auto name = kNames[d];
    auto blank = name.find(' ');
    auto first = name.substr(0, blank);
    auto last = name.substr(blank + 1);
    char code[16];
    std::snprintf(code, sizeof code, "EMP-%04d", n);
    const auto& role = kRoles[d % 5];
    auto id = "demo-" + std::to_string(n);
    statement.reset();
    statement
        .bindAll(id, std::string_view(code), first, last,
                 lower(first) + "." + lower(last) + "@" + std::string(kDomain), "", role.department,
                 role.title, d % 4 == 0 ? "Remote" : "Colombo studio", "Full-time",
                 n == 24 ? "Onboarding" : "Active", isoDate(today - days(180 + 11 * d)),
                 std::int64_t{9'500'000} + std::int64_t{500'000} * d, "shift-standard",
                 dates::formatMillisZ(now - days(d)))
        .run();
    insertAttendance(db, id, d, today, now, zone);
  }
}

// Working days Monday to Friday, at least 1 (a sample leave may fall on a weekend).
std::int64_t leaveDays(sys_days start, sys_days end) {
  static const nlohmann::json kMondayToFriday = {1, 2, 3, 4, 5};
  return std::max<std::int64_t>(countWorkingDays(std::chrono::year_month_day(start),
                                                 std::chrono::year_month_day(end), kMondayToFriday),
                                1);
}

void insertLeaves(db::Connection& db, sys_days today) {
  auto statement = db.prepare(
      "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) "
      "VALUES(?,?,?,?,?,?,?,?)");
  for (const auto& leave : kLeaves) {
    auto start = today + days(leave.startOffset);
    auto end = today + days(leave.endOffset);
    statement.reset();
    statement
        .bindAll(newUuid(), "demo-" + std::to_string(leave.employee), leave.type, isoDate(start),
                 isoDate(end), leave.reason, leaveDays(start, end), leave.status)
        .run();
  }
}

void insertShifts(db::Connection& db) {
  db.prepare("INSERT INTO shifts VALUES(?,?,?,?,?,?)")
      .bindAll("shift-early", "Early birds", "07:00", "16:00", 60, "blue")
      .run();
  db.prepare("INSERT INTO shifts VALUES(?,?,?,?,?,?)")
      .bindAll("shift-late", "Evening studio", "14:00", "23:00", 60, "rose")
      .run();
}

void populate(Request& request) {
  signUpSampleAdministrator(request);
  auto document = loadSettings(request.db());
  auto zone = document.value("timezone", std::string());
  const auto* timeZone = dates::findZone(zone);
  if (!timeZone) throw ServiceError("Choose a valid IANA time zone");
  auto now = request.now();
  sys_days today(
      dates::localDate(std::chrono::time_point_cast<std::chrono::nanoseconds>(now), timeZone));
  auto& db = request.db();
  db::inTransaction(db, [&] {
    insertEmployees(db, today, now, zone);
    insertLeaves(db, today);
    insertShifts(db);
    writeAudit(request, "Sample workspace loaded",
               "24 fictional employees \u00b7 separate demo database");
  });
}

// Whether the sample file at `path` is still to be filled: it does not exist, has no schema yet,
// holds no account, or holds only the sample administrator without the entry that closes the
// fill (what an interrupted fill of earlier releases left). A file of a newer release is left
// for the open to refuse.
bool needsFilling(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  ReadOnlyFile file(path);
  auto& db = file.db();
  const auto version = db.queryInt("PRAGMA user_version");
  if (version != 1) return version == 0;
  auto unfinished = db.prepare(
      "SELECT NOT EXISTS(SELECT 1 FROM users) OR (NOT EXISTS(SELECT 1 FROM users WHERE email<>?) "
      "AND NOT EXISTS(SELECT 1 FROM audit_logs WHERE action='Sample workspace loaded'))");
  unfinished.bindAll(kAdministratorEmail);
  return unfinished.step() && unfinished.getInt(0) != 0;
}

// Fills a new sample workspace in a pending file beside `path`, then puts it in place of
// whatever unfinished file was there.
void buildSampleFile(Request& request, const std::filesystem::path& path) {
  // The old file's connection must be closed before the file is replaced.
  if (request.ws().sample) request.switchWorkspace(false);
  PendingFile pending(path);
  {
    auto slot = openWorkspace(pending.path(), true);
    Request fill{slot,          request.payload, request.label,
                 request.clock, request.dialogs, request.dataDir};
    populate(fill);
    // One self-contained file to move: the write-ahead log goes back into the database.
    slot->db.exec("PRAGMA journal_mode=DELETE");
  }
  removeDatabaseFile(path);
  std::error_code ec;
  std::filesystem::rename(pending.path(), path, ec);
  if (ec) throw SystemError(ec.message());
}

}  // namespace

std::string demo(Request& request) {
  const auto path = request.dataDir / kSampleWorkspaceFile;
  if (needsFilling(path)) buildSampleFile(request, path);
  request.switchWorkspace(true);
  if (!request.ws().sample) {
    throw ServiceError("Demo access is only available in the separate sample database");
  }

  auto admin = request.db().prepare(
      "SELECT id,name,email,role FROM users WHERE role='Administrator' LIMIT 1");
  if (admin.step()) {
    startSession(request,
                 {{"id", admin.getText(0)},
                  {"name", admin.getText(1)},
                  {"email", admin.getText(2)},
                  {"role", admin.getText(3)}},
                 std::nullopt);
  }
  return buildSnapshot(request);
}

}  // namespace nuvelo::service::methods
