/*
 * Replaces the stored settings document after a permission check and a guard on the currency; the
 * update and its audit entry go to commitWithSnapshot in one callback.
 */
#include "domain/errors.h"
#include "domain/settings_document.h"
#include "service/audit.h"
#include "service/methods.h"
#include "service/session.h"
#include "service/settings_store.h"
#include "service/snapshot.h"

namespace nuvelo::service::methods {

namespace {

// Only the existence of a first row matters; its values are not read.
bool anyRow(const db::Connection& db, const char* sql) { return db.prepare(sql).step(); }

}  // namespace

std::string settings(Request& request) {
  requireSession(request, "settings.write");
  // Name lookup before :: ignores functions, so this reaches the settings namespace even inside a
  // function called settings.
  auto document = settings::normalize(request.payload);
  auto stored = loadSettings(request.db());

  // Amounts already recorded are in the old currency; changing it would silently rescale them.
  if (document["currency"] != stored["currency"] &&
      (anyRow(request.db(), "SELECT id FROM payroll LIMIT 1") ||
       anyRow(request.db(), "SELECT id FROM employees WHERE salary>0 LIMIT 1"))) {
    throw ServiceError("Currency cannot change after salary or payroll amounts exist");
  }

  return commitWithSnapshot(request, [&] {
    request.db()
        .prepare("UPDATE settings SET value=? WHERE id=1")
        .bindAll(settings::serialize(document))
        .run();
    writeAudit(request, "Settings updated", "Branding and regional preferences");
  });
}

}  // namespace nuvelo::service::methods
