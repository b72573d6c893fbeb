// The daily copy: one verified copy per UTC date in `backups`, the seven newest kept. Nothing
// here may stop the program from starting, so every failure is swallowed.
#include "service/startup.h"

#include <date/date.h>

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

#include "domain/dates.h"
#include "domain/errors.h"
#include "service/audit.h"
#include "service/backup_copy.h"

namespace nuvelo::service {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "nuvelo-backup-";
constexpr std::string_view kSuffix = ".db";
constexpr std::size_t kKeep = 7;

// Only the program's own copies: "nuvelo-backup-" + a real UTC date as YYYY-MM-DD + ".db", a
// plain file. Anything else a user keeps there, named alike or not, is left alone.
bool isDailyCopy(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  if (name.size() != kPrefix.size() + 10 + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  try {
    dates::parseDate(std::string_view(name).substr(kPrefix.size(), 10));
  } catch (const ServiceError&) {
    return false;
  }
  std::error_code ec;
  return entry.is_regular_file(ec) && !entry.is_symlink(ec);
}

void applyRetention(const fs::path& folder) {
  std::vector<fs::path> copies;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (isDailyCopy(*it)) copies.push_back(it->path());
  }
  if (ec) return;
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + kKeep < copies.size(); ++i) fs::remove(copies[i], ec);
}

}  // namespace

void takeDailyCopy(Workspace& workspace, const fs::path& dataDir, TimePoint now) {
  std::error_code ec;
  if (workspace.sample || workspace.path == ":memory:" || !fs::exists(workspace.path, ec)) return;
  auto folder = dataDir / "backups";
  fs::create_directories(folder, ec);
  if (ec) return;

  auto today = date::format("%Y-%m-%d", std::chrono::floor<date::days>(now));
  auto destination = folder / (std::string(kPrefix) + today + std::string(kSuffix));
  if (!fs::exists(destination, ec)) {
    try {
      verifiedCopy(workspace.db, destination);
      writeSystemAudit(workspace.db, now, "Backup created", "Verified SQLite snapshot");
    } catch (const std::exception&) {
      // A missed daily copy is retried at the next start; start-up goes on.
    }
  }
  applyRetention(folder);
}

}  // namespace nuvelo::service
