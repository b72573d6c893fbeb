// Deterministic benchmark workspaces built through the real schema.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace nuvelo::bench {

struct Size {
  std::string name;
  int employees;
  int workingDays;  // attendance days per employee
};

// S = 25 × 60 days, M = 200 × 1 year, L = 500 × 2 years of working days.
Size sizeNamed(const std::string& name);

struct Counts {
  std::int64_t employees = 0, attendance = 0, leaves = 0, payroll = 0, items = 0, audit = 0;
  std::int64_t total() const { return employees + attendance + leaves + payroll + items + audit; }
};

// Creates (replacing) a workspace at `path` with an administrator "admin@example.com" (id
// "admin-0001", no usable password) and fills it deterministically from `seed`.
Counts generate(const std::filesystem::path& path, const Size& size, std::uint32_t seed);

// The row counts of an existing benchmark workspace.
Counts countRows(const std::filesystem::path& path);

}  // namespace nuvelo::bench
