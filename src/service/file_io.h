// Whole-file reads and writes for the methods that save or read files the user chose.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nuvelo::service {

// Creates or replaces the file at `path` with `bytes`. Throws SystemError with the operating
// system's description of the failure; a failed write may leave a partly written file.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The whole content of the file at `path`. Throws SystemError with the operating system's
// description of the failure.
std::string readWholeFile(const std::filesystem::path& path);

}  // namespace nuvelo::service
