/*
 * Copies one SQLite database over another: copyInto steps an online backup until it is done, and
 * onlineCopy runs it into a file with the default steps, then changes that file's journal mode.
 */
#include "service/db_copy.h"

#include <memory>
#include <thread>

namespace nuvelo::service::db {

void copyInto(Connection& destination, const Connection& source, const CopySteps& steps) {
  sqlite3_backup* raw = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
  if (!raw) check(destination.handle(), sqlite3_errcode(destination.handle()));
  // Ensures that a throw from the loop still finishes the backup, which rolls back the unfinished
  // copy.
  std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> backup(raw,
                                                                           &sqlite3_backup_finish);
  for (;;) {
    faults::checkpoint();
    int rc = sqlite3_backup_step(backup.get(), steps.pages);
    if (rc == SQLITE_DONE) break;
    bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    if (rc != SQLITE_OK && !(busy && steps.waitWhenBusy)) {
      throw DatabaseError(rc, sqlite3_errstr(rc));
    }
    if (steps.pause.count() > 0) std::this_thread::sleep_for(steps.pause);
  }
  // Released first so that finish runs exactly once and its result is checked; the deleter would
  // discard it.
  check(destination.handle(), sqlite3_backup_finish(backup.release()));
}

void onlineCopy(const Connection& source, const std::filesystem::path& destination) {
  Connection target = Connection::openReadWrite(destination);
  copyInto(target, source, CopySteps{});
  // The pages carry the source's write-ahead-log flag; a copy is a file on its own.
  target.exec("PRAGMA journal_mode=DELETE");
}

}  // namespace nuvelo::service::db
