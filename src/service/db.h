// A thin RAII layer over the SQLite C API: one Connection per open workspace, Statements that
// finalize themselves, DatabaseError for every failure, and the transaction convention.
//
// Errors: every failing SQLite call throws DatabaseError carrying the result codes and SQLite's
// text. That text is for logs and tests only; the host maps it to a generic user message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nuvelo::service::db {

class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(int extendedCode, const std::string& message)
      : std::runtime_error(message), extendedCode_(extendedCode) {}
  int code() const { return extendedCode_ & 0xff; }
  int extendedCode() const { return extendedCode_; }
  bool isUniqueViolation() const;

 private:
  int extendedCode_;
};

// A prepared statement. Owns its sqlite3_stmt. Bind indexes are 1-based; column indexes 0-based.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, double value);
  Statement& bind(int index, std::string_view value);
  Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, const std::string& value) {
    return bind(index, std::string_view(value));
  }
  Statement& bind(int index, std::nullptr_t);
  Statement& bind(int index, const std::optional<std::string>& value);

  // Binds every argument in order, starting at index 1.
  template <class... Args>
  Statement& bindAll(const Args&... args) {
    int index = 0;
    (bind(++index, args), ...);
    return *this;
  }

  // Advances; true when a row is ready, false when done. Throws on failure.
  bool step();
  // Steps to completion (for statements that return no rows).
  void run();
  // Makes the statement ready to run again and clears its bindings.
  void reset();

  int columnCount() const;
  const char* columnName(int column) const;
  int columnType(
      int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
  bool isNull(int column) const { return columnType(column) == SQLITE_NULL; }
  std::int64_t getInt(int column) const;
  double getDouble(int column) const;
  std::string getText(int column) const;
  std::string_view textView(int column) const;  // valid until the next step/reset

  sqlite3_stmt* handle() const { return stmt_; }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
 public:
  // Opens `path` read-write, creating it when missing, with URI names allowed and without
  // SQLite's connection mutex (the workspace lock serializes all use).
  static Connection openReadWrite(const std::filesystem::path& path);
  // Opens an existing file read-only (validation of backup files).
  static Connection openReadOnly(const std::filesystem::path& path);

  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  // Runs one or more statements given as plain SQL text.
  void exec(const char* sql);
  // "ROLLBACK", never subject to fault injection; throws when it fails.
  void rollback();
  Statement prepare(std::string_view sql) const;
  // The first column of the first row of `sql` as an integer (0 when there is no row), e.g. a
  // pragma's value. Throws DatabaseError like prepare/step.
  std::int64_t queryInt(std::string_view sql) const;
  std::int64_t lastInsertRowid() const;
  int changes() const;

  sqlite3* handle() const { return db_; }

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  static Connection openWith(const std::filesystem::path& path, int flags);
  sqlite3* db_ = nullptr;
};

// Throws DatabaseError for `rc` when it is not SQLITE_OK/ROW/DONE, with the connection's text.
void check(sqlite3* db, int rc);

// Runs `work` inside "BEGIN IMMEDIATE" … "COMMIT". On any exception after BEGIN succeeded it
// executes "ROLLBACK" and rethrows the first failure (a failing ROLLBACK reports its own).
template <class Work>
decltype(auto) inTransaction(Connection& connection, Work&& work) {
  connection.exec("BEGIN IMMEDIATE");
  try {
    if constexpr (std::is_void_v<decltype(work())>) {
      work();
      connection.exec("COMMIT");
    } else {
      auto result = work();
      connection.exec("COMMIT");
      return result;
    }
  } catch (...) {
    connection.rollback();
    throw;
  }
}

// Test-only fault injection. When armed, the k-th SQLite call from now on this thread fails
// with the given result code before it reaches SQLite. Counted calls: opening a connection,
// preparing a statement, stepping one, Connection::exec and each step of an online copy
// (ROLLBACK is never counted, so a failure can always be undone). Compiled in only with
// NUVELO_FAULT_INJECTION; without it arming has no effect and `kCompiled` is false.
namespace faults {
#ifdef NUVELO_FAULT_INJECTION
inline constexpr bool kCompiled = true;
#else
inline constexpr bool kCompiled = false;
#endif
void armAfter(long calls, int resultCode = SQLITE_IOERR);  // 1 = the next call fails; 0 disarms
void disarm();
long callsSinceArmed();  // calls counted while armed (to learn a request's call count)
// One counted call: throws the armed DatabaseError when it is this call's turn.
void checkpoint();
}  // namespace faults

}  // namespace nuvelo::service::db
