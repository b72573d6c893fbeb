// Test rows for the HR record tests: employees and settings written straight to the database,
// so a test can set up exactly the state it needs.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/settings_document.h"
#include "service/db.h"

namespace nuvelo::testing {

struct EmployeeRow {
  std::string id;
  std::string firstName = "Ann";
  std::string lastName = "Perera";
  std::string department = "Operations";
  std::string status = "Active";
  std::string hireDate = "2025-01-01";
  std::int64_t salary = 0;
  std::string createdAt = "2026-01-01T00:00:00.000Z";
};

inline void insertEmployee(service::db::Connection& db, const EmployeeRow& row) {
  db.prepare("INSERT INTO employees VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
      .bindAll(row.id, "EMP-" + row.id, row.firstName, row.lastName, row.id + "@example.com", "",
               row.department, "Officer", "Head office", "Full-time", row.status, row.hireDate,
               row.salary, "shift-standard", row.createdAt)
      .run();
}

// Merges `patch` (JSON merge patch) into the stored settings document; null changes nothing.
inline void patchSettings(service::db::Connection& db, const nlohmann::json& patch) {
  if (patch.is_null()) return;
  auto stmt = db.prepare("SELECT value FROM settings WHERE id=1");
  stmt.step();
  auto document = nlohmann::json::parse(stmt.getText(0));
  document.merge_patch(patch);
  db.prepare("UPDATE settings SET value=? WHERE id=1").bindAll(document.dump()).run();
}

// Puts the default settings document back.
inline void resetSettings(service::db::Connection& db) {
  db.prepare("UPDATE settings SET value=? WHERE id=1")
      .bindAll(settings::serialize(settings::defaults()))
      .run();
}

// A users row for an acting test user, so that columns referring to users accept its id.
inline void insertUser(service::db::Connection& db, const std::string& id,
                       const std::string& role) {
  db.prepare("INSERT INTO users VALUES(?,?,?,?,?)")
      .bindAll(id, "Test User", id + "@example.com", role, "x")
      .run();
}

}  // namespace nuvelo::testing
