#include "domain/field_checks.h"
#include "service/methods.h"
#include "service/session.h"
#include "service/snapshot.h"

namespace nuvelo::service::methods {

std::string saveStore(Request& request) {
  requireSession(request, "people.write");
  auto key = fields::text(request.payload, "key", 1, 100);
  auto data = fields::text(request.payload, "data", 0, 10'000'000);
  // One statement, but the snapshot joins it in the transaction so that a failed reply never
  // leaves the entry written.
  return commitWithSnapshot(request, [&] {
    request.db()
        .prepare(
            "INSERT INTO workspace_store(key, data, updatedAt) VALUES(?,?,datetime('now')) "
            "ON CONFLICT(key) DO UPDATE SET data=excluded.data, updatedAt=excluded.updatedAt")
        .bindAll(key, data)
        .run();
  });
}

}  // namespace nuvelo::service::methods
