// The shared payload readers. Each reads one member of a JSON object and throws ServiceError
// with the fixed message of its check; {field} in a message is the member's name.
//
//   text      "{field}: text is required"
//             "{field}: enter {min}–{max} characters"
//   whole     "{field}: a whole number is required"
//             "{field}: value must be between {min} and {max}"
//   option    the text messages, then "{field}: invalid option"
//
// Lengths are counted in Unicode scalar values after trimming Unicode white space. A whole
// number is a JSON integer: 5.0 is refused even though its value is whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nuvelo::fields {

using Json = nlohmann::json;

// The trimmed text of `obj[field]`, min–max characters long.
std::string text(const Json& obj, std::string_view field, std::size_t min, std::size_t max);

// The JSON integer `obj[field]`, between min and max inclusive.
std::int64_t whole(const Json& obj, std::string_view field, std::int64_t min, std::int64_t max);

// The trimmed text of `obj[field]` (1–120 characters) that must be one of `options`.
std::string option(const Json& obj, std::string_view field,
                   std::initializer_list<std::string_view> options);

// The e-mail rule: text of 3–200 characters, trimmed and lower-cased, with exactly one "@",
// a non-empty local part, a full stop after the "@", no white space and no "..";
// otherwise "Enter a valid email address". Returns the lower-cased address.
std::string email(const Json& obj, std::string_view field);

// The date check: text of exactly 10 characters that parses as %Y-%m-%d and formats back to
// the same text. Parser failures carry the parser's message ("input is out of range", ...);
// a non-canonical text fails with "Invalid calendar date".
std::chrono::year_month_day date(const Json& obj, std::string_view field);

// The member as a JSON value, or nullptr when `obj` is not an object or lacks it.
const Json* member(const Json& obj, std::string_view field);

}  // namespace nuvelo::fields
