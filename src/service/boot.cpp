/*
 * boot reports, as JSON, the product version and whether the users table holds any row; snapshot
 * passes straight on to buildSnapshot.
 */
#include "nuvelo/host.h"
#include "service/methods.h"
#include "service/snapshot.h"

namespace nuvelo::service::methods {

std::string boot(Request& request) {
  auto stmt = request.db().prepare("SELECT id FROM users LIMIT 1");
  bool initialized = stmt.step();
  return nlohmann::json{{"initialized", initialized}, {"version", kProductVersion}}.dump();
}

std::string snapshot(Request& request) { return buildSnapshot(request); }

}  // namespace nuvelo::service::methods
