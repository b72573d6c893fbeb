// UTF-8 is decoded by the well-formedness table of the Unicode standard; an ill-formed
// sequence is reported as its maximal subpart (the longest prefix that could still have
// started a valid sequence, at least one byte), so repair emits one U+FFFD per subpart.
#include "text.h"

#include <algorithm>

#include "unicode_tables.h"

namespace nuvelo::text {
namespace {

// Walks UTF-8 text one character at a time to classify, trim, count, lower-case, check or repair
// it. The forward loops share one step: decode at an index, act on the result, then advance by the
// decoded length. That length is at least one even for ill-formed bytes, so the loops end on any
// input. Trimming the tail instead matches byte patterns backwards from the end. Casing data comes
// from sorted tables through binary search, and nothing is kept between calls.
struct Decoded {
  char32_t cp;
  std::size_t length;  // bytes consumed; for an invalid sequence, its maximal subpart
  bool valid;
};

// Needs `i < s.size()`, because the lead byte is read unchecked. An invalid result carries cp 0,
// so callers test `valid` before using it. For E2 82 41 the third byte fails at k = 2, giving
// length 2, and the next call starts at 41.
Decoded decode(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return {b0, 1, true};

  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  char32_t cp;
  // C0 and C1 could only start overlong forms of ASCII, so they fall to the last branch with stray
  // continuation bytes and F5 to FF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // A smaller second byte after E0 would be an overlong form of a value below U+0800; a larger
    // one after ED would encode a surrogate.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    // The same for four bytes: F0 rejects overlong forms below U+10000, and F4 stops at U+10FFFF.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {0, 1, false};
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) return {0, k, false};
    const unsigned char b = byte(i + k);
    const unsigned char min = k == 1 ? lo : 0x80;
    const unsigned char max = k == 1 ? hi : 0xBF;
    if (b < min || b > max) return {0, k, false};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, need + 1, true};
}

// Needs ranges sorted by `first` and not overlapping: then only the last range starting at or
// before `c` can hold it. When the search returns the first range, `c` lies before them all.
bool inRanges(const tables::Range* ranges, std::size_t count, char32_t c) {
  const auto* end = ranges + count;
  const auto* it = std::upper_bound(ranges, end, c,
                                    [](char32_t v, const tables::Range& r) { return v < r.first; });
  return it != ranges && c <= (it - 1)->last;
}

bool isCased(char32_t c) { return inRanges(tables::kCased, tables::kCasedCount, c); }

bool isCaseIgnorable(char32_t c) {
  return inRanges(tables::kCaseIgnorable, tables::kCaseIgnorableCount, c);
}

char32_t simpleLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  const auto* runs = tables::kLowerRuns;
  const auto* end = runs + tables::kLowerRunCount;
  const auto* it = std::upper_bound(
      runs, end, c, [](char32_t v, const tables::LowerRun& r) { return v < r.first; });
  if (it == runs) return c;
  const auto& run = *(it - 1);
  // A run covers every stride-th character from `first`, `count` of them. With first 0x100, stride
  // 2 and delta 1, 0x102 maps to 0x103, while 0x101 has offset 1 and stays unchanged.
  const char32_t offset = c - run.first;
  if (offset % run.stride != 0 || offset / run.stride >= run.count) return c;
  return static_cast<char32_t>(static_cast<std::int64_t>(c) + run.delta);
}

// Whether the first character at or after `i` that is not case-ignorable is cased.
bool casedFollows(std::string_view s, std::size_t i) {
  while (i < s.size()) {
    const Decoded d = decode(s, i);
    // Ill-formed bytes end the word, just as the end of the text does.
    if (!d.valid) return false;
    if (!isCaseIgnorable(d.cp)) return isCased(d.cp);
    i += d.length;
  }
  return false;
}

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;
constexpr char32_t kDottedCapitalI = 0x0130;

