#include "service/file_io.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#include "nuvelo/platform.h"

namespace nuvelo::service {

namespace {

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
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) throwOsError();
  errno = 0;
  if (std::fclose(file.release()) != 0) throwOsError();
}

std::string readWholeFile(const std::filesystem::path& path) {
  auto file = open(path, "rb");
  std::string out;
  char buffer[65536];
  for (;;) {
    errno = 0;
    auto got = std::fread(buffer, 1, sizeof buffer, file.get());
    out.append(buffer, got);
    if (got < sizeof buffer) {
      if (std::ferror(file.get())) throwOsError();
      return out;
    }
  }
}

}  // namespace nuvelo::service
