// Verified copies of the live workspace database and the validation of backup files.
//
// Every copy is made with SQLite's online backup into a pending file beside the destination,
// validated read-only and only then moved into place, so an existing destination is replaced
// only by a complete, valid copy and a failure leaves nothing behind.
#pragma once

#include <filesystem>
#include <optional>

#include "service/db.h"

namespace nuvelo::service {

// A scratch database file beside `destination`, named like it with its extension replaced by a
// new UUID and ".pending". The file and anything SQLite left beside it are removed when this
// goes out of scope, however the work ended.
class PendingFile {
 public:
  explicit PendingFile(const std::filesystem::path& destination);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A read-only connection to a file the service does not own (a backup to check or restore).
// SQLite creates -wal/-shm companions beside a write-ahead-log file even for a reader; the ones
// this reader created are removed again when it closes, so the folder is left as it was.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  db::Connection& db() { return *db_; }

 private:
  std::filesystem::path path_;
  bool hadWal_ = false;
  bool hadShm_ = false;
  std::optional<db::Connection> db_;
};

// Accepts `file` as a usable backup or throws: ServiceError "The selected file is not a
// compatible, valid backup" (integrity or schema version), "The backup has broken record
// references", or the settings document's parser/normalization message; DatabaseError when the
// file is not a SQLite database, a table or the settings row is missing. Never writes to it.
void validateBackup(const std::filesystem::path& file);

// Copies the live database `live` to `destination` through a validated pending file; the caller
// has refused live destinations (refuseLiveDestination). Throws the validation's failures,
// DatabaseError for SQLite failures and SystemError when the file cannot be moved into place.
// The pending file is removed in every case. Writes no audit entry (the caller does, once this
// returns).
void verifiedCopy(const db::Connection& live, const std::filesystem::path& destination);

}  // namespace nuvelo::service
