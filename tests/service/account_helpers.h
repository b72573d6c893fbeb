// Accounts for tests of sign-in and user administration, made without the product's own
// hashing: the stored hashes use tiny Argon2id parameters, which verification must accept
// anyway, so that tests can sign in many times without paying 64 MiB per attempt.
#pragma once

#include <argon2.h>
#include <sodium.h>

#include <regex>
#include <string>

#include "service/fixture.h"

namespace nuvelo::testing {

// An Argon2id PHC string of `password` with m=256 KiB, t=1, p=1.
inline std::string cheapHash(const std::string& password) {
  const unsigned char salt[16] = {'t', 'e', 's', 't', '-', 's', 'a', 'l',
                                  't', '-', 'b', 'y', 't', 'e', 's', '!'};
  char encoded[128];
  int rc = argon2id_hash_encoded(1, 256, 1, password.data(), password.size(), salt, sizeof salt, 32,
                                 encoded, sizeof encoded);
  EXPECT_EQ(rc, ARGON2_OK);
  return encoded;
}

inline std::string sha256Hex(const std::string& text) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

inline const std::regex& productHashPattern() {
  static const std::regex pattern(
      R"(\$argon2id\$v=19\$m=65536,t=3,p=1\$[A-Za-z0-9+/]{22}\$[A-Za-z0-9+/]{43})");
  return pattern;
}

class AccountTest : public ServiceTest {
 protected:
  // Inserts an account (creation order = call order) and returns its id.
  std::string addAccount(const std::string& name, const std::string& email, const std::string& role,
                         const std::string& password = "pass-word") {
    std::string id = "id-" + email;
    db().prepare("INSERT INTO users VALUES(?,?,?,?,?)")
        .bindAll(id, name, email, role, cheapHash(password))
        .run();
    return id;
  }

  // Makes the stored account the current session, as a sign-in would.
  void actAsAccount(const std::string& id) {
    auto stmt = db().prepare("SELECT id,name,email,role FROM users WHERE id=?");
    stmt.bindAll(id);
    ASSERT_TRUE(stmt.step()) << id;
    workspace().session = service::Session{Json{{"id", stmt.getText(0)},
                                                {"name", stmt.getText(1)},
                                                {"email", stmt.getText(2)},
                                                {"role", stmt.getText(3)}},
                                           std::nullopt, clock.now() + std::chrono::hours(8)};
  }

  void sql(const std::string& statements) { db().exec(statements.c_str()); }

  std::string passwordHashOf(const std::string& id) {
    return scalar("SELECT passwordHash FROM users WHERE id='" + id + "'");
  }

  std::string count(const std::string& table, const std::string& where = "1") {
    return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where);
  }

  // The newest audit entry as "action|detail|actor".
  std::string lastAudit() {
    return scalar(
        "SELECT action||'|'||detail||'|'||actor FROM audit_logs ORDER BY id DESC LIMIT 1");
  }
};

}  // namespace nuvelo::testing
