// An employee's working day as its shift defines it, shared by shifts and attendance.
#pragma once

#include <nlohmann/json.hpp>

#include "service/db.h"

namespace nuvelo::service {

inline constexpr int kMinutesPerDay = 1440;

// Minutes from `start` to `end` (minutes after midnight), wrapping past midnight: an end at
// or before the start runs into the next day; an end equal to the start gives 0.
int shiftLength(int start, int end);

struct ShiftSchedule {
  bool shiftFound = false;   // false: the shift row is missing, so nobody is ever late
  int startMinute = 0;       // the shift's start, minutes after midnight
  int scheduledMinutes = 0;  // paid minutes of the day: span minus the shift's own break
};

// The schedule of `employee` (a row object with `shiftId`): its shift, or `shift-standard`
// when `shiftId` is null. A span of 0 counts as a full day; a missing shift row is scheduled
// 480 minutes. Throws ServiceError with the time parser's message when the row's `start` or
// `end` is not an HH:MM time, DatabaseError when the query fails.
ShiftSchedule scheduleFor(const db::Connection& db, const nlohmann::json& employee);

}  // namespace nuvelo::service
