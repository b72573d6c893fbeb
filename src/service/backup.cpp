// Design notes: both methods hold the workspace lock for their whole run, dialogs included, so
// nothing else touches the live database between the checks and the copy. A restore keeps the
// open connection: the chosen file goes into a staging copy (brought to the live page size and
// given the tables added on open), whose pages then overwrite the live ones in SQLite's online
// backup, one write transaction: a restore that fails leaves the live database as it was. A
// safety copy of the live database is taken first all the same.
#include <date/date.h>

#include <chrono>

#include "domain/errors.h"
#include "service/audit.h"
#include "service/backup_copy.h"
#include "service/database_files.h"
#include "service/db_copy.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/session.h"

namespace nuvelo::service::methods {

namespace {

constexpr const char* kFilterName = "SQLite backup";

std::string savedResult(bool saved) { return nlohmann::json{{"saved", saved}}.dump(); }

// Nuvelo-Human-Resource-backup-2026-03-02-091530.db
std::string proposedBackupName(TimePoint now) {
  return "Nuvelo-Human-Resource-backup-" +
         date::format("%Y-%m-%d-%H%M%S", std::chrono::floor<std::chrono::seconds>(now)) + ".db";
}

// nuvelo-human-resource.db → nuvelo-human-resource.before-restore-<uuid>.db
std::filesystem::path safetyCopyPath(const std::filesystem::path& live) {
  auto path = live;
  path.replace_extension("before-restore-" + newUuid() + ".db");
  return path;
}

void takeSafetyCopy(const db::Connection& live, const std::filesystem::path& path) {
  try {
    db::onlineCopy(live, path);
  } catch (...) {
    // An incomplete safety copy (or the journal of one) would only mislead whoever looks for it.
    removeDatabaseFile(path);
    throw;
  }
}

// The online backup cannot change the page size of a database in write-ahead-log mode, so a
// backup written with other pages (by another tool, or an older file) is rewritten with the live
// database's page size first. The staging copy is in rollback-journal mode, where VACUUM can.
void matchPageSize(db::Connection& staging, const db::Connection& live) {
  const auto wanted = live.queryInt("PRAGMA page_size");
  if (staging.queryInt("PRAGMA page_size") == wanted) return;
  staging.exec(("PRAGMA page_size=" + std::to_string(wanted)).c_str());
  staging.exec("VACUUM");
}

// Copies the chosen file into the live connection. It goes through a staging copy that also gets
// the tables added on every open (a valid backup need not carry them), so the live database
// receives the whole new content in one step or, when anything fails, keeps its own.
void replaceLiveContent(db::Connection& live, const std::filesystem::path& livePath,
                        const std::filesystem::path& source) {
  PendingFile staging(livePath);
  {
    ReadOnlyFile chosen(source);
    db::onlineCopy(chosen.db(), staging.path());
  }
  auto content = db::Connection::openReadWrite(staging.path());
  matchPageSize(content, live);
  createAdditions(content);
  db::copyInto(live, content,
               {.pages = 128, .pause = std::chrono::milliseconds(5), .waitWhenBusy = true});
}

}  // namespace

std::string backup(Request& request) {
  requireSession(request, "backup");
  auto destination = request.dialogs.saveFile(
      {"Back up workspace", proposedBackupName(request.now()), kFilterName, {"db"}});
  if (!destination) return savedResult(false);
  refuseLiveDestination(request, *destination,
                        "Choose a backup location outside the live database");
  verifiedCopy(request.db(), *destination);
  writeAudit(request, "Backup created", "Verified SQLite snapshot");
  return savedResult(true);
}

std::string restore(Request& request) {
  requireSession(request, "backup");
  auto source = request.dialogs.openFile({"Restore workspace", {}, kFilterName, {"db"}});
  if (!source) return savedResult(false);
  validateBackup(*source);
  bool confirmed = request.dialogs.confirm(
      "Restore this workspace?",
      "Replace the current workspace with this backup? A safety backup will be kept. You will "
      "need the credentials from the restored backup.");
  if (!confirmed) return savedResult(false);

  // Time passed while the dialogs were open: the session may have ended meanwhile.
  requireSession(request, "backup");
  auto& workspace = request.ws();
  if (namesDatabaseFile(workspace.path, *source)) {
    throw ServiceError("Choose a separate backup file");
  }
  validateBackup(*source);
  takeSafetyCopy(workspace.db, safetyCopyPath(workspace.path));

  replaceLiveContent(workspace.db, workspace.path, *source);
  workspace.session.reset();
  workspace.throttle.clear();
  return savedResult(true);
}

}  // namespace nuvelo::service::methods
