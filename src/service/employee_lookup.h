// The active-employee lookup shared by the employee, attendance, leave and payroll methods.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "service/db.h"

namespace nuvelo::service {

inline constexpr const char* kActiveEmployeeNotFound = "Active employee not found";

// The employee `id` whose status is not "Archived" ("Onboarding" counts as active), as a JSON
// object with one member per column. Throws ServiceError "Active employee not found" when
// there is no such row, DatabaseError when the query fails.
nlohmann::json findActiveEmployee(const db::Connection& db, std::string_view id);

// "firstName lastName" of an employee object (a missing name part counts as empty).
std::string employeeFullName(const nlohmann::json& employee);

}  // namespace nuvelo::service
