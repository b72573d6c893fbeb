// attendance: records or corrects one employee's working day.
//
// Design notes: the service, not the client, computes worked minutes, overtime and status so
// every screen and export shows the same figures. Instants are compared in absolute time,
// whatever offset they were written with; the working day and the lateness are judged in the
// organization's time zone. A second recording for the same day updates the row in place and
// keeps its id; the look-up of that row and the upsert share one immediate transaction.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/dates.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/text.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/employee_lookup.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/optional_fields.h"
#include "service/session.h"
#include "service/settings_store.h"
#include "service/shift_schedule.h"
#include "service/snapshot.h"

namespace nuvelo::service {

namespace {

using std::chrono::duration_cast;
using std::chrono::seconds;

constexpr std::int64_t kMinSpanSeconds = 60;
constexpr std::int64_t kMaxSpanSeconds = 86'400;
// A clock-in this many minutes or more after the shift start counts as early for the next
// start, never as late.
constexpr int kLatenessWindow = 720;

struct Figures {
  std::int64_t minutes = 0;
  std::int64_t overtime = 0;
};

Figures workedFigures(const dates::ParsedInstant& in,
                      const std::optional<dates::ParsedInstant>& out, std::int64_t breakMinutes,
                      int scheduled) {
  if (!out) {
    if (breakMinutes != 0) throw ServiceError("Break time requires a clock-out");
    return {};
  }
  // Whole seconds, the fraction truncated towards zero.
  std::int64_t span = duration_cast<seconds>(out->utc - in.utc).count();
  if (span < kMinSpanSeconds || span > kMaxSpanSeconds) {
    throw ServiceError("A shift must be between 1 minute and 24 hours");
  }
  if (span < breakMinutes * 60) throw ServiceError("Break time exceeds the shift duration");
  Figures figures;
  figures.minutes = span / 60 - breakMinutes;
  figures.overtime = std::max<std::int64_t>(figures.minutes - scheduled, 0);
  return figures;
}

// Minutes after local midnight in `zone` (seconds ignored).
int localMinuteOfDay(dates::Instant t, const date::time_zone* zone) {
  auto local = t + dates::offsetAt(t, zone);
  auto sinceMidnight = local - std::chrono::floor<std::chrono::days>(local);
  return static_cast<int>(std::chrono::floor<std::chrono::minutes>(sinceMidnight).count());
}

std::string attendanceStatus(const dates::ParsedInstant& in, bool clockedOut,
                             const ShiftSchedule& schedule, const date::time_zone* zone,
                             std::int64_t graceMinutes) {
  int lateness = 0;
  if (schedule.shiftFound) {
    lateness =
        (localMinuteOfDay(in.utc, zone) - schedule.startMinute + kMinutesPerDay) % kMinutesPerDay;
  }
  if (graceMinutes < lateness && lateness < kLatenessWindow) return "Late";
  return clockedOut ? "On time" : "Clocked in";
}

}  // namespace

namespace methods {

std::string attendance(Request& request) {
  requireSession(request, "attendance.write");
  const auto& payload = request.payload;

  auto employeeId = fields::text(payload, "employeeId", 1, 120);
  auto employee = findActiveEmployee(request.db(), employeeId);
  auto workDate = dates::formatDate(fields::date(payload, "workDate"));
  auto clockIn = fields::text(payload, "clockIn", 20, 40);
  auto clockOut = optionalText(payload, "clockOut", 0, 40);
  auto breakMinutes = fields::whole(payload, "breakMinutes", 0, 1440);
  auto reason = fields::text(payload, "reason", 3, 500);

  auto document = loadSettings(request.db());
  const auto& zoneName = document["timezone"];
  const auto* zone = zoneName.is_string()
                         ? dates::findZone(text::trim(zoneName.get_ref<const std::string&>()))
                         : nullptr;
  if (!zone) throw ServiceError("Choose a valid IANA time zone");

  auto in = dates::parseInstant(clockIn);
  if (dates::formatDate(dates::localDate(in.utc, zone)) != workDate) {
    throw ServiceError("Clock-in date must match the work date in the organization time zone");
  }
  if (in.utc > request.now()) throw ServiceError("Attendance cannot be recorded in the future");
  std::optional<dates::ParsedInstant> out;
  if (clockOut) {
    out = dates::parseInstant(*clockOut);
    if (out->utc > request.now()) {
      throw ServiceError("Attendance cannot be recorded in the future");
    }
  }

  auto schedule = scheduleFor(request.db(), employee);
  auto figures = workedFigures(in, out, breakMinutes, schedule.scheduledMinutes);
  const auto& graceValue = document["graceMinutes"];
  // A loaded document always holds a whole grace; the fallback only guards a type surprise.
  std::int64_t grace = graceValue.is_number_integer() ? graceValue.get<std::int64_t>() : 10;
  std::string status = attendanceStatus(in, out.has_value(), schedule, zone, grace);

  std::string detail = employeeFullName(employee) + " · " + workDate + " · " + reason;
  return commitWithSnapshot(request, [&] {
    auto existing =
        request.db().prepare("SELECT id FROM attendance WHERE employeeId=? AND workDate=?");
    existing.bindAll(employeeId, workDate);
    const bool correcting = existing.step();
    const std::string id = correcting ? existing.getText(0) : newUuid();
    request.db()
        .prepare(
            "INSERT INTO attendance VALUES(?,?,?,?,?,?,?,?,?,?,?,?) "
            "ON CONFLICT(employeeId,workDate) DO UPDATE SET clockIn=excluded.clockIn,"
            "clockOut=excluded.clockOut,breakMinutes=excluded.breakMinutes,"
            "reason=excluded.reason,timezone=excluded.timezone,minutes=excluded.minutes,"
            "overtime=excluded.overtime,status=excluded.status,source=excluded.source")
        .bindAll(id, employeeId, workDate, clockIn, clockOut, breakMinutes, reason,
                 zoneName.get_ref<const std::string&>(), figures.minutes, figures.overtime, status,
                 "Manual")
        .run();
    writeAudit(request, correcting ? "Attendance corrected" : "Attendance recorded", detail);
  });
}

}  // namespace methods
}  // namespace nuvelo::service
