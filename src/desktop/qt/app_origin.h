// The names under which the host serves its own pages.
//
// Pages live at app://localhost/. The asset host name is the one plain-HTTP host the navigation
// guard accepts and the proxy is bypassed for; nothing in this host serves it, and the request
// interceptor refuses loads from it, so it cannot reach a local server.
#pragma once

namespace nuvelo::desktop {

inline constexpr char kAppScheme[] = "app";
inline constexpr char kAppHost[] = "localhost";
inline constexpr char kAssetHost[] = "app.localhost";
inline constexpr char kIpcAddress[] = "http://ipc.localhost";
inline constexpr char kStartPage[] = "app://localhost/index.html";

// Host-internal paths under app://localhost: one-time large replies and documents to print.
inline constexpr char kReplyPath[] = "/__nuvelo/reply/";
inline constexpr char kPrintPath[] = "/__nuvelo/print/";

}  // namespace nuvelo::desktop
