/*
 * Finds where JSON values end by scanning for quotes and brackets without building a tree;
 * valueEnd leaves strings to stringEnd, so brackets inside them are not counted.
 */
#include "desktop/json_spans.h"

#include <cstring>

namespace nuvelo::desktop::spans {

std::size_t stringEnd(std::string_view t, std::size_t at) {
  std::size_t from = at + 1;
  while (from <= t.size()) {
    const void* hit = std::memchr(t.data() + from, '"', t.size() - from);
    if (!hit) return kNoEnd;
    const std::size_t quote = std::size_t(static_cast<const char*>(hit) - t.data());
    // A quote is escaped when an odd number of backslashes stands before it: after one the scan
    // goes on, after two the string ends here.
    std::size_t slashes = 0;
    while (quote - slashes > at + 1 && t[quote - 1 - slashes] == '\\') ++slashes;
    if (slashes % 2 == 0) return quote + 1;
    from = quote + 1;
  }
  return kNoEnd;
}

std::size_t valueEnd(std::string_view t, std::size_t at) {
  if (at >= t.size()) return kNoEnd;
  const char first = t[at];
  if (first == '"') return stringEnd(t, at);
  if (first == '{' || first == '[') {
    std::size_t depth = 0;
    for (std::size_t i = at; i < t.size(); ++i) {
      const char c = t[i];
      if (c == '"') {
        i = stringEnd(t, i);
        if (i == kNoEnd) return kNoEnd;
        // stringEnd gives one past the quote, and the loop's ++i would skip that character.
        --i;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
    }
    return kNoEnd;
  }
  std::size_t i = at;
  while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']') ++i;
  // An empty token, such as a comma right at the start, is not a value.
  return i == at ? kNoEnd : i;
}

}  // namespace nuvelo::desktop::spans
