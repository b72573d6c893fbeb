// Scans HTML by hand rather than with std::regex: documents to print can be megabytes of
// data-URL images, which the recursive regex engine of libstdc++ cannot walk safely.
#include "desktop/qt/content_policy.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

#include "desktop/qt/app_origin.h"

namespace nuvelo::desktop {

// Without a hash, script-src holds just 'self', so inline scripts do not run. With 'sha256-abc' it
// becomes "'self' 'sha256-abc'", which admits the one inline script whose text has that digest.
// Inline styles stay allowed in both cases. The fixed parts use single quotes and no double quote,
// because withContentPolicy puts the result inside a double-quoted attribute.
std::string contentSecurityPolicy(std::optional<std::string_view> scriptHash) {
  std::string scriptSrc = "'self'";
  if (scriptHash) (scriptSrc += ' ') += *scriptHash;
  return "default-src 'self'; script-src " + scriptSrc +
         "; style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self'; "
         "connect-src 'self' ipc: " +
         kIpcAddress + "; object-src 'none'; base-uri 'none'; form-action 'none'; frame-src 'none'";
}

namespace {

// std::tolower is undefined for negative values other than EOF, and bytes of UTF-8 text can be
// negative as plain char, hence the cast to unsigned char first.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Position of the next `needle` (lower-case) in `html` from `from`, ignoring letter case.
std::size_t findNoCase(std::string_view html, std::string_view needle, std::size_t from) {
  // An iterator past the end would be undefined, so a start beyond the text counts as not found.
  if (from > html.size()) return std::string_view::npos;
  // Only the characters of the document are lowered, so a needle containing a capital would never
  // match.
  auto it = std::search(html.begin() + from, html.end(), needle.begin(), needle.end(),
                        [](char a, char b) { return lower(a) == b; });
  return it == html.end() ? std::string_view::npos : static_cast<std::size_t>(it - html.begin());
}

// A default Tag, with both positions npos, means that no tag was found; callers test `end`. The
// attribute text is a view into the scanned HTML and lives no longer than it.
struct Tag {
  std::size_t begin = std::string_view::npos;  // the '<'
  std::size_t end = std::string_view::npos;    // one past the '>'
  std::string_view attributes;
};

// The next start tag named `name` (lower-case) at or after `from`.
Tag nextTag(std::string_view html, std::string_view name, std::size_t from) {
  const std::string open = "<" + std::string(name);
  for (std::size_t at = findNoCase(html, open, from); at != std::string_view::npos;
       at = findNoCase(html, open, at + 1)) {
    std::size_t i = at + open.size();
    // The name must end here. A search for "head" also hits "<header>", where the next character
    // is 'e', and goes on from the following position.
    if (i < html.size() && !isSpace(html[i]) && html[i] != '>' && html[i] != '/') continue;
    char quote = 0;
    // A '>' inside a quoted value does not close the tag: in <head title="a>b"> the tag ends at
    // the last character, not after the 'a'.
    for (; i < html.size(); ++i) {
      const char c = html[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return {at, i + 1, html.substr(at + open.size(), i - at - open.size())};
      }
    }
    // The text ran out inside this tag, so the result is "not found" and no later position is
    // tried.
    return {};
  }
  return {};
}

// The value of attribute `name` (lower-case) in a start tag's attribute text.
std::optional<std::string_view> attribute(std::string_view attrs, std::string_view name) {
  // Each round reads one name with its optional value, and the first match wins. An attribute
  // without a value gives an empty view, which differs from the nullopt for a missing attribute.
  std::size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && (isSpace(attrs[i]) || attrs[i] == '/')) ++i;
    const std::size_t nameBegin = i;
    while (i < attrs.size() && !isSpace(attrs[i]) && attrs[i] != '=' && attrs[i] != '/') ++i;
    const std::string_view attrName = attrs.substr(nameBegin, i - nameBegin);
    while (i < attrs.size() && isSpace(attrs[i])) ++i;
    std::string_view value;
    if (i < attrs.size() && attrs[i] == '=') {
      ++i;
      while (i < attrs.size() && isSpace(attrs[i])) ++i;
      if (i < attrs.size() && (attrs[i] == '"' || attrs[i] == '\'')) {
        const char quote = attrs[i++];
        // A missing closing quote makes the value run to the end of the text. In that case `i`
        // ends up one past the size, which the loop condition handles.
        const std::size_t end = std::min(attrs.find(quote, i), attrs.size());
        value = attrs.substr(i, end - i);
        i = end + 1;
      } else {
        const std::size_t begin = i;
        while (i < attrs.size() && !isSpace(attrs[i])) ++i;
        value = attrs.substr(begin, i - begin);
      }
    }
    if (attrName.size() == name.size() && std::equal(attrName.begin(), attrName.end(), name.begin(),
                                                     [](char a, char b) { return lower(a) == b; }))
      return value;
    if (attrName.empty()) ++i;
  }
  return std::nullopt;
}

std::string base64(const unsigned char* data, std::size_t size) {
  // The encoded length includes the terminating NUL that sodium writes. A 32-byte digest needs 45
  // bytes, and cutting at the NUL leaves the 44 characters of the hash.
  std::string out(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.find('\0'));
  return out;
}

// Just after <head …>, else after <html …>, else after the doctype, else the very start.
std::size_t insertionPoint(std::string_view html) {
  // For "<!doctype html><html><head>" the head tag is found first and the result is 27, although
  // the other two are present as well. A fragment with none of them gets the policy at position 0.
  for (std::string_view name : {"head", "html", "!doctype"}) {
    const Tag tag = nextTag(html, name, 0);
    if (tag.end != std::string_view::npos) return tag.end;
  }
  return 0;
}

}  // namespace

std::optional<std::string> themeScriptHash(std::string_view html) {
  for (Tag tag = nextTag(html, "script", 0); tag.end != std::string_view::npos;
       tag = nextTag(html, "script", tag.end)) {
    // A script without an id yields nullopt, which also compares unequal and is skipped. The id
    // value itself is compared with letter case.
    if (attribute(tag.attributes, "id") != "nuvelo-theme") continue;
    const std::size_t close = findNoCase(html, "</script", tag.end);
    if (close == std::string_view::npos) return std::nullopt;
    // The digest covers all the text between the tags, including line breaks and indentation, so
    // the script must not be altered after this point or the browser will refuse it.
    const std::string_view text = html.substr(tag.end, close - tag.end);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return "'sha256-" + base64(digest, sizeof digest) + "'";
  }
  return std::nullopt;
}

std::string withContentPolicy(std::string_view html, bool allowThemeScript) {
  // The hash string is kept in a local because contentSecurityPolicy receives just a view of it. A
  // page without the theme script gets the same strict policy as one where the script is not
  // allowed.
  const auto hash = allowThemeScript ? themeScriptHash(html) : std::nullopt;
  const std::string meta =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
      contentSecurityPolicy(hash ? std::optional<std::string_view>(*hash) : std::nullopt) + "\">";
  const std::size_t at = insertionPoint(html);
  std::string out;
  out.reserve(html.size() + meta.size());
  out.append(html.substr(0, at)).append(meta).append(html.substr(at));
  return out;
}

}  // namespace nuvelo::desktop
