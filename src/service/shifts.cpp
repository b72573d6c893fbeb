// saveShift and the scheduled day of an employee's shift.
#include <string>

#include "domain/dates.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/session.h"
#include "service/shift_schedule.h"
#include "service/snapshot.h"

namespace nuvelo::service {

namespace {

constexpr const char* kDefaultShift = "shift-standard";
// Scheduled minutes of an employee whose shift row is gone.
constexpr int kScheduleWithoutShift = 480;

}  // namespace

int shiftLength(int start, int end) { return (end - start + kMinutesPerDay) % kMinutesPerDay; }

ShiftSchedule scheduleFor(const db::Connection& db, const nlohmann::json& employee) {
  auto shiftId = employee.find("shiftId");
  std::string id = shiftId != employee.end() && shiftId->is_string() ? shiftId->get<std::string>()
                                                                     : kDefaultShift;
  auto row = db.prepare("SELECT start,\"end\",breakMinutes FROM shifts WHERE id=?");
  row.bindAll(id);
  if (!row.step()) return {false, 0, kScheduleWithoutShift};

  int start = dates::parseTimeOfDay(row.getText(0));
  int end = dates::parseTimeOfDay(row.getText(1));
  // Here an end equal to the start is a full day (the attendance rule), unlike saveShift.
  int span = shiftLength(start, end);
  if (span == 0) span = kMinutesPerDay;
  return {true, start, span - static_cast<int>(row.getInt(2))};
}

namespace methods {

std::string saveShift(Request& request) {
  requireSession(request, "people.write");
  const auto& payload = request.payload;
  auto name = fields::text(payload, "name", 1, 120);
  auto start = fields::text(payload, "start", 5, 5);
  auto end = fields::text(payload, "end", 5, 5);
  auto breakMinutes = fields::whole(payload, "breakMinutes", 0, 480);
  auto color = fields::option(payload, "color", {"violet", "blue", "rose", "green"});

  int endMinute = dates::parseTimeOfDay(end);
  int startMinute = dates::parseTimeOfDay(start);
  // An end equal to the start gives length 0, so such a shift can never be created.
  if (breakMinutes >= shiftLength(startMinute, endMinute)) {
    throw ServiceError("Shift duration must exceed its break time");
  }

  return commitWithSnapshot(request, [&] {
    request.db()
        .prepare("INSERT INTO shifts VALUES(?,?,?,?,?,?)")
        .bindAll(newUuid(), name, start, end, breakMinutes, color)
        .run();
    writeAudit(request, "Shift created", name);
  });
}

}  // namespace methods
}  // namespace nuvelo::service
