#include "service/db_copy.h"

#include <memory>

namespace nuvelo::service::db {

void onlineCopy(const Connection& source, const std::filesystem::path& destination) {
  Connection target = Connection::openReadWrite(destination);
  sqlite3_backup* raw = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
  if (!raw) check(target.handle(), sqlite3_errcode(target.handle()));
  std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> backup(raw,
                                                                           &sqlite3_backup_finish);
  for (;;) {
    faults::checkpoint();
    int rc = sqlite3_backup_step(backup.get(), 100);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_OK) throw DatabaseError(rc, sqlite3_errstr(rc));
  }
  check(target.handle(), sqlite3_backup_finish(backup.release()));
}

}  // namespace nuvelo::service::db
