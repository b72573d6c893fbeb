// The version-1 schema. Column order matters: several statements insert by position.
#include "domain/settings_document.h"
#include "service/workspace.h"

namespace nuvelo::service {

namespace {

// Runs once on a database that has none of these tables: a plain CREATE TABLE fails if the table
// exists. The constraints carry rules that methods rely on: one settings row (id 1), one
// attendance row per employee and day, one payroll run per period, and emails and shift names that
// may not differ by ASCII case alone. A null clockOut is a day not yet clocked out. The last
// statement sets user_version to 1; needsFilling in sample.cpp takes 0 to mean a file without a
// schema.
constexpr const char* kSchemaV1 = R"sql(
CREATE TABLE settings(id INTEGER PRIMARY KEY CHECK(id=1), value TEXT NOT NULL);
CREATE TABLE users(
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  role TEXT NOT NULL,
  passwordHash TEXT NOT NULL);
CREATE TABLE shifts(
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  start TEXT NOT NULL,
  "end" TEXT NOT NULL,
  breakMinutes INTEGER NOT NULL,
  color TEXT NOT NULL);
CREATE TABLE employees(
  id TEXT PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  firstName TEXT NOT NULL,
  lastName TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  phone TEXT NOT NULL,
  department TEXT NOT NULL,
  title TEXT NOT NULL,
  location TEXT NOT NULL,
  type TEXT NOT NULL,
  status TEXT NOT NULL,
  hireDate TEXT NOT NULL,
  salary INTEGER NOT NULL DEFAULT 0 CHECK(salary>=0),
  shiftId TEXT REFERENCES shifts(id),
  createdAt TEXT NOT NULL);
CREATE INDEX employees_department ON employees(department,status);
CREATE TABLE attendance(
  id TEXT PRIMARY KEY,
  employeeId TEXT NOT NULL REFERENCES employees(id),
  workDate TEXT NOT NULL,
  clockIn TEXT NOT NULL,
  clockOut TEXT,
  breakMinutes INTEGER NOT NULL,
  reason TEXT NOT NULL,
  timezone TEXT NOT NULL,
  minutes INTEGER NOT NULL,
  overtime INTEGER NOT NULL,
  status TEXT NOT NULL,
  source TEXT NOT NULL,
  UNIQUE(employeeId,workDate));
CREATE INDEX attendance_date ON attendance(workDate);
CREATE TABLE leaves(
  id TEXT PRIMARY KEY,
  employeeId TEXT NOT NULL REFERENCES employees(id),
  type TEXT NOT NULL,
  startDate TEXT NOT NULL,
  endDate TEXT NOT NULL,
  reason TEXT NOT NULL,
  days INTEGER NOT NULL,
  status TEXT NOT NULL,
  reviewReason TEXT NOT NULL DEFAULT '',
  reviewer TEXT REFERENCES users(id));
CREATE INDEX leaves_dates ON leaves(startDate,endDate,status);
CREATE TABLE payroll(
  id TEXT PRIMARY KEY,
  period TEXT NOT NULL UNIQUE,
  status TEXT NOT NULL,
  employeeCount INTEGER NOT NULL,
  base INTEGER NOT NULL,
  allowances INTEGER NOT NULL,
  deductions INTEGER NOT NULL,
  total INTEGER NOT NULL,
  createdAt TEXT NOT NULL);
CREATE TABLE payroll_items(
  id TEXT PRIMARY KEY,
  payrollId TEXT NOT NULL REFERENCES payroll(id),
  employeeId TEXT NOT NULL REFERENCES employees(id),
  base INTEGER NOT NULL,
  allowances INTEGER NOT NULL,
  deductions INTEGER NOT NULL,
  total INTEGER NOT NULL);
CREATE TABLE audit_logs(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  action TEXT NOT NULL,
  detail TEXT NOT NULL,
  actor TEXT NOT NULL,
  createdAt TEXT NOT NULL);
CREATE TABLE schema_migrations(version INTEGER PRIMARY KEY, appliedAt TEXT NOT NULL);
INSERT INTO schema_migrations VALUES(1, datetime('now'));
PRAGMA user_version=1;
)sql";

// IF NOT EXISTS makes this script repeatable, but it also skips a table that is already there, so
// a column added here would not reach existing files. It leaves user_version alone.
// persistent_sessions has no foreign key to users, so deleting a user does not remove its rows
// there, unlike user_auth_meta, which cascades.
constexpr const char* kAdditions = R"sql(
CREATE TABLE IF NOT EXISTS workspace_store(
  key TEXT PRIMARY KEY,
  data TEXT NOT NULL,
  updatedAt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS persistent_sessions(
  token TEXT PRIMARY KEY,
  userId TEXT NOT NULL,
  remember INTEGER NOT NULL DEFAULT 1,
  expiresAt TEXT NOT NULL,
  createdAt TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS user_auth_meta(
  userId TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  passwordSet INTEGER NOT NULL DEFAULT 1);
)sql";

}  // namespace

// Opens no transaction itself, so undoing a half-built schema after a failure is up to the caller.
void createSchemaV1(db::Connection& db) {
  db.exec(kSchemaV1);
  // The row must exist from the start: the settings method saves with UPDATE ... WHERE id=1, which
  // would change nothing without it.
  db.prepare("INSERT INTO settings VALUES(1,?)")
      .bindAll(settings::serialize(settings::defaults()))
      .run();
  // The sample employees refer to this shift by its id, so renaming the id means changing
  // sample.cpp too. 09:00 to 18:00 less the 60-minute break is 480 working minutes.
  db.prepare("INSERT INTO shifts VALUES(?,?,?,?,?,?)")
      .bindAll("shift-standard", "Standard day", "09:00", "18:00", 60, "violet")
      .run();
}

// Can be run again on a database that already has these tables.
void createAdditions(db::Connection& db) { db.exec(kAdditions); }

}  // namespace nuvelo::service
