#include "service/settings_store.h"

#include "domain/settings_document.h"

namespace nuvelo::service {

nlohmann::json loadSettings(const db::Connection& db) {
  auto stmt = db.prepare("SELECT value FROM settings WHERE id=1");
  // A missing row or a non-text value is as unreadable as text that is not JSON.
  std::string stored = stmt.step() ? stmt.getText(0) : std::string();
  return settings::parseStored(stored);
}

}  // namespace nuvelo::service
