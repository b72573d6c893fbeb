// saveEmployee, archiveEmployee and the active-employee lookup.
//
// Design notes: the checks run in a fixed order and only the first failure is reported, so the
// salary permission is asked only after every ordinary field passed. The employee code is
// numbered from the row count inside the same immediate transaction as the insert; that and
// the workspace lock keep two creations from drawing the same number.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "domain/dates.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/settings_document.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/employee_lookup.h"
#include "service/ids.h"
#include "service/json_writer.h"
#include "service/methods.h"
#include "service/optional_fields.h"
#include "service/session.h"
#include "service/settings_store.h"
#include "service/snapshot.h"

namespace nuvelo::service {

namespace {

constexpr std::int64_t kMaxSalary = 1'000'000'000;
constexpr const char* kDefaultShift = "shift-standard";
constexpr const char* kDefaultCodePrefix = "EMP";
constexpr std::uint64_t kDefaultCodeDigits = 4;
// A 64-bit row count never needs more than 19 digits; wider padding only adds zeros, and an
// unbounded width would let one settings value make every code (and snapshot) enormous.
constexpr std::uint64_t kMaxCodeDigits = 20;

// The settings used for numbering; a document that does not load falls back to the defaults,
// so that creating an employee never fails on account of the settings.
nlohmann::json codeSettings(const db::Connection& db) {
  try {
    return loadSettings(db);
  } catch (const ServiceError&) {
    return settings::defaults();
  }
}

std::uint64_t codeWidth(const nlohmann::json& document) {
  auto digits = document.find("employeeCodeDigits");
  if (digits == document.end()) return kDefaultCodeDigits;
  std::uint64_t width = kDefaultCodeDigits;
  if (digits->is_number_unsigned()) {
    width = digits->get<std::uint64_t>();
  } else if (digits->is_number_integer()) {
    auto value = digits->get<std::int64_t>();
    if (value < 0) return kDefaultCodeDigits;
    width = static_cast<std::uint64_t>(value);
  }
  return std::min(width, kMaxCodeDigits);
}

std::string nextEmployeeCode(const db::Connection& db) {
  auto count = db.prepare("SELECT COUNT(*) FROM employees");
  count.step();
  std::string number = std::to_string(count.getInt(0) + 1);

  auto document = codeSettings(db);
  auto prefix = document.find("employeeCodePrefix");
  std::string code = prefix != document.end() && prefix->is_string()
                         ? prefix->get<std::string>()
                         : std::string(kDefaultCodePrefix);
  code.push_back('-');
  auto width = codeWidth(document);
  if (number.size() < width) code.append(width - number.size(), '0');
  code.append(number);
  return code;
}

// The salary kept by an update without one: the stored value when it is a non-negative
// integer, else 0.
std::int64_t storedSalary(const db::Statement& row, int column) {
  if (row.columnType(column) != SQLITE_INTEGER) return 0;
  return std::max<std::int64_t>(row.getInt(column), 0);
}

}  // namespace

nlohmann::json findActiveEmployee(const db::Connection& db, std::string_view id) {
  auto stmt = db.prepare("SELECT * FROM employees WHERE id=? AND status!='Archived'");
  stmt.bindAll(id);
  if (!stmt.step()) throw ServiceError(kActiveEmployeeNotFound);
  // The row goes through the one row writer, so its values read exactly as in the snapshot.
  std::string text;
  JsonWriter out(text);
  out.row(stmt, RowLayout(stmt));
  return nlohmann::json::parse(text);
}

std::string employeeFullName(const nlohmann::json& employee) {
  auto part = [&](const char* name) {
    auto value = employee.find(name);
    return value != employee.end() && value->is_string() ? value->get<std::string>()
                                                         : std::string();
  };
  return part("firstName") + " " + part("lastName");
}

namespace methods {

std::string saveEmployee(Request& request) {
  auto user = requireSession(request, "people.write");
  const auto& payload = request.payload;

  auto firstName = fields::text(payload, "firstName", 1, 120);
  auto lastName = fields::text(payload, "lastName", 1, 120);
  auto email = fields::email(payload, "email");
  auto phone = optionalText(payload, "phone", 0, 40).value_or("");
  auto department = fields::text(payload, "department", 1, 120);
  auto title = fields::text(payload, "title", 1, 120);
  auto location = fields::text(payload, "location", 1, 120);
  auto type = fields::option(payload, "type", {"Full-time", "Part-time", "Contract", "Intern"});
  auto status = fields::option(payload, "status", {"Active", "Onboarding", "Archived"});
  // The date check accepts only canonical text, so formatting gives back what was sent.
  auto hireDate = dates::formatDate(fields::date(payload, "hireDate"));

  auto existingId = optionalText(payload, "id", 0, 120);
  std::int64_t keptSalary = 0;
  if (existingId) {
    auto row = request.db().prepare("SELECT salary FROM employees WHERE id=?");
    row.bindAll(*existingId);
    if (!row.step()) throw ServiceError("Employee not found");
    keptSalary = storedSalary(row, 0);
  }

  std::int64_t salary = keptSalary;
  if (isGiven(payload, "salary")) {
    requirePermission(user, "payroll.write");
    salary = fields::whole(payload, "salary", 0, kMaxSalary);
  }

  const std::string id = existingId ? *existingId : newUuid();

  auto clash = request.db().prepare("SELECT id FROM employees WHERE email=? AND id!=?");
  clash.bindAll(email, id);
  if (clash.step()) throw ServiceError("An employee with this email already exists");

  // A new employee starts on the default shift; an update that names none clears the shift.
  std::optional<std::string> shiftId = optionalText(payload, "shiftId", 0, 120);
  if (!shiftId && !existingId) shiftId = kDefaultShift;

  return commitWithSnapshot(request, [&] {
    if (existingId) {
      request.db()
          .prepare(
              "UPDATE employees SET firstName=?,lastName=?,email=?,phone=?,department=?,title=?,"
              "location=?,type=?,status=?,hireDate=?,salary=?,shiftId=? WHERE id=?")
          .bindAll(firstName, lastName, email, phone, department, title, location, type, status,
                   hireDate, salary, shiftId, id)
          .run();
      writeAudit(request, "Employee updated", firstName + " " + lastName);
    } else {
      auto code = nextEmployeeCode(request.db());
      request.db()
          .prepare("INSERT INTO employees VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
          .bindAll(id, code, firstName, lastName, email, phone, department, title, location, type,
                   status, hireDate, salary, shiftId, dates::formatMillisZ(request.now()))
          .run();
      writeAudit(request, "Employee added", firstName + " " + lastName);
    }
  });
}

std::string archiveEmployee(Request& request) {
  requireSession(request, "people.write");
  auto id = fields::text(request.payload, "id", 1, 120);
  findActiveEmployee(request.db(), id);

  return commitWithSnapshot(request, [&] {
    request.db().prepare("UPDATE employees SET status='Archived' WHERE id=?").bindAll(id).run();
    writeAudit(request, "Employee archived", id);
  });
}

}  // namespace methods
}  // namespace nuvelo::service
