#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "service/request.h"

namespace nuvelo::service {

inline constexpr const char* kSessionExpired = "Your session has expired. Please sign in again.";
inline constexpr const char* kNoPermission = "Your role does not have permission for this action";

// The live current session's user (a copy), checking `permission` when one is named. Throws
// ServiceError with the session message (no live session, checked first) or the permission one.
nlohmann::json requireSession(const Request& request, std::string_view permission = {});

// Throws the permission message unless `user`'s role holds `permission`.
void requirePermission(const nlohmann::json& user, std::string_view permission);

}  // namespace nuvelo::service
