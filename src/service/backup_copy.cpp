/*
 * Checks backup files and makes copies that have passed the same check. verifiedCopy fills a
 * PendingFile, runs validateBackup on it through a ReadOnlyFile and renames it over the
 * destination. The two classes tidy up in their destructors, so a throw at any stage needs no
 * handling here.
 */
#include "service/backup_copy.h"

#include <array>
#include <system_error>

#include "domain/errors.h"
#include "domain/settings_document.h"
#include "nuvelo/platform.h"
#include "service/database_files.h"
#include "service/db_copy.h"
#include "service/ids.h"

namespace nuvelo::service {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNotABackup = "The selected file is not a compatible, valid backup";
constexpr const char* kBrokenReferences = "The backup has broken record references";

constexpr std::array<const char*, 10> kBackupTables{
    "settings", "users",   "shifts",        "employees",  "attendance",
    "leaves",   "payroll", "payroll_items", "audit_logs", "schema_migrations"};

fs::path withSuffix(const fs::path& path, const char* suffix) {
  // Plain += appends without a separator, so work.db becomes work.db-wal in the same folder.
  fs::path out = path;
  out += suffix;
  return out;
}

bool existsQuietly(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

void removeQuietly(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// SQLite writes whole pages only, and reads the missing end of a cut-off last page as zeros
// without noticing: a size that is not a whole number of pages means the file was truncated.
bool wholePages(const fs::path& file, const db::Connection& db) {
  const auto pageSize = db.queryInt("PRAGMA page_size");
  std::error_code ec;
  auto bytes = fs::file_size(file, ec);
  return pageSize > 0 && !ec && bytes % static_cast<std::uintmax_t>(pageSize) == 0;
}

}  // namespace

PendingFile::PendingFile(const fs::path& destination) : path_(destination) {
  // work.db becomes work.<uuid>.pending in the same folder, so the later rename stays beside the
  // destination.
  path_.replace_extension(newUuid() + ".pending");
}

PendingFile::~PendingFile() { removeDatabaseFile(path_); }

ReadOnlyFile::ReadOnlyFile(const fs::path& path)
    : path_(path),
      hadWal_(existsQuietly(withSuffix(path, "-wal"))),
      hadShm_(existsQuietly(withSuffix(path, "-shm"))) {
  // Opened last, because the two flags must record which companions existed before SQLite could
  // create its own.
  db_.emplace(db::Connection::openReadOnly(path));
}

ReadOnlyFile::~ReadOnlyFile() {
  // Close before looking: SQLite may itself remove the companions while closing.
  db_.reset();
  auto wal = withSuffix(path_, "-wal");
  std::error_code ec;
  // A reader never writes frames, so a log it created is empty; anything else is not ours.
  if (!hadWal_ && fs::exists(wal, ec) && fs::file_size(wal, ec) == 0 && !ec) removeQuietly(wal);
  if (!hadShm_ && !existsQuietly(wal)) removeQuietly(withSuffix(path_, "-shm"));
}

void validateBackup(const fs::path& file) {
  // Declared before the statements so they are finalized first; an unfinalized one would keep the
  // connection open past the reader's cleanup.
  ReadOnlyFile reader(file);
  auto& db = reader.db();

  auto integrity = db.prepare("PRAGMA integrity_check");
  // With 4096-byte pages, a file of 10000 bytes leaves a remainder of 1808 and is refused even if
  // SQLite answers "ok".
  bool intact = integrity.step() && integrity.textView(0) == "ok" && wholePages(file, db);
  const bool versionOne = db.queryInt("PRAGMA user_version") == 1;
  if (!intact || !versionOne) throw ServiceError(kNotABackup);

  for (const char* table : kBackupTables) {
    // Preparing alone resolves the table name, so a missing table throws without a row being read.
    db.prepare(std::string("SELECT * FROM ") + table + " LIMIT 1");
  }

  if (db.prepare("PRAGMA foreign_key_check").step()) throw ServiceError(kBrokenReferences);

  auto settingsRow = db.prepare("SELECT value FROM settings WHERE id=1");
  if (!settingsRow.step()) throw db::DatabaseError(SQLITE_ERROR, "the settings row is missing");
  settings::parseStored(settingsRow.textView(0));
}

void verifiedCopy(const db::Connection& live, const fs::path& destination) {
  PendingFile pending(destination);
  db::onlineCopy(live, pending.path());
  validateBackup(pending.path());
  std::error_code ec;
  fs::rename(pending.path(), destination, ec);
  if (ec) throw SystemError(ec.message());
}

}  // namespace nuvelo::service
