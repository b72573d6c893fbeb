/*
 * Answers permission questions from a fixed table: userHasPermission takes the role text out of a
 * user's JSON and hasPermission looks it up there.
 */
#include "service/permissions.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace nuvelo::service {

namespace {

struct RolePermissions {
  std::string_view role;
  std::initializer_list<std::string_view> permissions;
};

// A permission is granted only where it is listed. Administrator has no implicit rights, so a new
// permission must be added to its list too.
const std::array<RolePermissions, 4> kRoles{{
    {"Administrator",
     {"people.read", "people.write", "attendance.write", "leave.write", "payroll.read",
      "payroll.write", "settings.write", "audit.read", "export", "backup"}},
    {"HR Manager", {"people.read", "people.write", "attendance.write", "leave.write", "export"}},
    {"Attendance Officer", {"people.read", "attendance.write"}},
    {"Auditor", {"people.read", "audit.read", "export"}},
}};

}  // namespace

bool hasPermission(std::string_view role, std::string_view permission) {
  for (const auto& entry : kRoles) {
    if (entry.role == role) {
      return std::find(entry.permissions.begin(), entry.permissions.end(), permission) !=
             entry.permissions.end();
    }
  }
  return false;
}

bool userHasPermission(const nlohmann::json& user, std::string_view permission) {
  auto role = user.find("role");
  // The type check must come before get_ref, which throws when the value is not a string.
  if (role == user.end() || !role->is_string()) return false;
  return hasPermission(role->get_ref<const std::string&>(), permission);
}

}  // namespace nuvelo::service
