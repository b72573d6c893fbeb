// Deterministic benchmark workspaces built through the real schema.
//
// A workspace holds what an organization of that size accumulates: employees with a default
// shift, attendance for every working day (Monday to Friday) recorded day after day, four leave
// requests per employee, 24 locked payroll runs with one item per employee, 5,000 audit entries
// and a client module list of about 2 MB in the workspace store. The administrator can sign in
// with kAdminEmail / kAdminPassword (a real Argon2id hash).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace nuvelo::bench {

inline constexpr const char* kAdminEmail = "admin@example.com";
inline constexpr const char* kAdminPassword = "bench-password-1";
inline constexpr const char* kAdminId = "a0000000-0000-4000-8000-000000000001";

struct Size {
  std::string name;
  int employees;
  int workingDays;  // attendance days per employee
};

// S = 25 × 60 days, M = 200 × 1 year, L = 500 × 2 years of working days. Throws
// std::invalid_argument for another name.
Size sizeNamed(const std::string& name);

struct Counts {
  std::int64_t employees = 0, attendance = 0, leaves = 0, payroll = 0, items = 0, audit = 0;
  std::int64_t storeBytes = 0;
  // Rows of every table the workspace grows in.
  std::int64_t total() const { return employees + attendance + leaves + payroll + items + audit; }
};

// The id of the n-th generated employee (0-based), UUID-shaped like the service's own ids.
std::string employeeId(int n);
// The last working day that has attendance in every generated workspace.
inline constexpr const char* kLastWorkDate = "2026-11-30";

// Creates (replacing) the workspace database `path` and fills it deterministically from `seed`.
// Throws DatabaseError/ServiceError from the service, std::runtime_error when hashing fails.
Counts generate(const std::filesystem::path& path, const Size& size, std::uint32_t seed);

// The row counts of an existing benchmark workspace.
Counts countRows(const std::filesystem::path& path);

}  // namespace nuvelo::bench
