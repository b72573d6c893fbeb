// A complete, valid saveEmployee payload for tests that need an employee; callers change or
// erase members to build the case they test.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace nuvelo::testing {

inline nlohmann::json employeePayload(const std::string& firstName = "Nimal",
                                      const std::string& email = "nimal@example.com") {
  return {{"firstName", firstName},     {"lastName", "Perera"},    {"email", email},
          {"phone", "+94 77 123 4567"}, {"department", "Finance"}, {"title", "Analyst"},
          {"location", "Head office"},  {"type", "Full-time"},     {"status", "Active"},
          {"hireDate", "2025-06-01"}};
}

}  // namespace nuvelo::testing
