// Optional payload members: an absent or null member is "not given"; any other value must pass
// the ordinary field check and its messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "domain/field_checks.h"

namespace nuvelo::service {

// True when `obj[field]` exists and is not null.
inline bool isGiven(const nlohmann::json& obj, std::string_view field) {
  const auto* value = fields::member(obj, field);
  return value && !value->is_null();
}

// The trimmed text of `obj[field]` (min–max characters), or nullopt when it is not given.
// Throws ServiceError with the text check's messages.
inline std::optional<std::string> optionalText(const nlohmann::json& obj, std::string_view field,
                                               std::size_t min, std::size_t max) {
  if (!isGiven(obj, field)) return std::nullopt;
  return fields::text(obj, field, min, max);
}

}  // namespace nuvelo::service
