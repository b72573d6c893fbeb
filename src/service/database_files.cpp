#include "service/database_files.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "domain/errors.h"
#include "domain/text.h"
#include "service/workspace.h"

namespace nuvelo::service {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kSuffixes{"", "-wal", "-shm", "-journal"};

// More links in a row than this is a loop; the kernel gives up at about the same depth.
constexpr int kMaxLinks = 40;

char swapCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool sameName(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? text::toLower(a) == text::toLower(b) : a == b;
}

// `path` made absolute with every symbolic link followed, in its folders and at its last
// component. A link to a file that does not exist is followed too: writing through it would
// create that file.
fs::path resolved(const fs::path& path) {
  std::error_code ec;
  fs::path current = fs::absolute(path, ec);
  if (ec) return path;
  for (int links = 0; links < kMaxLinks; ++links) {
    const fs::path folder = fs::weakly_canonical(current.parent_path(), ec);
    if (ec) return current.lexically_normal();
    current = folder / current.filename();
    if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) return current;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return current;
    current = target.is_absolute() ? target : folder / target;
  }
  return current;
}

// Whether the file system holding the existing `file` ignores letter case in names: it does
// when the name with the case of its letters swapped reaches the same file.
bool folderIgnoresCase(const fs::path& file) {
  const std::string name = file.filename().string();
  std::string swapped = name;
  for (char& c : swapped) c = swapCase(c);
  std::error_code ec;
  return swapped != name && fs::equivalent(file.parent_path() / swapped, file, ec) && !ec;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return a == b || (fs::equivalent(a, b, ec) && !ec);
}

}  // namespace

bool namesDatabaseFile(const fs::path& database, const fs::path& candidate) {
  const fs::path live = resolved(database);
  const fs::path target = resolved(candidate);
  const std::string liveName = live.filename().string();
  if (sameFolder(live.parent_path(), target.parent_path())) {
    // A companion need not exist yet for a write to become one, so names are compared.
    const bool ignoreCase = folderIgnoresCase(live);
    const std::string targetName = target.filename().string();
    for (auto suffix : kSuffixes) {
      if (sameName(targetName, liveName + std::string(suffix), ignoreCase)) return true;
    }
  }
  // Another name of an existing file: a hard link.
  for (auto suffix : kSuffixes) {
    std::error_code ec;
    fs::path file = live;
    file += std::string(suffix);
    if (fs::equivalent(file, target, ec) && !ec) return true;
  }
  return false;
}

bool namesWorkspaceFile(const fs::path& dataDir, const fs::path& candidate) {
  return namesDatabaseFile(workspaceFileIn(dataDir), candidate) ||
         namesDatabaseFile(dataDir / kSampleWorkspaceFile, candidate);
}

void refuseLiveDestination(const Request& request, const fs::path& destination,
                           const char* message) {
  if (namesDatabaseFile(request.ws().path, destination) ||
      namesWorkspaceFile(request.dataDir, destination)) {
    throw ServiceError(message);
  }
}

void removeDatabaseFile(const fs::path& path) {
  for (auto suffix : kSuffixes) {
    std::error_code ec;
    fs::path file = path;
    file += std::string(suffix);
    fs::remove(file, ec);
  }
}

}  // namespace nuvelo::service
