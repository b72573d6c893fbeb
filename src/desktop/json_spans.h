// Where JSON values end in a text the service wrote (compact, valid): the boundary finders the
// host's reply forms share. They find ends and do not validate; kNoEnd means the text is not of
// the shape expected.
#pragma once

#include <cstddef>
#include <string_view>

namespace nuvelo::desktop::spans {

inline constexpr std::size_t kNoEnd = std::string_view::npos;

// One past the closing quote of the string whose opening quote is at `at`, or kNoEnd.
std::size_t stringEnd(std::string_view text, std::size_t at);

// One past the value that starts at `at` (a string, an object, an array or a bare token such
// as a number, true, false or null), or kNoEnd.
std::size_t valueEnd(std::string_view text, std::size_t at);

// True when `at` is just after a value inside an object or array (a comma or a closing bracket).
inline bool endsValue(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == ',' || text[at] == '}' || text[at] == ']');
}

}  // namespace nuvelo::desktop::spans
