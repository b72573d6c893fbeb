// Leave requests and their review.
//
// Design notes: the working-day count is fixed when a request is made and never recomputed, so a
// later change of `workdays` does not alter old requests. The allowance is enforced only when a
// request is approved, and the sum of approved days is read inside the approval's immediate
// transaction: two approvals cannot both spend the last days of an allowance.
#include <chrono>
#include <cstdint>
#include <string>

#include "domain/dates.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/employee_lookup.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/session.h"
#include "service/settings_store.h"
#include "service/snapshot.h"
#include "service/working_days.h"

namespace nuvelo::service::methods {

namespace {

using Json = nlohmann::json;

// The yearly allowance of `type` in days: a matching `leaveTypes` entry first (by name or id),
// else the built-in fields, else 365. A value below 1 means no limit.
std::int64_t allowanceOf(const Json& settings, const std::string& type) {
  if (auto types = settings.find("leaveTypes"); types != settings.end() && types->is_array()) {
    for (const auto& entry : *types) {
      if (!entry.is_object()) continue;
      auto matches = [&](const char* key) {
        auto it = entry.find(key);
        return it != entry.end() && it->is_string() && it->get_ref<const std::string&>() == type;
      };
      if (!matches("name") && !matches("id")) continue;
      auto days = entry.find("days");
      if (days != entry.end() && days->is_number_integer()) return days->get<std::int64_t>();
      break;
    }
  }
  auto field = [&](const char* name, std::int64_t fallback) {
    auto it = settings.find(name);
    if (it == settings.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0) {
      return fallback;
    }
    return it->get<std::int64_t>();
  };
  if (type == "Annual") return field("leaveDays", 21);
  if (type == "Casual") return field("casualLeaveDays", 7);
  if (type == "Sick") return field("sickLeaveDays", 14);
  return 365;
}

// Refuses an approval that would take the employee's approved days of this type and year past
// the allowance. Runs inside the approval's transaction.
void checkBalance(Request& request, const std::string& employeeId, const std::string& type,
                  const std::string& startDate, std::int64_t days) {
  const Json settings = loadSettings(request.db());
  const std::int64_t allowance = allowanceOf(settings, type);
  if (type == "Unpaid" || allowance < 1) return;
  auto used = request.db().prepare(
      "SELECT COALESCE(SUM(days),0) FROM leaves WHERE employeeId=? AND type=? AND "
      "status='Approved' AND substr(startDate,1,4)=?");
  used.bindAll(employeeId, type, startDate.substr(0, 4)).step();
  if (used.getInt(0) + days > allowance) {
    throw ServiceError("This request exceeds the " + type + " leave balance (" +
                       std::to_string(allowance) + " days)");
  }
}

}  // namespace

std::string requestLeave(Request& request) {
  requireSession(request, "leave.write");
  const Json& payload = request.payload;
  const std::string employeeId = fields::text(payload, "employeeId", 1, 120);
  findActiveEmployee(request.db(), employeeId);
  const std::string type = fields::text(payload, "type", 1, 60);
  const std::string startText = fields::text(payload, "startDate", 10, 10);
  const std::string endText = fields::text(payload, "endDate", 10, 10);
  const std::string reason = fields::text(payload, "reason", 3, 500);
  const dates::Date start = fields::date(payload, "startDate");
  const dates::Date end = fields::date(payload, "endDate");
  if (start.year() != end.year()) throw ServiceError("Split requests across calendar years");

  const Json settings = loadSettings(request.db());
  const std::int64_t days = countWorkingDays(start, end, settings.value("workdays", Json()));
  if (days < 1) throw ServiceError("This date range has no working days");

  auto overlap = request.db().prepare(
      "SELECT id FROM leaves WHERE employeeId=? AND status!='Rejected' AND startDate<=? AND "
      "endDate>=?");
  if (overlap.bindAll(employeeId, endText, startText).step()) {
    throw ServiceError("This employee already has a request overlapping those dates");
  }

  return commitWithSnapshot(request, [&] {
    request.db()
        .prepare(
            "INSERT INTO leaves(id,employeeId,type,startDate,endDate,reason,days,status) "
            "VALUES(?,?,?,?,?,?,?,?)")
        .bindAll(newUuid(), employeeId, type, startText, endText, reason, days, "Pending")
        .run();
    writeAudit(request, "Leave requested",
               std::to_string(days) + " working days \u00b7 " + startText + " \u2014 " + endText);
  });
}

std::string reviewLeave(Request& request) {
  const Json user = requireSession(request, "leave.write");
  const Json& payload = request.payload;
  const std::string id = fields::text(payload, "id", 1, 120);
  const std::string status = fields::option(payload, "status", {"Approved", "Rejected"});
  const std::string reason = fields::text(payload, "reason", 0, 500);

  struct Pending {
    std::string employeeId, type, startDate, endDate;
    std::int64_t days;
  };
  const Pending leave = [&] {
    auto stmt = request.db().prepare(
        "SELECT employeeId,type,startDate,endDate,days FROM leaves WHERE id=? AND "
        "status='Pending'");
    if (!stmt.bindAll(id).step()) throw ServiceError("This request has already been reviewed");
    return Pending{stmt.getText(0), stmt.getText(1), stmt.getText(2), stmt.getText(3),
                   stmt.getInt(4)};
  }();

  if (status == "Rejected" && reason.size() < 3) {
    throw ServiceError("A rejection reason is required");
  }

  return commitWithSnapshot(request, [&] {
    if (status == "Approved")
      checkBalance(request, leave.employeeId, leave.type, leave.startDate, leave.days);
    const auto& reviewer = user.value("id", Json());
    auto update =
        request.db().prepare("UPDATE leaves SET status=?,reviewReason=?,reviewer=? WHERE id=?");
    update.bind(1, status).bind(2, reason).bind(4, id);
    if (reviewer.is_string()) {
      update.bind(3, reviewer.get_ref<const std::string&>());
    } else {
      update.bind(3, nullptr);
    }
    update.run();
    writeAudit(request, status == "Approved" ? "Leave approved" : "Leave rejected",
               leave.type + " \u00b7 " + leave.startDate + " \u2014 " + leave.endDate + " \u00b7 " +
                   reason);
  });
}

}  // namespace nuvelo::service::methods
