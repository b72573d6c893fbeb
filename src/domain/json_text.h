// Strict JSON text reading with position-bearing messages.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace nuvelo::json_text {

// Parses one JSON value (RFC 8259) surrounded by optional white space. Text that is not JSON
// throws ServiceError naming the fault and where it is, for example "expected value at line 1
// column 1" or "EOF while parsing an object at line 3 column 0"; columns count bytes from 1
// (0 when the fault is the end of an empty line). Nesting deeper than 127 arrays or objects is
// refused ("recursion limit exceeded"), so a hostile text cannot exhaust the stack. Strings
// must be valid UTF-8 without lone surrogates. Integers become JSON integers (-0 and values
// beyond 64 bits become floating-point numbers); a duplicated member keeps its last value.
nlohmann::json parse(std::string_view text);

}  // namespace nuvelo::json_text
