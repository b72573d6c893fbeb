// Release descriptions and the update endpoint.
//
// The endpoint is the server's base address + "/api/software/updates/hr/{channel}/{{target}}/
// {{arch}}/{{current_version}}"; the placeholders are filled just before each request. The
// server answers 204 when there is nothing to offer, or a JSON release description:
//   {"version": "1.1.0", "notes": "…", "pub_date": "…",
//    "platforms": {"linux-x86_64": {"url": "https://…", "signature": "…"}, …}}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "nuvelo/platform.h"

namespace nuvelo::desktop {

// "beta" when the payload's `channel` is exactly that text, else "stable".
std::string updateChannel(const nlohmann::json& payload);

// The endpoint text with its three placeholders still in it.
std::string updateEndpoint(std::string_view baseUrl, std::string_view channel);

// The endpoint with {{target}}, {{arch}} and {{current_version}} replaced.
std::string resolveEndpoint(std::string_view endpoint, std::string_view target,
                            std::string_view arch, std::string_view currentVersion);

// This build's operating system ("linux", "windows", "darwin") and processor ("x86_64",
// "aarch64", "i686", "armv7").
std::string_view platformTarget();
std::string_view platformArch();

// Compares two semantic versions ("1.2.3", "v1.2.3-beta.1"); <0, 0 or >0. Throws UpdateError
// on a text that is not a version.
int compareVersions(std::string_view a, std::string_view b);

struct Release {
  std::string version;
  std::string notes;
  std::string url;
  std::string signature;
};

// The release offered by `body` for `platformKey` ("linux-x86_64"), or nullopt when it is not
// newer than `currentVersion`. Throws UpdateError when the description cannot be read or has no
// package for the platform.
std::optional<Release> parseRelease(std::string_view body, std::string_view platformKey,
                                    std::string_view currentVersion);

// The check result object: currentVersion, checkedAt, available, and version and notes when
// a release is offered.
nlohmann::json checkResult(const std::optional<Release>& release, std::string_view currentVersion,
                           TimePoint checkedAt);

}  // namespace nuvelo::desktop
