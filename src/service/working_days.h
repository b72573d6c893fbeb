// The working-day count of a date range, shared by leave requests and the sample workspace.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "domain/dates.h"

namespace nuvelo::service {

// Working days from `start` to `end` inclusive, counting the weekdays listed in `workdays`
// (0 is Sunday; other elements are ignored). A range running backwards or longer than a year
// is refused with ServiceError "Leave dates must be ordered and within one year".
std::int64_t countWorkingDays(dates::Date start, dates::Date end, const nlohmann::json& workdays);

}  // namespace nuvelo::service
