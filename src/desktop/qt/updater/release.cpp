/*
 * Builds the update address and turns the server's answer into a Release or a reason why there is
 * none. The address is made in two steps, a template from updateEndpoint and its values from
 * resolveEndpoint. parseRelease reads the JSON, uses compareVersions to drop what is not newer,
 * and only then looks for the platform's package. checkResult shapes the outcome for the web
 * client.
 */
#include "desktop/qt/updater/release.h"

#include <charconv>
#include <vector>

#include "desktop/qt/updater/minisign.h"
#include "domain/dates.h"

namespace nuvelo::desktop {

// A missing, non-text or unknown channel falls back to stable without an error, so text from the
// payload never gets into the address.
std::string updateChannel(const nlohmann::json& payload) {
  if (payload.is_object()) {
    const auto it = payload.find("channel");
    if (it != payload.end() && it->is_string() && it->get_ref<const std::string&>() == "beta")
      return "beta";
  }
  return "stable";
}

std::string updateEndpoint(std::string_view baseUrl, std::string_view channel) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.remove_suffix(1);
  return std::string(baseUrl) + "/api/software/updates/hr/" + std::string(channel) +
         "/{{target}}/{{arch}}/{{current_version}}";
}

std::string resolveEndpoint(std::string_view endpoint, std::string_view target,
                            std::string_view arch, std::string_view currentVersion) {
  std::string out(endpoint);
  const std::pair<std::string_view, std::string_view> fills[] = {
      {"{{target}}", target}, {"{{arch}}", arch}, {"{{current_version}}", currentVersion}};
  // The search resumes behind the inserted value, so a value that contains its own placeholder
  // cannot loop forever.
  for (const auto& [placeholder, value] : fills) {
    for (std::size_t at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + value.size()))
      out.replace(at, placeholder.size(), value);
  }
  return out;
}

std::string_view platformTarget() {
#if defined(_WIN32)
  return "windows";
#elif defined(__APPLE__)
  return "darwin";
#else
  return "linux";
#endif
}

std::string_view platformArch() {
#if defined(__x86_64__) || defined(_M_X64)
  return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
  return "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
  return "i686";
#else
  // The fallback for processors not tested above, not a detected one.
  return "armv7";
#endif
}

namespace {

// The identifiers are views into the parsed text, which must outlive the Version.
struct Version {
  unsigned long long core[3] = {0, 0, 0};
  std::vector<std::string_view> pre;  // pre-release identifiers
};

bool isNumber(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Keeps empty parts, so "1..2" gives "1", "" and "2", and an empty text gives one empty part.
// parseVersion relies on this to reject gaps.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = s.find(sep)) != std::string_view::npos; s.remove_prefix(at + 1))
    parts.push_back(s.substr(0, at));
  parts.push_back(s);
  return parts;
}

Version parseVersion(std::string_view text) {
  // Built before the text is trimmed, so the message shows the version as it was received.
  const UpdateError invalid("The release description has an invalid version: " + std::string(text));
  if (text.starts_with('v')) text.remove_prefix(1);
  // Build metadata does not affect the order. It goes before the dash is searched for, so
  // "1.2.3+a-b" has no pre-release part.
  text = text.substr(0, text.find('+'));
  Version v;
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    v.pre = split(text.substr(dash + 1), '.');
    for (auto id : v.pre)
      if (id.empty()) throw invalid;
    text = text.substr(0, dash);
  }
  const auto core = split(text, '.');
  if (core.size() != 3) throw invalid;
  for (int i = 0; i < 3; ++i) {
    // With digits alone let through, from_chars reads the whole part and can fail only on
    // overflow.
    if (!isNumber(core[i])) throw invalid;
    const auto [end, ec] =
        std::from_chars(core[i].data(), core[i].data() + core[i].size(), v.core[i]);
    if (ec != std::errc()) throw invalid;
  }
  return v;
}

int compareIdentifiers(std::string_view a, std::string_view b) {
  const bool na = isNumber(a), nb = isNumber(b);
  if (na && nb) {
    // More digits mean a larger number, so "9" sorts before "10" and no length can overflow. This
    // counts on there being no leading zeros, which semantic versioning forbids.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  if (na != nb) return na ? -1 : 1;  // numeric identifiers sort first
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// A missing or non-text member reads as empty. The reference points into `obj` or at the static
// empty text, so `obj` must stay alive while it is used.
const std::string& stringMember(const nlohmann::json& obj, const char* name) {
  static const std::string empty;
  const auto it = obj.find(name);
  return it != obj.end() && it->is_string() ? it->get_ref<const std::string&>() : empty;
}

}  // namespace

int compareVersions(std::string_view a, std::string_view b) {
  const Version va = parseVersion(a), vb = parseVersion(b);
  for (int i = 0; i < 3; ++i)
    if (va.core[i] != vb.core[i]) return va.core[i] < vb.core[i] ? -1 : 1;
  // A version without a pre-release part ranks higher: 1.0.0 against 1.0.0-beta gives 1 - 0 = 1.
  // Two plain versions give 0.
  if (va.pre.empty() || vb.pre.empty()) return va.pre.empty() - vb.pre.empty();
  for (std::size_t i = 0; i < std::min(va.pre.size(), vb.pre.size()); ++i)
    if (int c = compareIdentifiers(va.pre[i], vb.pre[i])) return c;
  // When the shared identifiers are equal the longer list wins, so beta comes before beta.1.
  return va.pre.size() == vb.pre.size() ? 0 : (va.pre.size() < vb.pre.size() ? -1 : 1);
}

std::optional<Release> parseRelease(std::string_view body, std::string_view platformKey,
                                    std::string_view currentVersion) {
  // With exceptions turned off, unreadable JSON yields a discarded value, which the object test
  // below catches.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (!doc.is_object())
    throw UpdateError("The update server's release description could not be read");
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_string())
    throw UpdateError("The release description has no version");
  Release release;
  release.version = version->get<std::string>();
  // Decided before the packages are looked at, so an old release without one for this platform is
  // no error.
  if (compareVersions(release.version, currentVersion) <= 0) return std::nullopt;
  release.notes = stringMember(doc, "notes");
  const auto platforms = doc.find("platforms");
  const nlohmann::json* entry = nullptr;
  if (platforms != doc.end() && platforms->is_object()) {
    const auto it = platforms->find(std::string(platformKey));
    if (it != platforms->end() && it->is_object()) entry = &*it;
  }
  if (!entry || stringMember(*entry, "url").empty())
    throw UpdateError("The release has no package for " + std::string(platformKey));
  release.url = stringMember(*entry, "url");
  // May be empty here; parseSignature reports that when the release is installed.
  release.signature = stringMember(*entry, "signature");
  return release;
}

nlohmann::json checkResult(const std::optional<Release>& release, std::string_view currentVersion,
                           TimePoint checkedAt) {
  nlohmann::json out = {
      {"currentVersion", currentVersion},
      {"checkedAt",
       dates::formatUtcOffset(std::chrono::time_point_cast<std::chrono::nanoseconds>(checkedAt))},
      {"available", release.has_value()}};
  if (release) {
    out["version"] = release->version;
    out["notes"] = release->notes;
  }
  return out;
}

}  // namespace nuvelo::desktop
