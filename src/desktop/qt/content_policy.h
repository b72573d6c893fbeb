// The content security policy of the host's pages.
//
// Qt's scheme handlers cannot set response headers, so the policy travels inside each served
// HTML document as a <meta http-equiv> element placed first in <head>. The page's one inline
// script, <script id="nuvelo-theme">, is allowed by the SHA-256 of its text; every other inline
// script is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvelo::desktop {

// The policy text; `scriptHash` is a CSP hash source such as 'sha256-…' added to script-src.
std::string contentSecurityPolicy(std::optional<std::string_view> scriptHash = std::nullopt);

// The 'sha256-<base64>' source of the text of the first <script id="nuvelo-theme"> in `html`,
// or nullopt when the document has none.
std::optional<std::string> themeScriptHash(std::string_view html);

// `html` with the policy element inserted before anything else in its head. With
// `allowThemeScript` false (documents built from data, such as documents to print) no inline
// script is allowed at all, whatever its id.
std::string withContentPolicy(std::string_view html, bool allowThemeScript = true);

}  // namespace nuvelo::desktop
