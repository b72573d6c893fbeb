#pragma once

#include <string_view>

#include "service/request.h"

namespace nuvelo::service {

// The serving function of a workspace method, by exact (case-sensitive) name; nullptr when the
// name is not a workspace method.
Method findMethod(std::string_view name);

// Reads the `window` method's action with the option check ("action: …" messages).
std::string readWindowAction(const nlohmann::json& payload);

}  // namespace nuvelo::service
