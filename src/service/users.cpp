// User administration: creating, editing and deleting accounts, and changing one's own password.
//
// The primary workspace administrator (the oldest Administrator account) is protected: only
// that account may edit itself or delete anybody, and its role and existence cannot be undone.
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/text.h"
#include "service/accounts.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/passwords.h"
#include "service/session.h"
#include "service/snapshot.h"

namespace nuvelo::service::methods {

namespace {

std::string readRole(const nlohmann::json& payload) {
  return fields::option(payload, "role",
                        {"Administrator", "HR Manager", "Attendance Officer", "Auditor"});
}

// A missing or non-text id gives an empty string instead of an exception. That is why deleteUser
// tests the primary id for emptiness before comparing: two empty ids would otherwise count as a
// match.
std::string userId(const nlohmann::json& user) {
  auto id = user.find("id");
  return id != user.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// The upsert covers accounts with and without a user_auth_meta row. Both callers run it inside the
// transaction that stores the hash, so flag and hash are committed or rolled back together.
void markPasswordSet(db::Connection& db, const std::string& id) {
  db.prepare(
        "INSERT INTO user_auth_meta(userId,passwordSet) VALUES(?,1) ON CONFLICT(userId) DO UPDATE "
        "SET passwordSet=1")
      .bindAll(id)
      .run();
}

// Whether changing the password asks for the current one. A missing row or a failed read
// counts as a password that is set; so does a value that is not a number at all.
bool passwordIsSet(const db::Connection& db, const std::string& id) {
  try {
    auto stmt = db.prepare("SELECT passwordSet FROM user_auth_meta WHERE userId=?");
    stmt.bindAll(id);
    if (!stmt.step() || stmt.columnType(0) != SQLITE_INTEGER) return true;
    // Only an integer gets this far: 1 means set, while 0 lets changeOwnPassword skip the
    // current-password check.
    return stmt.getInt(0) == 1;
  } catch (const db::DatabaseError&) {
    return true;
  }
}

}  // namespace

std::string createUser(Request& request) {
  requireSession(request, "settings.write");
  const auto& payload = request.payload;
  auto name = fields::text(payload, "name", 1, 120);
  auto email = fields::email(payload, "email");
  auto password = readPassword(payload, "password");
  auto role = readRole(payload);

  auto existing = request.db().prepare("SELECT id FROM users WHERE email=? COLLATE NOCASE");
  existing.bindAll(email);
  if (existing.step()) throw ServiceError("A user with this email address already exists");

  // Hashing comes before commitWithSnapshot, so the write transaction is not open while the hash
  // is computed.
  auto hash = hashPassword(password);
  return commitWithSnapshot(request, [&] {
    // The values are bound by position and must follow the column order of the users table. No
    // user_auth_meta row is added here; passwordIsSet reads a missing row as a set password, so
    // the new user is asked for the current one when changing it.
    request.db()
        .prepare("INSERT INTO users VALUES(?,?,?,?,?)")
        .bindAll(newUuid(), name, email, role, hash)
        .run();
    writeAudit(request, "User created", name + " \u00b7 " + role);
  });
}

std::string updateUser(Request& request) {
  auto sessionUserId = userId(requireSession(request, "settings.write"));
  const auto& payload = request.payload;
  auto id = fields::text(payload, "id", 1, 120);
  auto name = fields::text(payload, "name", 1, 120);
  auto email = fields::email(payload, "email");
  auto role = readRole(payload);

  auto primary = primaryAdministratorId(request.db());
  // Without a primary administrator the id is empty and both restrictions are skipped. Otherwise
  // they apply only when the edited account is the primary one.
  if (!primary.empty() && id == primary) {
    if (sessionUserId != primary) {
      throw ServiceError(
          "Only the primary workspace administrator can modify the primary account credentials");
    }
    if (role != "Administrator") {
      throw ServiceError("The primary workspace administrator role cannot be changed");
    }
  }

  // The edited account is left out of the search, or saving it with its e-mail unchanged would be
  // refused as a duplicate.
  auto other =
      request.db().prepare("SELECT id FROM users WHERE email=? COLLATE NOCASE AND id != ?");
  other.bindAll(email, id);
  if (other.step()) throw ServiceError("Another user already has this email address");

  // A missing, non-text or blank password leaves this empty, and the update then keeps the stored
  // hash. Three spaces, for example, count as no new password.
  std::optional<std::string> hash;
  if (const auto* given = fields::member(payload, "password");
      given && given->is_string() && !text::trim(given->get_ref<const std::string&>()).empty()) {
    hash = hashPassword(readPassword(payload, "password"));
  }

  // The session is held in memory, so rolling back the database does not undo what startSession
  // changes inside the transaction. keep() is reached only once the commit has succeeded; an
  // exception from the change, the snapshot or the commit leaves before it.
  SessionRestore restore(request.ws());
  auto reply = commitWithSnapshot(request, [&] {
    if (hash) {
      request.db()
          .prepare("UPDATE users SET name=?, email=?, role=?, passwordHash=? WHERE id=?")
          .bindAll(name, email, role, *hash, id)
          .run();
    } else {
      request.db()
          .prepare("UPDATE users SET name=?, email=?, role=? WHERE id=?")
          .bindAll(name, email, role, id)
          .run();
    }
    // The count must be read before markPasswordSet and writeAudit run statements of their own.
    // SQLite counts matched rows even when the values stay the same, so 0 means that no account
    // has this id.
    if (request.db().changes() == 0) throw ServiceError("User account not found");
    if (hash) markPasswordSet(request.db(), id);
    // This happens before commitWithSnapshot builds the reply, so the snapshot is made for the new
    // name and role.
    if (id == sessionUserId) {
      // Editing oneself takes effect at once, and starts a fresh session lifetime.
      auto token = request.ws().session->token;
      startSession(request, {{"id", id}, {"name", name}, {"email", email}, {"role", role}}, token);
    }
    writeAudit(request, "User updated", name + " \u00b7 " + role);
  });
  restore.keep();
  return reply;
}

std::string deleteUser(Request& request) {
  auto sessionUserId = userId(requireSession(request, "settings.write"));
  auto id = fields::text(request.payload, "id", 1, 120);

  auto primary = primaryAdministratorId(request.db());
  if (primary.empty() || sessionUserId != primary) {
    throw ServiceError("Access denied: Only the primary workspace administrator can delete users");
  }
  // Only the primary administrator gets past the check above, so this amounts to a refusal to
  // delete oneself.
  if (id == primary) {
    throw ServiceError("The primary workspace administrator account cannot be deleted");
  }

  // Name and role are read while the row still exists, because the audit entry is written after
  // the deletion.
  std::string detail;
  {
    auto account = request.db().prepare("SELECT name, role FROM users WHERE id=?");
    account.bindAll(id);
    if (!account.step()) throw ServiceError("User account not found");
    detail = account.getText(0) + " \u00b7 " + account.getText(1);
  }

  return commitWithSnapshot(request, [&] {
    auto& db = request.db();
    // Rows that refer to the user are handled before the account itself: leave requests stay but
    // lose their reviewer, and remembered sessions are removed. The connection enforces foreign
    // keys, so keep this order.
    db.prepare("UPDATE leaves SET reviewer=NULL WHERE reviewer=?").bindAll(id).run();
    db.prepare("DELETE FROM persistent_sessions WHERE userId=?").bindAll(id).run();
    db.prepare("DELETE FROM users WHERE id=?").bindAll(id).run();
    // Reflects only the last DELETE; the two statements before it may well have touched no rows.
    if (db.changes() == 0) throw ServiceError("User account could not be removed");
    writeAudit(request, "User deleted", detail);
  });
}

std::string changeOwnPassword(Request& request) {
  // No permission is named, so the role does not matter here. The account comes from the session
  // and not from the payload, which limits the change to the caller's own password.
  auto user = requireSession(request);
  auto id = userId(user);
  const auto& payload = request.payload;
  auto newPassword = fields::text(payload, "newPassword", 6, 128);

  if (passwordIsSet(request.db(), id)) {
    const auto* current = fields::member(payload, "currentPassword");
    // The text returned by fields::text serves only the test for emptiness; the verification below
    // takes the raw payload value.
    if (!current || current->is_null() ||
        fields::text(payload, "currentPassword", 0, 128).empty()) {
      throw ServiceError("Current password is required");
    }
    std::optional<std::string> stored;
    {
      auto row = request.db().prepare("SELECT passwordHash FROM users WHERE id=?");
      row.bindAll(id);
      if (row.step() && row.columnType(0) == SQLITE_TEXT) stored = row.getText(0);
    }
    // A missing row, a non-text hash and a hash that cannot be parsed all end here, apart from the
    // message for a wrong password.
    if (!stored || !parseStoredHash(*stored)) throw ServiceError("Invalid stored credentials");
    // Checked as typed, like at sign-in: stored passwords keep their surrounding blanks.
    if (!verifyPassword(current->get_ref<const std::string&>(), *stored)) {
      throw ServiceError("Current password is incorrect");
    }
  }

  auto hash = hashPassword(newPassword);
  return commitWithSnapshot(request, [&] {
    request.db().prepare("UPDATE users SET passwordHash=? WHERE id=?").bindAll(hash, id).run();
    if (request.db().changes() == 0) throw ServiceError("User account not found");
    // Once the flag is stored, the next change asks for the current password even if this one did
    // not.
    markPasswordSet(request.db(), id);
    auto email = user.find("email");
    writeAudit(request, "Offline password updated",
               email != user.end() && email->is_string() ? email->get<std::string>() : "");
  });
}

}  // namespace nuvelo::service::methods
