// The `export` method: one list of the workspace to a CSV file the user places.
//
// Design notes: the rows are those of the caller's own snapshot, read through the snapshot's own
// list statements (openSnapshotList), so an export can never hold a row or a column (salary) the
// caller's snapshot would not; the kiosk window's lists are those of its reduced reply (no
// salary, no payroll or audit list). Rows go straight from the statement to CSV; each cell is the
// text of the member the snapshot's row writer would produce. The save dialog holds the workspace
// lock, and the session may end while it is open, hence the second permission check.
#include <optional>
#include <string>

#include "domain/csv.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/text.h"
#include "service/audit.h"
#include "service/database_files.h"
#include "service/db.h"
#include "service/file_io.h"
#include "service/json_writer.h"
#include "service/methods.h"
#include "service/optional_fields.h"
#include "service/session.h"
#include "service/snapshot.h"

namespace nuvelo::service::methods {

namespace {

using Json = nlohmann::json;

struct Filters {
  std::optional<std::string> workDate;    // attendance only
  std::optional<std::string> department;  // rows without a text department never match
};

int columnIndex(const RowLayout& layout, std::string_view name) {
  for (const auto& column : layout.columns()) {
    if (column.name == name) return column.index;
  }
  return -1;
}

// The row's text in `column` as the snapshot holds it (invalid UTF-8 repaired), if it is text.
std::optional<std::string> textAt(const db::Statement& stmt, int column) {
  if (column < 0 || stmt.columnType(column) != SQLITE_TEXT) return std::nullopt;
  auto value = stmt.textView(column);
  return text::isValidUtf8(value) ? std::string(value) : text::repairUtf8(value);
}

bool keeps(const db::Statement& stmt, int workDateColumn, int departmentColumn,
           const Filters& filters) {
  if (filters.workDate && textAt(stmt, workDateColumn) != filters.workDate) return false;
  if (filters.department && textAt(stmt, departmentColumn) != filters.department) return false;
  return true;
}

// The CSV text of a cell: empty for null (and for what the row writer writes as null), the text
// of a string, the JSON text of a number.
void writeCell(csv::Writer& out, const db::Statement& stmt, int column, std::string& scratch) {
  switch (stmt.columnType(column)) {
    case SQLITE_INTEGER:
      out.field(std::to_string(stmt.getInt(column)));
      break;
    case SQLITE_FLOAT:
      scratch.clear();
      appendJsonNumber(scratch, stmt.getDouble(column));
      out.field(scratch == "null" ? std::string_view() : std::string_view(scratch));
      break;
    case SQLITE_TEXT:
      out.field(*textAt(stmt, column));
      break;
    default:
      out.field({});
  }
}

// The CSV file of the list's remaining rows that pass the filters; empty when none passes.
std::string buildCsv(SnapshotList& list, const std::string& type, const Filters& filters) {
  const auto& columns = list.layout.columns();
  const int workDateColumn = type == "attendance" ? columnIndex(list.layout, "workDate") : -1;
  const int departmentColumn = columnIndex(list.layout, "department");
  Filters applied = filters;
  if (type != "attendance") applied.workDate.reset();

  std::string text;
  std::optional<csv::Writer> out;
  std::string scratch;
  while (list.stmt.step()) {
    if (!keeps(list.stmt, workDateColumn, departmentColumn, applied)) continue;
    if (!out) {
      out.emplace(text);
      for (const auto& column : columns) out->field(column.name);
      out->endLine();
    }
    for (const auto& column : columns) writeCell(*out, list.stmt, column.index, scratch);
    out->endLine();
  }
  return text;
}

}  // namespace

std::string exportReport(Request& request) {
  const Json user = requireSession(request, "export");
  const Json& payload = request.payload;
  const std::string type =
      fields::option(payload, "type", {"employees", "attendance", "leave", "payroll", "audit"});
  const bool kiosk = request.label == "kiosk";
  if (kiosk && (type == "payroll" || type == "audit")) {
    throw ServiceError("Use the main workspace window");
  }
  if (type == "audit") requirePermission(user, "audit.read");
  if (type == "payroll") requirePermission(user, "payroll.read");
  auto list = openSnapshotList(request.db(), user, type == "leave" ? "leaves" : type, kiosk);

  Filters filters;
  if (isGiven(payload, "date")) {
    filters.workDate = fields::text(payload, "date", 0, 10);
    fields::date(payload, "date");
  }
  filters.department = optionalText(payload, "department", 0, 120);

  const std::string csv = list ? buildCsv(*list, type, filters) : std::string();
  if (csv.empty()) throw ServiceError("There are no records to export for these filters");

  const std::string name = fields::text(payload, "type", 1, 20);
  auto path = request.dialogs.saveFile(
      {"Export report", "Nuvelo-Human-Resource-" + name + ".csv", "CSV spreadsheet", {"csv"}});
  if (!path) return Json{{"saved", false}}.dump();

  requireSession(request, "export");
  refuseLiveDestination(request, *path);
  writeWholeFile(*path, csv);
  db::inTransaction(request.db(), [&] { writeAudit(request, "Report exported", type); });
  return Json{{"saved", true}}.dump();
}

}  // namespace nuvelo::service::methods
