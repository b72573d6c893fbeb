/*
 * Gates a method on a live session and, when one is named, a permission; a refusal is thrown as
 * ServiceError.
 */
#include "service/session.h"

#include "domain/errors.h"
#include "service/permissions.h"

namespace nuvelo::service {

nlohmann::json requireSession(const Request& request, std::string_view permission) {
  const auto& session = request.ws().session;
  // At the exact instant of expiresAt the session is already over.
  if (!session || request.now() >= session->expiresAt) throw ServiceError(kSessionExpired);
  if (!permission.empty()) requirePermission(session->user, permission);
  return session->user;
}

void requirePermission(const nlohmann::json& user, std::string_view permission) {
  if (!userHasPermission(user, permission)) throw ServiceError(kNoPermission);
}

}  // namespace nuvelo::service
