// Helpers for tests of copies and restores: folder listings and backup files made to measure.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "service/db.h"
#include "service/workspace.h"

namespace nuvelo::testing {

inline constexpr const char* kNotABackup = "The selected file is not a compatible, valid backup";
inline constexpr const char* kDatabaseFailed =
    "The local database operation could not be completed";

// The names of the entries in `folder`.
inline std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    out.insert(entry.path().filename().string());
  }
  return out;
}

// The whole file in one read ("" when it cannot be read).
inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The first column of the first row of `sql` in the database file at `path`, read-only.
inline std::string scalarIn(const std::filesystem::path& path, const std::string& sql) {
  auto db = service::db::Connection::openReadOnly(path);
  auto stmt = db.prepare(sql);
  return stmt.step() ? stmt.getText(0) : std::string();
}

// A complete version-1 workspace file at `path` holding one administrator, `marker`@example.com,
// after `edit` (SQL run with foreign keys off, to plant faults) has been applied.
inline void makeWorkspaceFile(const std::filesystem::path& path, const std::string& marker,
                              const std::string& edit = {}) {
  auto ws = service::openWorkspace(path, false);
  ws->db.prepare("INSERT INTO users VALUES(?,?,?,'Administrator','x')")
      .bindAll("user-" + marker, "Admin " + marker, marker + "@example.com")
      .run();
  if (!edit.empty()) {
    ws->db.exec("PRAGMA foreign_keys=OFF");
    ws->db.exec(edit.c_str());
  }
}

}  // namespace nuvelo::testing
