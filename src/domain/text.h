// Unicode text helpers on UTF-8 strings: trimming, length in scalar values, lower-casing and
// repair of invalid sequences. Inputs that are not valid UTF-8 are handled, never rejected.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nuvelo::text {

// True for characters with the Unicode White_Space property.
bool isWhiteSpace(char32_t c);

// True when `s` holds a Unicode white-space character anywhere.
bool containsWhiteSpace(std::string_view s);

// `s` without leading and trailing Unicode white space (a view into `s`).
std::string_view trim(std::string_view s);

// `s` without leading Unicode white space.
std::string_view trimStart(std::string_view s);

// Number of Unicode scalar values (each invalid byte counts as one).
std::size_t scalarCount(std::string_view s);

// Full Unicode lower-casing, including multi-character mappings and the final sigma rule.
std::string toLower(std::string_view s);

// `s` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string repairUtf8(std::string_view s);

// True when `s` is well-formed UTF-8.
bool isValidUtf8(std::string_view s);

// Appends the UTF-8 form of `c` to `out`.
void appendUtf8(std::string& out, char32_t c);

}  // namespace nuvelo::text
