// Signing up, signing in, resuming a remembered sign-in and signing out.
//
// Design notes: sign-up writes in one transaction. Sign-in and resume write the remembered row
// (or move its expiry) on their own, as failures there are ignored; their audit entry and the
// snapshot then share one transaction, so a sign-in whose reply fails leaves no entry behind.
// The current session is only kept once the reply is built (SessionRestore), so a failed request
// never leaves a new session behind. Sign-out ignores its write failures. Remembered tokens are
// bearer secrets: the database keeps only their SHA-256, the client sees the token once.
#include "service/accounts.h"

#include <sodium.h>

#include "domain/dates.h"
#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/settings_document.h"
#include "service/audit.h"
#include "service/db.h"
#include "service/ids.h"
#include "service/methods.h"
#include "service/passwords.h"
#include "service/snapshot.h"

namespace nuvelo::service {

namespace {

constexpr auto kThrottleWindow = std::chrono::minutes(5);
constexpr int kThrottleLimit = 5;

std::string rfc3339Offset(TimePoint t) {
  return dates::formatUtcOffset(std::chrono::time_point_cast<std::chrono::nanoseconds>(t));
}

// A column as a JSON value: INTEGER, REAL and TEXT as such, anything else null.
nlohmann::json columnValue(const db::Statement& stmt, int column) {
  switch (stmt.columnType(column)) {
    case SQLITE_INTEGER:
      return stmt.getInt(column);
    case SQLITE_FLOAT:
      return stmt.getDouble(column);
    case SQLITE_TEXT:
      return stmt.getText(column);
    default:
      return nullptr;
  }
}

// `remember` is false only when the payload says exactly false.
bool remembers(const nlohmann::json& payload) {
  const auto* remember = fields::member(payload, "remember");
  return !(remember && remember->is_boolean() && !remember->get<bool>());
}

void insertRememberedRow(Request& request, const std::string& token, const std::string& userId) {
  request.db()
      .prepare("INSERT INTO persistent_sessions VALUES(?,?,1,?,?)")
      .bindAll(sessionTokenDigest(token), userId,
               rfc3339Offset(request.now() + kRememberedLifetime),
               dates::formatMillisZ(request.now()))
      .run();
}

// Best effort: a failure leaves an unused row that only ever fails to resume.
void forgetRememberedRow(Request& request, const std::string& token) {
  try {
    request.db()
        .prepare("DELETE FROM persistent_sessions WHERE token=?")
        .bindAll(sessionTokenDigest(token))
        .run();
  } catch (const db::DatabaseError&) {
  }
}

void recordFailure(Workspace& workspace, const std::string& email, TimePoint now) {
  auto& entry = workspace.throttle[email];
  entry.failures = entry.failures > 0 && now < entry.windowEnd ? entry.failures + 1 : 1;
  entry.windowEnd = now + kThrottleWindow;
}

bool throttled(const Workspace& workspace, const std::string& email, TimePoint now) {
  auto entry = workspace.throttle.find(email);
  return entry != workspace.throttle.end() && entry->second.failures >= kThrottleLimit &&
         now < entry->second.windowEnd;
}

struct Account {
  std::string id;
  nlohmann::json user;                      // every column but the hash
  std::optional<std::string> passwordHash;  // none when the stored value is not text
};

std::optional<Account> findAccount(const db::Connection& db, const std::string& email) {
  auto stmt = db.prepare("SELECT * FROM users WHERE LOWER(email)=LOWER(?)");
  stmt.bindAll(email);
  if (!stmt.step()) return std::nullopt;
  Account account;
  account.user = nlohmann::json::object();
  for (int column = 0; column < stmt.columnCount(); ++column) {
    std::string name = stmt.columnName(column);
    if (name == "passwordHash") {
      if (stmt.columnType(column) == SQLITE_TEXT) account.passwordHash = stmt.getText(column);
      continue;
    }
    if (name == "id") account.id = stmt.getText(column);
    account.user[name] = columnValue(stmt, column);
  }
  return account;
}

}  // namespace

void startSession(Request& request, const nlohmann::json& user, std::optional<std::string> token) {
  request.ws().session = Session{user, std::move(token), request.now() + kSessionLifetime};
}

std::string newSessionToken() { return "wvqxij_xpt_" + newUuid(); }

std::string sessionTokenDigest(std::string_view token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

std::string primaryAdministratorId(const db::Connection& db) {
  auto stmt =
      db.prepare("SELECT id FROM users WHERE role='Administrator' ORDER BY rowid ASC LIMIT 1");
  return stmt.step() && stmt.columnType(0) == SQLITE_TEXT ? stmt.getText(0) : std::string();
}

namespace methods {

std::string signup(Request& request) {
  if (request.db().prepare("SELECT id FROM users LIMIT 1").step()) {
    throw ServiceError("An administrator already exists. Please sign in.");
  }
  const auto& payload = request.payload;
  auto name = fields::text(payload, "name", 1, 120);
  auto email = fields::email(payload, "email");
  auto company = fields::text(payload, "company", 1, 120);
  auto password = readPassword(payload, "password");

  auto hash = hashPassword(password);
  auto userId = newUuid();
  nlohmann::json user{{"id", userId}, {"name", name}, {"email", email}, {"role", "Administrator"}};
  std::optional<std::string> token;
  if (remembers(payload)) token = newSessionToken();

  auto document = settings::defaults();
  document["company"] = company;

  SessionRestore restore(request.ws());
  auto reply = commitWithSnapshot(request, [&] {
    request.db()
        .prepare("INSERT INTO users VALUES(?,?,?,?,?)")
        .bindAll(userId, name, email, "Administrator", hash)
        .run();
    if (token) insertRememberedRow(request, *token, userId);
    request.db()
        .prepare(
            "INSERT INTO user_auth_meta(userId,passwordSet) VALUES(?,?) ON CONFLICT(userId) DO "
            "UPDATE SET passwordSet=excluded.passwordSet")
        .bindAll(userId, 1)
        .run();
    request.db()
        .prepare("UPDATE settings SET value=? WHERE id=1")
        .bindAll(settings::serialize(document))
        .run();
    startSession(request, user, token);
    writeAudit(request, "Workspace created", company);
  });
  restore.keep();
  return reply;
}

std::string login(Request& request) {
  const auto& payload = request.payload;
  auto email = fields::email(payload, "email");
  auto password = readPassword(payload, "password");
  auto& workspace = request.ws();
  if (throttled(workspace, email, request.now())) {
    throw ServiceError("Too many attempts. Please try again in 5 minutes.");
  }

  auto account = findAccount(request.db(), email);
  const bool checkable =
      account && account->passwordHash && parseStoredHash(*account->passwordHash);
  if (!checkable) verifyAgainstDummy(password);
  if (!checkable || !verifyPassword(password, *account->passwordHash)) {
    recordFailure(workspace, email, request.now());
    throw ServiceError("Email or password is incorrect");
  }
  workspace.throttle.erase(email);

  std::optional<std::string> token;
  if (remembers(payload)) {
    token = newSessionToken();
    try {
      insertRememberedRow(request, *token, account->id);
    } catch (const db::DatabaseError&) {
      token.reset();  // nothing to resume with: hand out no token
    }
  }

  SessionRestore restore(workspace);
  startSession(request, account->user, token);
  std::string reply;
  try {
    reply = commitWithSnapshot(
        request, [&] { writeAudit(request, "Signed in", "Local password authentication"); });
  } catch (...) {
    // The sign-in failed: its token was never handed out, so its row goes too.
    if (token) forgetRememberedRow(request, *token);
    throw;
  }
  restore.keep();
  return reply;
}

std::string resumeSession(Request& request) {
  auto token = fields::text(request.payload, "token", 1, 255);
  auto digest = sessionTokenDigest(token);

  std::string userId;
  {
    auto row =
        request.db().prepare("SELECT userId, expiresAt FROM persistent_sessions WHERE token=?");
    row.bindAll(digest);
    if (!row.step()) throw ServiceError("Session not found");
    userId = row.getText(0);
    std::optional<dates::Instant> expiresAt;
    if (row.columnType(1) == SQLITE_TEXT) {
      try {
        expiresAt = dates::parseInstant(row.textView(1)).utc;
      } catch (const ServiceError&) {
      }
    }
    if (!expiresAt) throw ServiceError("Invalid session expiration");
    if (*expiresAt <= request.now()) throw ServiceError("Session expired");
  }

  try {
    request.db()
        .prepare("UPDATE persistent_sessions SET expiresAt=? WHERE token=?")
        .bindAll(rfc3339Offset(request.now() + kRememberedLifetime), digest)
        .run();
  } catch (const db::DatabaseError&) {
    // The session still resumes; it just expires a week after the previous sign-in.
  }

  nlohmann::json user = nlohmann::json::object();
  {
    auto row = request.db().prepare("SELECT id, name, email, role FROM users WHERE id=?");
    row.bindAll(userId);
    if (!row.step()) throw ServiceError("User account no longer exists");
    for (int column = 0; column < row.columnCount(); ++column) {
      user[row.columnName(column)] = columnValue(row, column);
    }
  }

  SessionRestore restore(request.ws());
  startSession(request, user, token);
  auto reply = commitWithSnapshot(
      request, [&] { writeAudit(request, "Session restored", "Auto-detected previous login"); });
  restore.keep();
  return reply;
}

std::string logout(Request& request) {
  auto& workspace = request.ws();
  try {
    writeAudit(request, "Signed out", "Session ended");
  } catch (const db::DatabaseError&) {
  }

  std::optional<std::string> token;
  if (const auto* given = fields::member(request.payload, "token"); given && given->is_string()) {
    token = given->get<std::string>();
  } else if (workspace.session) {
    token = workspace.session->token;
  }
  try {
    if (token) {
      request.db()
          .prepare("DELETE FROM persistent_sessions WHERE token=?")
          .bindAll(sessionTokenDigest(*token))
          .run();
    }
  } catch (const db::DatabaseError&) {
  }
  try {
    if (workspace.session) {
      const auto& user = workspace.session->user;
      if (auto id = user.find("id"); id != user.end() && id->is_string()) {
        request.db()
            .prepare("DELETE FROM persistent_sessions WHERE userId=?")
            .bindAll(id->get_ref<const std::string&>())
            .run();
      }
    }
  } catch (const db::DatabaseError&) {
  }

  workspace.session.reset();
  workspace.throttle.clear();
  request.switchWorkspace(false);
  return "null";
}

}  // namespace methods
}  // namespace nuvelo::service
