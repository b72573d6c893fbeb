// The open workspace: one database file with its connection and per-database state.
//
// Owned by the WorkspaceHost and replaced as a whole when the host switches files; used only
// under the workspace lock.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "nuvelo/platform.h"
#include "service/db.h"

namespace nuvelo::service {

inline constexpr const char* kWorkspaceFile = "nuvelo-human-resource.db";
inline constexpr const char* kLegacyWorkspaceFile = "tolvane-hr.db";
inline constexpr const char* kSampleWorkspaceFile = "sample-workspace.db";

struct Session {
  nlohmann::json user;               // exactly id, name, email, role
  std::optional<std::string> token;  // set when the sign-in was remembered
  TimePoint expiresAt;               // 8 hours after the sign-in; never extended
};

struct ThrottleEntry {
  int failures = 0;
  TimePoint windowEnd;
};

struct Workspace {
  std::filesystem::path path;
  db::Connection db;
  bool sample = false;
  std::optional<Session> session;
  std::unordered_map<std::string, ThrottleEntry> throttle;  // by trimmed, lower-cased e-mail
  std::size_t snapshotSizeHint = 0;  // size of the last snapshot, to allocate the next at once
};

// Opens (creating or migrating as needed) the database at `path`. Throws ServiceError for a
// database from a newer release, DatabaseError for SQLite failures; nothing is left half-made.
std::unique_ptr<Workspace> openWorkspace(const std::filesystem::path& path, bool sample);

// The workspace database file of a data directory: the legacy file when it exists.
std::filesystem::path workspaceFileIn(const std::filesystem::path& dataDir);

// Creates the version-1 schema with its default rows (inside the caller's transaction).
void createSchemaV1(db::Connection& db);
// The tables added on every open when missing.
void createAdditions(db::Connection& db);

}  // namespace nuvelo::service
