#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "service/json_writer.h"
#include "service/request.h"

namespace nuvelo::service {

// The workspace snapshot for the current session user, as JSON text: thirteen members in
// ascending order, lists shaped by the user's role. Requires a live session (session message
// otherwise); any failed query or unreadable settings fails the whole build.
std::string buildSnapshot(const Request& request);

// The ending of every changing method: runs `change` (its rows and audit entry) and builds the
// snapshot inside one "BEGIN IMMEDIATE" transaction, then commits. A reply is either the
// snapshot of a committed change or a failure with nothing committed: a snapshot that cannot
// be read rolls the change back instead of reporting a failure for a change that was kept.
template <class Change>
std::string commitWithSnapshot(Request& request, Change&& change) {
  return db::inTransaction(request.db(), [&] {
    change();
    return buildSnapshot(request);
  });
}

// One row list of the snapshot exactly as `user` receives it: the statement, ready to step
// through the rows in the snapshot's order, and the layout of the row objects (without `salary`
// for a role that lacks payroll.read). `member` is one of attendance, audit, employees, leaves,
// payroll, shifts. Nullopt when the role may not read the list (the snapshot sends it empty).
// For the kiosk window (`kiosk`) the list is as its reduced reply holds it: employees without
// `salary`, and no payroll or audit list at all. The statement borrows `db`. Throws
// DatabaseError.
struct SnapshotList {
  db::Statement stmt;
  RowLayout layout;
};
std::optional<SnapshotList> openSnapshotList(const db::Connection& db, const nlohmann::json& user,
                                             std::string_view member, bool kiosk = false);

}  // namespace nuvelo::service
