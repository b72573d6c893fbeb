// The organization settings document: its defaults and the normalization every copy passes
// through (on save, on every load, and before a backup is restored).
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nuvelo::settings {

using Json = nlohmann::json;

// The 48-field default document (no `leaveTypes`).
const Json& defaults();

// Normalizes `candidate` (any JSON value) into a full document; throws ServiceError with the
// first failure, in the fixed order of the checks.
Json normalize(const Json& candidate);

// Compact JSON text of a document.
std::string serialize(const Json& document);

// Parses stored text and normalizes it. Text that is not JSON fails with the reader's message
// (json_text::parse: "expected value at line 1 column 1", ...).
Json parseStored(std::string_view stored);

}  // namespace nuvelo::settings
