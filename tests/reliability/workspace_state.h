// A saved state of the host's open workspace (database content and current session) that a
// test can put back after a request changed it, without reopening the host.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "nuvelo/host.h"
#include "service/db.h"
#include "service/workspace.h"

namespace nuvelo::testing {

class WorkspaceState {
 public:
  // Copies the open workspace's database to `file` (which must not exist) and keeps the session.
  WorkspaceState(WorkspaceHost& host, std::filesystem::path file)
      : file_(std::move(file)), session_(host.workspaceForTesting().session) {
    auto copy = host.workspaceForTesting().db.prepare("VACUUM INTO ?");
    copy.bindAll(file_.string()).run();
  }

  // Puts the saved content back into the open workspace's connection, and the saved session.
  void restore(WorkspaceHost& host) const {
    auto& workspace = host.workspaceForTesting();
    auto source = service::db::Connection::openReadOnly(file_);
    std::unique_ptr<sqlite3_backup, decltype(&sqlite3_backup_finish)> backup(
        sqlite3_backup_init(workspace.db.handle(), "main", source.handle(), "main"),
        &sqlite3_backup_finish);
    if (!backup || sqlite3_backup_step(backup.get(), -1) != SQLITE_DONE) {
      throw std::runtime_error("could not put the saved workspace back");
    }
    workspace.session = session_;
    workspace.throttle.clear();
  }

  nlohmann::json sessionUser() const { return session_ ? session_->user : nlohmann::json(); }

 private:
  std::filesystem::path file_;
  std::optional<service::Session> session_;
};

}  // namespace nuvelo::testing