// Byte length of a white-space character that ends `s` at `end`, or 0.
std::size_t trailingWhiteSpace(std::string_view s, std::size_t end) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[end - k]); };
  if (end >= 1 && at(1) < 0x80) return isWhiteSpace(at(1)) ? 1 : 0;
  // Lead bytes C2 and E1..E3 never occur as continuation bytes, so a matching suffix is a
  // whole character.
  if (end >= 2 && at(2) == 0xC2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;
  if (end >= 3 && at(3) >= 0xE1 && at(3) <= 0xE3) {
    const char32_t c =
        (char32_t{at(3) & 0x0Fu} << 12) | (char32_t{at(2) & 0x3Fu} << 6) | (at(1) & 0x3Fu);
    // The masks above drop the top bits, so the continuation bytes are checked here; otherwise E3
    // C0 80 would pass as U+3000.
    if ((at(2) & 0xC0) == 0x80 && (at(1) & 0xC0) == 0x80 && isWhiteSpace(c)) return 3;
  }
  return 0;
}

}  // namespace

bool isWhiteSpace(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x2000) return c == 0x85 || c == 0xA0 || c == 0x1680;
  // Only values from 0x2000 up get here, so the first test means U+2000 to U+200A.
  return c <= 0x200A || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool containsWhiteSpace(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    if (d.valid && isWhiteSpace(d.cp)) return true;
    i += d.length;
  }
  return false;
}

std::string_view trimStart(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    const Decoded d = decode(s, begin);
    if (!d.valid || !isWhiteSpace(d.cp)) break;
    begin += d.length;
  }
  return s.substr(begin);
}

std::string_view trim(std::string_view s) {
  // Text that is all white space gives `begin == s.size()`, so the loop is skipped and the view is
  // empty.
  const std::size_t begin = s.size() - trimStart(s).size();
  std::size_t end = s.size();
  while (end > begin) {
    const std::size_t n = trailingWhiteSpace(s, end);
    if (n == 0 || end - n < begin) break;
    end -= n;
  }
  return s.substr(begin, end - begin);
}

std::size_t scalarCount(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    // Counts bytes, not subparts: a cut-off E2 82 adds 2 here, though repairUtf8 writes a single
    // U+FFFD for it.
    count += d.valid ? 1 : d.length;
    i += d.length;
  }
  return count;
}

std::string toLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool afterCased = false;  // the last character that is not case-ignorable was cased
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    if (!d.valid) {
      out.append(s.substr(i, d.length));  // kept as it was: lower-casing never loses bytes
      afterCased = false;
    } else if (d.cp < 0x80) {
      const char c = static_cast<char>(d.cp);
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
      // Case-ignorable characters leave the flag alone, so a sigma after them still sees the cased
      // letter before.
      if (!isCaseIgnorable(d.cp)) afterCased = isCased(d.cp);
    } else if (d.cp == kDottedCapitalI) {
      // U+0130 lowers to two characters, i and a combining dot above, so two bytes become three
      // and the output can outgrow the reserve.
      appendUtf8(out, U'i');
      appendUtf8(out, 0x0307);
      afterCased = true;
    } else if (d.cp == kCapitalSigma) {
      // Sigma takes its final form only at a word's end: the last one in ΟΔΟΣ does, while a lone Σ
      // has no cased letter before it and becomes the ordinary small sigma.
      const bool final = afterCased && !casedFollows(s, i + d.length);
      appendUtf8(out, final ? kFinalSigma : kSmallSigma);
      afterCased = true;
    } else {
      appendUtf8(out, simpleLower(d.cp));
      if (!isCaseIgnorable(d.cp)) afterCased = isCased(d.cp);
    }
    i += d.length;
  }
  return out;
}

std::string repairUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    if (d.valid) {
      out.append(s.substr(i, d.length));
    } else {
      appendUtf8(out, 0xFFFD);
    }
    i += d.length;
  }
  return out;
}

bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t c) {
  // U+E000 to U+10FFFF fail both inner tests and pass unchanged.
  if (c >= 0xD800 && (c <= 0xDFFF || c > 0x10FFFF)) c = 0xFFFD;  // not a scalar value
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace nuvelo::text
