#pragma once

#include <nlohmann/json.hpp>

#include "service/db.h"

namespace nuvelo::service {

// Reads the stored settings document and normalizes it. Throws DatabaseError, or ServiceError
// with the parser's or the normalization's message.
nlohmann::json loadSettings(const db::Connection& db);

}  // namespace nuvelo::service
