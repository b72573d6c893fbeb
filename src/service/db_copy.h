// Copies between SQLite databases with the online backup interface, one step of pages at a time,
// so that a large database never has to be held in memory.
#pragma once

#include <chrono>
#include <filesystem>

#include "service/db.h"

namespace nuvelo::service::db {

// How a copy proceeds between its steps.
struct CopySteps {
  int pages = 100;                     // pages per step
  std::chrono::milliseconds pause{0};  // after every step that is not the last
  bool waitWhenBusy = false;           // busy/locked: pause and try again instead of failing
};

// Copies the main database of `source` over the main database of `destination` in steps.
// Any failing step (and, unless `steps.waitWhenBusy`, a busy or locked one) throws
// DatabaseError; SQLite leaves the destination as it was when the copy does not complete.
void copyInto(Connection& destination, const Connection& source, const CopySteps& steps);

// Copies the main database of `source` into the file `destination` (created or overwritten),
// 100 pages per step with no pause; a busy or locked source ends the copy with a DatabaseError,
// as does any other failure. The copy is left in rollback-journal mode so that it is one
// self-contained file: reading it later leaves no -wal/-shm companions behind.
void onlineCopy(const Connection& source, const std::filesystem::path& destination);

}  // namespace nuvelo::service::db
