/*
 * Counts the working days of an inclusive date range by turning the weekday list into seven flags
 * and testing each date against them.
 */
#include "service/working_days.h"

#include <chrono>

#include "domain/errors.h"

namespace nuvelo::service {

std::int64_t countWorkingDays(dates::Date start, dates::Date end, const nlohmann::json& workdays) {
  const std::chrono::sys_days first{start}, last{end};
  // Exactly 365 days apart is still accepted: 2023-01-01 to 2024-01-01 passes and walks 366 dates.
  if (last < first || last - first > std::chrono::days(365)) {
    throw ServiceError("Leave dates must be ordered and within one year");
  }
  // Indexed from Sunday as 0, matching c_encoding() below. Flags make repeated weekdays harmless:
  // [1,1,2] counts Mondays and Tuesdays once each.
  bool working[7] = {};
  for (const auto& day : workdays.is_array() ? workdays : nlohmann::json::array()) {
    if (day.is_number_integer() && day.get<std::int64_t>() >= 0 && day.get<std::int64_t>() < 7) {
      working[day.get<std::int64_t>()] = true;
    }
  }
  std::int64_t count = 0;
  for (auto day = first; day <= last; day += std::chrono::days(1)) {
    if (working[std::chrono::weekday(day).c_encoding()]) ++count;
  }
  return count;
}

}  // namespace nuvelo::service
