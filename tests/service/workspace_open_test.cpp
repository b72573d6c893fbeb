// Opening, creating and migrating workspace database files.
#include <gtest/gtest.h>

#include <fstream>

#include "domain/errors.h"
#include "service/fixture.h"
#include "service/workspace.h"

namespace nuvelo::testing {
namespace {

using service::openWorkspace;

// (name, declared type, notnull, default, pk) of every column, in order.
std::vector<std::string> columnsOf(service::db::Connection& db, const std::string& table) {
  // Each column becomes one line such as "salary INTEGER NOT NULL DEFAULT 0", so a whole table can
  // be compared in a single check.
  std::vector<std::string> out;
  auto stmt = db.prepare(
      "SELECT name, type, \"notnull\", IFNULL(dflt_value,''), pk FROM "
      "pragma_table_info(?)");
  stmt.bindAll(table);
  while (stmt.step()) {
    // A column without a default arrives as empty text and gets no DEFAULT part. A default of
    // empty text arrives as two quote characters, so it still shows, as in reviewReason. TEXT keys
    // appear without NOT NULL because SQLite does not imply it for them.
    out.push_back(stmt.getText(0) + " " + stmt.getText(1) + (stmt.getInt(2) ? " NOT NULL" : "") +
                  (stmt.getText(3).empty() ? "" : " DEFAULT " + stmt.getText(3)) +
                  (stmt.getInt(4) ? " PK" : ""));
  }
  return out;
}

TEST(WorkspaceOpen, NewFileGetsTheFullSchemaColumnByColumn) {
  TempDir dir;
  auto path = dir.path() / "nuvelo-human-resource.db";
  auto ws = openWorkspace(path, false);
  auto& db = ws->db;

  using V = std::vector<std::string>;
  // Whole lists are compared, so a missing, extra, changed or moved column fails. Order counts
  // because INSERT statements without column names depend on it.
  EXPECT_EQ(columnsOf(db, "settings"), (V{"id INTEGER PK", "value TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "users"), (V{"id TEXT PK", "name TEXT NOT NULL", "email TEXT NOT NULL",
                                       "role TEXT NOT NULL", "passwordHash TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "shifts"),
            (V{"id TEXT PK", "name TEXT NOT NULL", "start TEXT NOT NULL", "end TEXT NOT NULL",
               "breakMinutes INTEGER NOT NULL", "color TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "employees"),
            (V{"id TEXT PK", "code TEXT NOT NULL", "firstName TEXT NOT NULL",
               "lastName TEXT NOT NULL", "email TEXT NOT NULL", "phone TEXT NOT NULL",
               "department TEXT NOT NULL", "title TEXT NOT NULL", "location TEXT NOT NULL",
               "type TEXT NOT NULL", "status TEXT NOT NULL", "hireDate TEXT NOT NULL",
               "salary INTEGER NOT NULL DEFAULT 0", "shiftId TEXT", "createdAt TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "attendance"),
            (V{"id TEXT PK", "employeeId TEXT NOT NULL", "workDate TEXT NOT NULL",
               "clockIn TEXT NOT NULL", "clockOut TEXT", "breakMinutes INTEGER NOT NULL",
               "reason TEXT NOT NULL", "timezone TEXT NOT NULL", "minutes INTEGER NOT NULL",
               "overtime INTEGER NOT NULL", "status TEXT NOT NULL", "source TEXT NOT NULL"}));
  EXPECT_EQ(
      columnsOf(db, "leaves"),
      (V{"id TEXT PK", "employeeId TEXT NOT NULL", "type TEXT NOT NULL", "startDate TEXT NOT NULL",
         "endDate TEXT NOT NULL", "reason TEXT NOT NULL", "days INTEGER NOT NULL",
         "status TEXT NOT NULL", "reviewReason TEXT NOT NULL DEFAULT ''", "reviewer TEXT"}));
  EXPECT_EQ(
      columnsOf(db, "payroll"),
      (V{"id TEXT PK", "period TEXT NOT NULL", "status TEXT NOT NULL",
         "employeeCount INTEGER NOT NULL", "base INTEGER NOT NULL", "allowances INTEGER NOT NULL",
         "deductions INTEGER NOT NULL", "total INTEGER NOT NULL", "createdAt TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "payroll_items"),
            (V{"id TEXT PK", "payrollId TEXT NOT NULL", "employeeId TEXT NOT NULL",
               "base INTEGER NOT NULL", "allowances INTEGER NOT NULL",
               "deductions INTEGER NOT NULL", "total INTEGER NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "audit_logs"),
            (V{"id INTEGER PK", "action TEXT NOT NULL", "detail TEXT NOT NULL",
               "actor TEXT NOT NULL", "createdAt TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "schema_migrations"),
            (V{"version INTEGER PK", "appliedAt TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "workspace_store"),
            (V{"key TEXT PK", "data TEXT NOT NULL", "updatedAt TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "persistent_sessions"),
            (V{"token TEXT PK", "userId TEXT NOT NULL", "remember INTEGER NOT NULL DEFAULT 1",
               "expiresAt TEXT NOT NULL", "createdAt TEXT NOT NULL"}));
  EXPECT_EQ(columnsOf(db, "user_auth_meta"),
            (V{"userId TEXT PK", "passwordSet INTEGER NOT NULL DEFAULT 1"}));

  // Returns the first column of the first row as text, whatever its type, and reports the SQL when
  // there is no row.
  auto one = [&](const char* sql) {
    auto stmt = db.prepare(sql);
    EXPECT_TRUE(stmt.step()) << sql;
    return stmt.getText(0);
  };
  EXPECT_EQ(one("PRAGMA user_version"), "1");
  // WAL mode is stored in the database file, but foreign_keys belongs to the connection and is
  // normally off in SQLite, so it has to be switched on at each opening.
  EXPECT_EQ(one("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(one("PRAGMA foreign_keys"), "1");
  EXPECT_EQ(one("SELECT count(*) FROM settings"), "1");
  EXPECT_EQ(one("SELECT id||'|'||name||'|'||start||'|'||\"end\"||'|'||breakMinutes||'|'||color "
                "FROM shifts"),
            "shift-standard|Standard day|09:00|18:00|60|violet");
  EXPECT_EQ(one("SELECT group_concat(version) FROM schema_migrations"), "1");
  // The name filter leaves out the indexes that SQLite creates by itself for keys and unique
  // columns. The inner ORDER BY gives the joined names a fixed order.
  EXPECT_EQ(one("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                "type='index' AND name NOT LIKE 'sqlite_%' ORDER BY name)"),
            "attendance_date,employees_department,leaves_dates");
  // A new file holds nothing worth saving, so no safety copy may appear beside it.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nuvelo-human-resource.pre-v1.bak"));
}

TEST(WorkspaceOpen, ReopeningAVersionOneDatabaseChangesNothing) {
  TempDir dir;
  auto path = dir.path() / "w.db";
  std::string before;
  {
    // The block closes the first workspace before the file is opened again, so the second opening
    // works from what is on disk.
    auto ws = openWorkspace(path, false);
    auto stmt = ws->db.prepare("SELECT group_concat(sql, ';') FROM sqlite_master");
    stmt.step();
    before = stmt.getText(0);
  }
  auto ws = openWorkspace(path, false);
  auto stmt = ws->db.prepare(
      "SELECT (SELECT group_concat(sql, ';') FROM sqlite_master), (SELECT count(*) FROM "
      "schema_migrations), (SELECT count(*) FROM shifts), (SELECT count(*) FROM settings)");
  ASSERT_TRUE(stmt.step());
  // The schema text must be identical, and the counts below must stay at one: a migration that ran
  // twice would add its version row or the starting shift and settings again.
  EXPECT_EQ(stmt.getText(0), before);
  EXPECT_EQ(stmt.getInt(1), 1);
  EXPECT_EQ(stmt.getInt(2), 1);
  EXPECT_EQ(stmt.getInt(3), 1);
}

TEST(WorkspaceOpen, NewerVersionIsRefusedAndNoTablesAreCreated) {
  TempDir dir;
  auto path = dir.path() / "w.db";
  {
    auto db = service::db::Connection::openReadWrite(path);
    // Only the version number is set and no table is made, so any table found at the end must come
    // from openWorkspace.
    db.exec("PRAGMA user_version=2;");
  }
  // A try block is used instead of EXPECT_THROW because the message is checked too. FAIL covers
  // the case where nothing is thrown.
  try {
    openWorkspace(path, false);
    FAIL() << "opened a version-2 database";
  } catch (const ServiceError& error) {
    EXPECT_STREQ(error.what(), "This database requires a newer application version");
  }
  auto db = service::db::Connection::openReadWrite(path);
  auto stmt = db.prepare("SELECT count(*) FROM sqlite_master");
  stmt.step();
  // The version is therefore checked before any part of the schema is written.
  EXPECT_EQ(stmt.getInt(0), 0);
}

TEST(WorkspaceOpen, NonEmptyVersionZeroFileGetsASafetyCopyFirst) {
  TempDir dir;
  auto path = dir.path() / "nuvelo-human-resource.db";
  {
    // A file that never had user_version set reports 0, the same as a new one. The table in it is
    // what makes it count as non-empty.
    auto db = service::db::Connection::openReadWrite(path);
    db.exec("CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('kept');");
  }
  auto ws = openWorkspace(path, false);
  // The copy lies beside the database, with ".pre-v1.bak" in place of the ".db" ending.
  auto copyPath = dir.path() / "nuvelo-human-resource.pre-v1.bak";
  ASSERT_TRUE(std::filesystem::exists(copyPath));
  // Opened read-only, so looking at the copy cannot change it.
  auto copy = service::db::Connection::openReadOnly(copyPath);
  auto stmt = copy.prepare("SELECT text FROM notes");
  ASSERT_TRUE(stmt.step());
  EXPECT_EQ(stmt.getText(0), "kept");
  // The original file went on to version 1 after the copy was made; the old data did not stop the
  // migration.
  auto version = ws->db.prepare("PRAGMA user_version");
  version.step();
  EXPECT_EQ(version.getInt(0), 1);
}

TEST(WorkspaceOpen, VersionZeroFileWithClashingTableStaysUnchanged) {
  TempDir dir;
  auto path = dir.path() / "w.db";
  {
    auto db = service::db::Connection::openReadWrite(path);
    // The name users is also needed by the schema, so creating that table must fail during the
    // migration.
    db.exec("CREATE TABLE users(x); INSERT INTO users VALUES(7);");
  }
  EXPECT_THROW(openWorkspace(path, false), service::db::DatabaseError);
  auto db = service::db::Connection::openReadWrite(path);
  // One table means that whatever the migration had created was rolled back. The old row is still
  // 7, and version 0 means the file is not marked as migrated.
  auto stmt = db.prepare(
      "SELECT (SELECT count(*) FROM sqlite_master), (SELECT x FROM users), "
      "(SELECT user_version FROM pragma_user_version)");
  stmt.step();
  EXPECT_EQ(stmt.getInt(0), 1);
  EXPECT_EQ(stmt.getInt(1), 7);
  EXPECT_EQ(stmt.getInt(2), 0);
}

TEST(WorkspaceOpen, ConstraintsHold) {
  TempDir dir;
  auto ws = openWorkspace(dir.path() / "w.db", false);
  auto& db = ws->db;
  struct Case {
    const char* what;
    const char* sql;
  };
  // Each statement breaks one rule and is otherwise complete: the settings table takes no second
  // row, a salary may not be negative, attendance needs an existing employee, and shift names are
  // unique regardless of case. The row for the missing employee also depends on foreign keys being
  // enabled on this connection.
  for (const Case& c : {
           Case{"a second settings row", "INSERT INTO settings VALUES(2,'{}')"},
           Case{"a negative salary",
                "INSERT INTO employees VALUES('e','C','A','B','a@b.c','1','D','T','L','Full-time',"
                "'Active','2026-01-01',-1,NULL,'2026-01-01T00:00:00.000Z')"},
           Case{"an attendance row for a missing employee",
                "INSERT INTO attendance VALUES('a','nobody','2026-01-01','x',NULL,0,'r','z',0,0,"
                "'s','web')"},
           Case{"a shift name differing only in case",
                "INSERT INTO shifts VALUES('s2','STANDARD DAY','09:00','17:00',0,'blue')"},
       }) {
    EXPECT_THROW(db.exec(c.sql), service::db::DatabaseError) << c.what;
  }
}

TEST(WorkspaceOpen, DeletingAUserCascadesToAuthMetaButNotToRememberedSessions) {
  TempDir dir;
  auto ws = openWorkspace(dir.path() / "w.db", false);
  auto& db = ws->db;
  // The user is referenced from three tables, each of which reacts to the deletion in its own way.
  db.exec(
      "INSERT INTO users VALUES('u1','A','a@x.io','Administrator','h');"
      "INSERT INTO user_auth_meta VALUES('u1',1);"
      "INSERT INTO persistent_sessions VALUES('t','u1',1,'x','y');"
      "INSERT INTO employees VALUES('e','C','A','B','a@b.c','1','D','T','L','Full-time','Active',"
      "'2026-01-01',0,NULL,'2026-01-01T00:00:00.000Z');"
      "INSERT INTO leaves VALUES('l','e','Annual','2026-01-02','2026-01-02','r',1,'Approved','',"
      "'u1');");
  // A reviewed leave blocks the deletion, so the reviewer must be cleared first, as the next
  // statement does.
  EXPECT_THROW(db.exec("DELETE FROM users WHERE id='u1'"), service::db::DatabaseError);
  db.exec("UPDATE leaves SET reviewer=NULL; DELETE FROM users WHERE id='u1';");
  auto stmt = db.prepare(
      "SELECT (SELECT count(*) FROM user_auth_meta), (SELECT count(*) FROM persistent_sessions)");
  stmt.step();
  EXPECT_EQ(stmt.getInt(0), 0);
  // The remembered session outlives its user, because nothing in the schema removes it. Code that
  // deletes an account has to delete these rows itself.
  EXPECT_EQ(stmt.getInt(1), 1);
}

TEST(WorkspaceOpen, LegacyFileTakesPrecedence) {
  TempDir dir;
  // Both files exist and both are empty, so neither presence nor content can decide, only the
  // order of preference between the names.
  std::ofstream(dir.path() / "tolvane-hr.db").close();
  std::ofstream(dir.path() / "nuvelo-human-resource.db").close();
  EXPECT_EQ(service::workspaceFileIn(dir.path()), dir.path() / "tolvane-hr.db");
}

}  // namespace
}  // namespace nuvelo::testing
