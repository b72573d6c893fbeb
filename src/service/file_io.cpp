/*
 * Reads and writes whole files through C streams, turning failures into SystemError by way of
 * errno. Each stream call is preceded by clearing errno, so that throwOsError reports that call
 * and not an older failure.
 */
#include "service/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "nuvelo/platform.h"

namespace nuvelo::service {

namespace {

constexpr std::uintmax_t kPageFileLimit = 64 * 1024 * 1024;
std::atomic<std::uintmax_t> testLimit{0};

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// errno names the failure; a library that failed without setting it still reports one.
[[noreturn]] void throwOsError() {
  throw SystemError(std::generic_category().message(errno != 0 ? errno : EIO));
}

File open(const std::filesystem::path& path, const char* mode) {
  errno = 0;
  File file(std::fopen(path.string().c_str(), mode), &std::fclose);
  if (!file) throwOsError();
  return file;
}

}  // namespace

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  auto file = open(path, "wb");
  errno = 0;
  // Empty `bytes` compare 0 with 0 and leave an empty file.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) throwOsError();
  errno = 0;
  // Closing flushes what is still buffered, so a full disk may show only here; release keeps the
  // deleter from closing twice.
  if (std::fclose(file.release()) != 0) throwOsError();
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::uintmax_t maxBytes) {
  auto file = open(path, "rb");
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > maxBytes) return std::nullopt;
  std::string out;
  if (!ec) out.reserve(size);
  char buffer[65536];
  for (;;) {
    errno = 0;
    auto got = std::fread(buffer, 1, sizeof buffer, file.get());
    out.append(buffer, got);
    // Checked per chunk, since the size may be unknown or the file may grow: with a limit of
    // 100000, a first chunk of 65536 passes and a full second one, 131072 in all, ends the read.
    if (out.size() > maxBytes) return std::nullopt;
    // A short count means end of file or an error, and only ferror tells them apart.
    if (got < sizeof buffer) {
      if (std::ferror(file.get())) throwOsError();
      return out;
    }
  }
}

std::uintmax_t pageFileLimit() {
  const auto limit = testLimit.load();
  return limit != 0 ? limit : kPageFileLimit;
}

namespace testing {
void setPageFileLimit(std::uintmax_t bytes) {
#ifdef NUVELO_FAULT_INJECTION
  testLimit = bytes;
#else
  (void)bytes;
#endif
}
}  // namespace testing

}  // namespace nuvelo::service
