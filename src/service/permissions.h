#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace nuvelo::service {

// The four roles and their permissions, compared exactly and case-sensitively. A role that is
// none of the four holds no permission.
bool hasPermission(std::string_view role, std::string_view permission);

// The same question for a session user object; a missing or non-text role holds nothing.
bool userHasPermission(const nlohmann::json& user, std::string_view permission);

}  // namespace nuvelo::service
