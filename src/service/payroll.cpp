// Payroll runs: preparing a month's draft and locking it.
//
// Design notes: a run's allowances and deductions are shared out evenly, the remainder going one
// minor unit at a time to the first employees in id order, so the items always add up to the
// run's figures exactly. A period has one run for ever; nothing edits or deletes a run.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/dates.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/session.h"
#include "service/snapshot.h"

namespace nuvelo::service::methods {

namespace {

using namespace std::chrono;

struct Payee {
  std::string id;
  std::int64_t salary;  // 0 when the stored value is not a positive integer
};

// The last calendar day of the month written `period` (YYYY-MM), as YYYY-MM-DD.
std::string lastDayOf(const std::string& period) {
  const dates::Date first = dates::parseDate(period + "-01");
  const year_month next = year_month(first.year(), first.month()) + months(1);
  if (!next.ok()) throw ServiceError("Invalid pay period");
  return dates::formatDate(year_month_day(sys_days(next / day(1)) - days(1)));
}

std::vector<Payee> payeesHiredBy(const db::Connection& db, const std::string& lastDay) {
  auto stmt = db.prepare(
      "SELECT id,salary FROM employees WHERE status='Active' AND hireDate<=? ORDER BY id");
  stmt.bindAll(lastDay);
  std::vector<Payee> payees;
  while (stmt.step()) {
    const bool paid = stmt.columnType(1) == SQLITE_INTEGER && stmt.getInt(1) > 0;
    payees.push_back({stmt.getText(0), paid ? stmt.getInt(1) : 0});
  }
  return payees;
}

// The i-th of n even shares of `amount`; the first (amount mod n) shares get one unit more.
std::int64_t shareOf(std::int64_t amount, std::size_t i, std::size_t n) {
  const auto count = static_cast<std::int64_t>(n);
  return amount / count + (static_cast<std::int64_t>(i) < amount % count ? 1 : 0);
}

}  // namespace

std::string payroll(Request& request) {
  requireSession(request, "payroll.write");
  const auto& payload = request.payload;
  const std::string period = fields::text(payload, "period", 7, 7);
  const std::string lastDay = lastDayOf(period);
  const std::int64_t allowances = fields::whole(payload, "allowances", 0, 1'000'000'000);
  const std::int64_t deductions = fields::whole(payload, "deductions", 0, 1'000'000'000);

  const std::vector<Payee> payees = payeesHiredBy(request.db(), lastDay);
  if (payees.empty()) throw ServiceError("There are no active employees for this period");
  if (request.db().prepare("SELECT id FROM payroll WHERE period=?").bindAll(period).step()) {
    throw ServiceError("A payroll run already exists for this period");
  }
  std::int64_t base = 0;
  for (const auto& payee : payees) base += payee.salary;
  const std::int64_t total = allowances + base - deductions;
  if (total < 0) throw ServiceError("Deductions exceed gross pay");

  return commitWithSnapshot(request, [&] {
    const std::string runId = newUuid();
    request.db()
        .prepare("INSERT INTO payroll VALUES(?,?,?,?,?,?,?,?,?)")
        .bindAll(runId, period, "Draft", static_cast<std::int64_t>(payees.size()), base, allowances,
                 deductions, total, dates::formatMillisZ(request.now()))
        .run();
    auto item = request.db().prepare("INSERT INTO payroll_items VALUES(?,?,?,?,?,?,?)");
    for (std::size_t i = 0; i < payees.size(); ++i) {
      const std::int64_t allowance = shareOf(allowances, i, payees.size());
      const std::int64_t deduction = shareOf(deductions, i, payees.size());
      const std::int64_t net = payees[i].salary + allowance - deduction;
      if (net < 0) {
        throw ServiceError("An employee would receive negative net pay. Reduce deductions.");
      }
      item.bindAll(newUuid(), runId, payees[i].id, payees[i].salary, allowance, deduction, net)
          .run();
      item.reset();
    }
    writeAudit(request, "Payroll prepared", period);
  });
}

std::string lockPayroll(Request& request) {
  requireSession(request, "payroll.write");
  const std::string id = fields::text(request.payload, "id", 1, 120);
  return commitWithSnapshot(request, [&] {
    request.db()
        .prepare("UPDATE payroll SET status='Locked' WHERE id=? AND status='Draft'")
        .bindAll(id)
        .run();
    if (request.db().changes() == 0) throw ServiceError("Draft payroll run not found");
    writeAudit(request, "Payroll locked", id);
  });
}

}  // namespace nuvelo::service::methods
