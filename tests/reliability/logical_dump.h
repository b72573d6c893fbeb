// A logical dump of a workspace database: its schema version, every object's SQL and every
// table's rows in a fixed order, as one text. Two dumps are equal exactly when the databases
// hold the same committed content, whatever their page layout.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "service/db.h"

namespace nuvelo::testing {

// Dumps what is committed in the file at `path`, through a connection of its own (so an
// uncommitted transaction left open on the workspace connection does not show). The rows of
// `skipRows` tables are left out (their schema stays in).
inline std::string logicalDump(const std::filesystem::path& path,
                               const std::set<std::string>& skipRows = {}) {
  using service::db::Connection;
  auto db = Connection::openReadOnly(path);
  std::string out;
  {
    auto version = db.prepare("PRAGMA user_version");
    version.step();
    out += "user_version " + version.getText(0) + "\n";
  }
  auto objects =
      db.prepare("SELECT type,name,coalesce(sql,'') FROM sqlite_master ORDER BY type,name");
  while (objects.step()) {
    const std::string type = objects.getText(0);
    const std::string name = objects.getText(1);
    out += type + " " + name + ": " + objects.getText(2) + "\n";
    if (type != "table" || skipRows.count(name)) continue;
    auto columns = db.prepare("SELECT count(*) FROM pragma_table_info(?)");
    columns.bindAll(name).step();
    const auto count = columns.getInt(0);
    // quote() keeps the storage class apart: 1, 1.0, '1' and X'31' dump differently.
    std::string select = "SELECT ";
    std::string order = " ORDER BY ";
    auto info = db.prepare("SELECT name FROM pragma_table_info(?) ORDER BY cid");
    info.bindAll(name);
    for (int i = 0; info.step(); ++i) {
      std::string quoted = "\"" + info.getText(0) + "\"";
      select += (i ? "||','||quote(" : "quote(") + quoted + ")";
      order += (i ? "," : "") + quoted;
    }
    if (count == 0) continue;
    auto rows = db.prepare(select + " FROM \"" + name + "\"" + order);
    while (rows.step()) {
      // Long rows (a large stored blob) are kept short: their size and a hash tell them apart.
      auto row = rows.textView(0);
      out += "  ";
      if (row.size() <= 1024) {
        out += row;
      } else {
        out += "<" + std::to_string(row.size()) + " bytes #" +
               std::to_string(std::hash<std::string_view>{}(row)) + ">";
      }
      out += "\n";
    }
  }
  return out;
}

// "" when the dumps are equal; otherwise the first line where they part, for a short message.
inline std::string dumpDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return {};
  std::istringstream a(expected), b(actual);
  std::string lineA, lineB;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(a, lineA));
    bool moreB = static_cast<bool>(std::getline(b, lineB));
    if (!moreA) lineA = "<end>";
    if (!moreB) lineB = "<end>";
    if (lineA != lineB) {
      return "line " + std::to_string(line) + ": expected [" + lineA + "] got [" + lineB + "]";
    }
  }
}

}  // namespace nuvelo::testing
