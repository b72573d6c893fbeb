// Set-up helpers for the HR record tests: employees through saveEmployee, and settings and user
// rows written straight to the database so a test can set up exactly the state it needs.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/settings_document.h"
#include "domain/text.h"
#include "service/db.h"
#include "service/employee_payload.h"
#include "service/fixture.h"

namespace nuvelo::testing {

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

class RecordsTest : public ServiceTest {
 protected:
  // Creates an employee through saveEmployee (as an Administrator, keeping the caller's
  // session) and returns its id. `changes` are merged into a valid payload whose e-mail
  // address is made from the first name.
  std::string hire(const std::string& firstName, const nlohmann::json& changes = nullptr) {
    auto payload = employeePayload(firstName, text::toLower(firstName) + "@example.com");
    if (changes.is_object()) payload.merge_patch(changes);
    auto session = workspace().session;
    actAs("Administrator");
    ok("saveEmployee", payload);
    workspace().session = session;
    return scalar("SELECT id FROM employees ORDER BY rowid DESC LIMIT 1");
  }
};

}  // namespace nuvelo::testing
