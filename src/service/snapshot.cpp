// Design notes: this is the hot path of the product. Every change answers with it and the
// workspace lock is held while it runs, so the lists go straight from SQLite statements to JSON
// text through JsonWriter, with each statement's member order computed once. The small parts
// (settings, user, users, store) are gathered first so that a failure there is reported before
// any large list is read; members are then written in ascending order of name.
#include "service/snapshot.h"

#include "domain/dates.h"
#include "domain/errors.h"
#include "service/accounts.h"
#include "service/json_writer.h"
#include "service/permissions.h"
#include "service/session.h"
#include "service/settings_store.h"

namespace nuvelo::service {

namespace {

bool isPrimary(const nlohmann::json& id, const std::string& primary) {
  return !primary.empty() && id.is_string() && id.get_ref<const std::string&>() == primary;
}

void writeList(JsonWriter& out, const db::Connection& db, const nlohmann::json& user,
               std::string_view member) {
  if (auto list = openSnapshotList(db, user, member)) {
    out.rows(list->stmt, list->layout);
  } else {
    out.raw("[]");
  }
}

void writeUsers(JsonWriter& out, const db::Connection& db, const std::string& primary) {
  auto stmt = db.prepare("SELECT id,name,email,role FROM users ORDER BY rowid ASC");
  RowLayout layout(stmt);
  out.beginArray();
  while (stmt.step()) {
    // Column 0 is the id.
    bool isPrimaryRow =
        stmt.columnType(0) == SQLITE_TEXT && !primary.empty() && stmt.textView(0) == primary;
    // Columns email, id, name, role; isPrimary sorts between id and name.
    out.beginObject();
    for (const auto& column : layout.columns()) {
      if (column.name == "name") {
        out.key("isPrimary");
        out.boolean(isPrimaryRow);
      }
      out.key(column.name);
      switch (stmt.columnType(column.index)) {
        case SQLITE_INTEGER:
          out.integer(stmt.getInt(column.index));
          break;
        case SQLITE_FLOAT:
          out.number(stmt.getDouble(column.index));
          break;
        case SQLITE_TEXT:
          out.string(stmt.textView(column.index));
          break;
        default:
          out.null();
      }
    }
    out.endObject();
  }
  out.endArray();
}

void writeStore(JsonWriter& out, const db::Connection& db) {
  auto stmt = db.prepare("SELECT key, data FROM workspace_store ORDER BY key");
  out.beginObject();
  while (stmt.step()) {
    if (stmt.columnType(0) != SQLITE_TEXT || stmt.columnType(1) != SQLITE_TEXT) continue;
    out.key(stmt.textView(0));
    out.string(stmt.textView(1));
  }
  out.endObject();
}

}  // namespace

std::optional<SnapshotList> openSnapshotList(const db::Connection& db, const nlohmann::json& user,
                                             std::string_view member, bool kiosk) {
  const bool seesPay = !kiosk && userHasPermission(user, "payroll.read");
  std::vector<std::string_view> exclude;
  const char* sql = nullptr;
  if (member == "attendance") {
    sql =
        "SELECT a.*,e.firstName||' '||e.lastName employeeName,e.department FROM attendance a "
        "JOIN employees e ON e.id=a.employeeId ORDER BY workDate DESC,clockIn DESC";
  } else if (member == "audit") {
    if (kiosk || !userHasPermission(user, "audit.read")) return std::nullopt;
    sql = "SELECT * FROM audit_logs ORDER BY id DESC LIMIT 200";
  } else if (member == "employees") {
    sql = "SELECT * FROM employees ORDER BY createdAt DESC,firstName";
    if (!seesPay) exclude.push_back("salary");
  } else if (member == "leaves") {
    sql =
        "SELECT l.*,e.firstName||' '||e.lastName employeeName,e.department FROM leaves l "
        "JOIN employees e ON e.id=l.employeeId ORDER BY CASE l.status WHEN 'Pending' THEN 0 "
        "ELSE 1 END,l.startDate DESC";
  } else if (member == "payroll") {
    if (!seesPay) return std::nullopt;
    sql = "SELECT * FROM payroll ORDER BY period DESC";
  } else if (member == "shifts") {
    sql = "SELECT * FROM shifts ORDER BY name";
  } else {
    return std::nullopt;
  }
  auto stmt = db.prepare(sql);
  RowLayout layout(stmt, std::move(exclude));
  return SnapshotList{std::move(stmt), std::move(layout)};
}

std::string buildSnapshot(const Request& request) {
  nlohmann::json user = requireSession(request);
  const auto& db = request.db();
  const bool seesUsers = userHasPermission(user, "settings.write");

  nlohmann::json settings = loadSettings(db);
  std::string primary = primaryAdministratorId(db);
  user["isPrimary"] = isPrimary(user.value("id", nlohmann::json()), primary);

  const auto& zoneName = settings["timezone"];
  const auto* zone =
      zoneName.is_string() ? dates::findZone(zoneName.get_ref<const std::string&>()) : nullptr;
  if (!zone) throw ServiceError("Choose a valid IANA time zone");
  std::string today = dates::formatDate(dates::localDate(request.now(), zone));

  // The memory of an earlier reply when the program gave one back, and one allocation of
  // about the last size otherwise: fresh pages and growing step by step cost more in page
  // faults and copies than writing the text itself.
  std::string text = request.replyBuffer ? request.replyBuffer->take() : std::string();
  auto& hint = request.ws().snapshotSizeHint;
  text.reserve(std::max<std::size_t>(1 << 16, hint + hint / 8 + 64));
  text.append(request.replyRoom, ' ');
  JsonWriter out(text, request.progress, kReplyProgressBytes);
  out.beginObject();
  out.key("attendance");
  writeList(out, db, user, "attendance");
  out.key("audit");
  writeList(out, db, user, "audit");
  out.key("demo");
  out.boolean(request.ws().sample);
  out.key("employees");
  writeList(out, db, user, "employees");
  out.key("leaves");
  writeList(out, db, user, "leaves");
  out.key("payroll");
  writeList(out, db, user, "payroll");
  out.key("sessionToken");
  const auto& token = request.ws().session->token;
  if (token) {
    out.string(*token);
  } else {
    out.null();
  }
  out.key("settings");
  out.json(settings);
  out.key("shifts");
  writeList(out, db, user, "shifts");
  out.key("store");
  writeStore(out, db);
  out.key("today");
  out.string(today);
  out.key("user");
  out.json(user);
  out.key("users");
  if (seesUsers) {
    writeUsers(out, db, primary);
  } else {
    out.raw("[]");
  }
  out.endObject();
  hint = text.size();
  return text;
}

}  // namespace nuvelo::service
