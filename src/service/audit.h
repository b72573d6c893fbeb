#pragma once

#include <string_view>

#include "service/request.h"

namespace nuvelo::service {

// Appends one audit entry on the workspace connection (inside the caller's transaction when
// there is one). The actor is the current session user's name, or "System" without a session;
// the session's expiry does not matter. Throws DatabaseError; the caller decides.
void writeAudit(const Request& request, std::string_view action, std::string_view detail);

// The same for callers without a request (start-up's daily copy): actor "System".
void writeSystemAudit(db::Connection& db, TimePoint now, std::string_view action,
                      std::string_view detail);

}  // namespace nuvelo::service
