/*
 * Turns SQLite result codes into DatabaseError and ties handles to object lifetimes. A Connection
 * lends its raw handle to the Statements it prepares, and they use it to read error details, so it
 * has to stay open while they work. check must directly follow the call it judges, because a later
 * call on the same connection replaces the stored error.
 */
#include "service/db.h"

#include <utility>

namespace nuvelo::service::db {

namespace faults {
namespace {
// Kept per thread, so arming one thread does not disturb another; zero means disarmed.
thread_local long remaining = 0;
thread_local long counted = 0;
thread_local int injectedCode = SQLITE_IOERR;
}  // namespace
void armAfter(long calls, int resultCode) {
  remaining = calls;
  counted = 0;
  injectedCode = resultCode;
}
// Leaves counted as it is, so the total can still be read afterwards.
void disarm() { remaining = 0; }
long callsSinceArmed() { return counted; }

// Compiled to nothing outside test builds.
void checkpoint() {
#ifdef NUVELO_FAULT_INJECTION
  // After armAfter(3) two calls pass, the third takes remaining to 0 and throws, and later calls
  // pass again with counted still at 3.
  if (remaining > 0) {
    ++counted;
    if (--remaining == 0) {
      throw DatabaseError(injectedCode,
                          std::string("injected fault: ") + sqlite3_errstr(injectedCode));
    }
  }
#endif
}
}  // namespace faults

bool DatabaseError::isUniqueViolation() const {
  // The extended codes decide where present; the message text catches an error that carries only
  // the general constraint code.
  return extendedCode_ == SQLITE_CONSTRAINT_UNIQUE ||
         extendedCode_ == SQLITE_CONSTRAINT_PRIMARYKEY ||
         std::string_view(what()).find("UNIQUE constraint") != std::string_view::npos;
}

void check(sqlite3* db, int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
  int extended = db ? sqlite3_extended_errcode(db) : rc;
  // The low byte is the primary code. If the connection's stored code has a different one, it does
  // not describe this failure and rc is used instead. For rc 19 and a stored 2067, 2067 & 0xff is
  // 19, so the more precise 2067 is kept.
  if ((extended & 0xff) != (rc & 0xff)) extended = rc;
  const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  throw DatabaseError(extended, text ? text : sqlite3_errstr(rc));
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  faults::checkpoint();
  // The length is passed, so the text needs no terminating null. Only the first statement in it is
  // compiled. On failure SQLite leaves stmt_ null, so nothing leaks although the destructor will
  // not run.
  check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    db_ = other.db_;
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

// Finalizing null does nothing, which covers moved-from statements. The result is ignored because
// it only repeats a failure step has already thrown.
Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::int64_t value) {
  check(db_, sqlite3_bind_int64(stmt_, index, value));
  return *this;
}
Statement& Statement::bind(int index, double value) {
  check(db_, sqlite3_bind_double(stmt_, index, value));
  return *this;
}
Statement& Statement::bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may be gone before step
  // runs. A view with a null data pointer is bound as NULL, not as empty text.
  check(db_, sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8));
  return *this;
}
Statement& Statement::bind(int index, std::nullptr_t) {
  check(db_, sqlite3_bind_null(stmt_, index));
  return *this;
}
Statement& Statement::bind(int index, const std::optional<std::string>& value) {
  return value ? bind(index, std::string_view(*value)) : bind(index, nullptr);
}

bool Statement::step() {
  faults::checkpoint();
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  check(db_, rc);
  return false;
}

void Statement::run() {
  while (step()) {
  }
}

void Statement::reset() {
  // The returned code repeats the last step's error, so it is not checked. Bindings survive a
  // reset and need the separate call.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
const char* Statement::columnName(int column) const { return sqlite3_column_name(stmt_, column); }
int Statement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }
std::int64_t Statement::getInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::getDouble(int column) const { return sqlite3_column_double(stmt_, column); }
std::string Statement::getText(int column) const { return std::string(textView(column)); }
std::string_view Statement::textView(int column) const {
  // The text call must come before the byte count: it may convert the value, and the count then
  // matches the converted text. SQL NULL gives an empty view, so isNull is needed to tell it from
  // "".
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!data) return {};
  return {data, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

Connection Connection::openWith(const std::filesystem::path& path, int flags) {
  faults::checkpoint();
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.string().c_str(), &raw, flags, nullptr);
  Connection connection(raw);  // owns the handle even when the open failed
  // raw is null when SQLite could not allocate a handle; check then takes the text from rc alone.
  if (rc != SQLITE_OK) check(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  return connection;
}

Connection Connection::openReadWrite(const std::filesystem::path& path) {
  return openWith(
      path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
}

Connection Connection::openReadOnly(const std::filesystem::path& path) {
  return openWith(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
}

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

// Accepts the null left by a move, and puts off the real close while statements are still
// unfinalized.
Connection::~Connection() { sqlite3_close_v2(db_); }

void Connection::exec(const char* sql) {
  faults::checkpoint();
  check(db_, sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

void Connection::rollback() {
  check(db_, sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr));
}

Statement Connection::prepare(std::string_view sql) const { return Statement(db_, sql); }

std::int64_t Connection::queryInt(std::string_view sql) const {
  auto stmt = prepare(sql);
  return stmt.step() ? stmt.getInt(0) : 0;
}

std::int64_t Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }
int Connection::changes() const { return sqlite3_changes(db_); }

}  // namespace nuvelo::service::db
