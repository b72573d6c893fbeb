/*
 * Chooses the workspace file of a data directory and opens it, bringing its schema up to date
 * before handing over the connection. The stored user_version decides the path: 0 creates the
 * schema, 1 goes straight to the additions, and 2 or more is refused.
 */
#include "service/workspace.h"

#include <system_error>

#include "domain/errors.h"
#include "service/db_copy.h"

namespace nuvelo::service {

namespace {

// nuvelo-human-resource.db → nuvelo-human-resource.pre-v1.bak
std::filesystem::path preVersionOneCopy(const std::filesystem::path& path) {
  auto copy = path;
  copy.replace_extension("pre-v1.bak");
  return copy;
}

bool isNonEmptyFile(const std::filesystem::path& path) {
  std::error_code ec;
  return path != ":memory:" && std::filesystem::is_regular_file(path, ec) &&
         std::filesystem::file_size(path, ec) > 0 && !ec;
}

}  // namespace

std::filesystem::path workspaceFileIn(const std::filesystem::path& dataDir) {
  std::error_code ec;
  auto legacy = dataDir / kLegacyWorkspaceFile;
  if (std::filesystem::exists(legacy, ec)) return legacy;
  return dataDir / kWorkspaceFile;
}

std::unique_ptr<Workspace> openWorkspace(const std::filesystem::path& path, bool sample) {
  // Must be determined before the connection opens, since opening and the switch to WAL can create
  // or write the file.
  bool hadContent = isNonEmptyFile(path);
  auto db = db::Connection::openReadWrite(path);
  db.exec("PRAGMA foreign_keys=ON; PRAGMA journal_mode=WAL; PRAGMA busy_timeout=5000;");

  auto version = db.queryInt("PRAGMA user_version");
  if (version >= 2) throw ServiceError("This database requires a newer application version");
  if (version == 0) {
    // The copy is taken before the schema transaction, so it holds the earlier content. A new or
    // empty file has nothing to preserve.
    if (hadContent) db::onlineCopy(db, preVersionOneCopy(path));
    db::inTransaction(db, [&] { createSchemaV1(db); });
  }
  createAdditions(db);

  auto workspace = std::make_unique<Workspace>(Workspace{path, std::move(db), sample, {}, {}});
  return workspace;
}

}  // namespace nuvelo::service
