// The current session and remembered sign-ins, shared by the sign-in methods (accounts.cpp),
// user administration (users.cpp), the snapshot and the sample workspace.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "service/request.h"

namespace nuvelo::service {

inline constexpr auto kSessionLifetime = std::chrono::hours(8);
inline constexpr auto kRememberedLifetime = std::chrono::hours(24 * 7);

// Makes `user` (exactly id, name, email, role) the current session of the open workspace,
// replacing any other, with `token` as its remembered token (none: not remembered) and an
// expiry 8 hours from now. Writes nothing to the database.
void startSession(Request& request, const nlohmann::json& user, std::optional<std::string> token);

// A new session token: "wvqxij_xpt_" and a UUID v4, 47 characters.
std::string newSessionToken();

// What `persistent_sessions.token` holds for a token: its SHA-256 in lower-case hex, so that
// a copy of the database does not hand out sign-ins.
std::string sessionTokenDigest(std::string_view token);

// Puts the open workspace's previous current session back unless `keep` is called: a sign-in
// or account change whose writes fail must not leave its new session behind.
class SessionRestore {
 public:
  explicit SessionRestore(Workspace& workspace)
      : workspace_(workspace), saved_(workspace.session) {}
  ~SessionRestore() {
    if (!kept_) workspace_.session = std::move(saved_);
  }
  SessionRestore(const SessionRestore&) = delete;
  SessionRestore& operator=(const SessionRestore&) = delete;
  void keep() { kept_ = true; }

 private:
  Workspace& workspace_;
  std::optional<Session> saved_;
  bool kept_ = false;
};

// The primary workspace administrator (the oldest `Administrator` account), or empty when
// there is none. Throws DatabaseError.
std::string primaryAdministratorId(const db::Connection& db);

}  // namespace nuvelo::service
