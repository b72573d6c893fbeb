#pragma once

#include <filesystem>

#include "service/db.h"

namespace nuvelo::service::db {

// Copies the main database of `source` into the file `destination` (created or overwritten)
// with SQLite's online backup, 100 pages per step and no pause between steps. A step that finds
// the source busy or locked ends the copy with a DatabaseError, as does any other failure.
void onlineCopy(const Connection& source, const std::filesystem::path& destination);

}  // namespace nuvelo::service::db
