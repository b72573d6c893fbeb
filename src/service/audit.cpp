/*
 * Adds rows to audit_logs. Both entry points settle the actor and pass it to insertEntry, which
 * stamps createdAt from the time it is given.
 */
#include "service/audit.h"

#include "domain/dates.h"

namespace nuvelo::service {

namespace {

void insertEntry(db::Connection& db, TimePoint now, std::string_view action,
                 std::string_view detail, std::string_view actor) {
  db.prepare("INSERT INTO audit_logs(action,detail,actor,createdAt) VALUES(?,?,?,?)")
      .bindAll(action, detail, actor, dates::formatMillisZ(now))
      .run();
}

}  // namespace

void writeAudit(const Request& request, std::string_view action, std::string_view detail) {
  std::string_view actor = "System";
  const auto& session = request.ws().session;
  if (session) {
    auto name = session->user.find("name");
    // A session whose name is missing or not text also keeps "System".
    if (name != session->user.end() && name->is_string()) {
      // The view points into the session's own JSON string.
      actor = name->get_ref<const std::string&>();
    }
  }
  insertEntry(request.db(), request.now(), action, detail, actor);
}

void writeSystemAudit(db::Connection& db, TimePoint now, std::string_view action,
                      std::string_view detail) {
  insertEntry(db, now, action, detail, "System");
}

}  // namespace nuvelo::service
