// Whole-file reads and writes for the methods that save or read files the user chose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nuvelo::service {

// Creates or replaces the file at `path` with `bytes`. Throws SystemError with the operating
// system's description of the failure; a failed write may leave a partly written file.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The whole content of the file at `path`, or nullopt when it holds more than `maxBytes`: known
// from its size before anything is read, or, for a file without one (a device), once more has
// arrived. Throws SystemError with the operating system's description of the failure.
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::uintmax_t maxBytes);

// The largest file the page may save or import, 64 MiB: either travels whole in one request or
// reply while the workspace lock is held.
std::uintmax_t pageFileLimit();

namespace testing {
// Test builds only (NUVELO_FAULT_INJECTION): a smaller page file limit, so that tests reach its
// edge without 64 MiB payloads; 0 restores it. In other builds this does nothing.
void setPageFileLimit(std::uintmax_t bytes);
}  // namespace testing

}  // namespace nuvelo::service
