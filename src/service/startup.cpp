#include "service/startup.h"

namespace nuvelo::service {

void takeDailyCopy(Workspace& workspace, const std::filesystem::path& dataDir, TimePoint now) {
  // The verified copy routine arrives with backups; until then there is nothing to take.
  (void)workspace;
  (void)dataDir;
  (void)now;
}

}  // namespace nuvelo::service
