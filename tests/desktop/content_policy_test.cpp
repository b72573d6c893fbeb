/*
 * Checks how a strict content policy gets into an HTML document before it is shown or printed.
 * themeScriptHash finds the script element with the theme id and hashes its text,
 * contentSecurityPolicy builds the directive list with or without that hash, and withContentPolicy
 * joins the two and inserts the result as a meta element. The tests compare exact strings and
 * offsets, so a change in directive order, quoting or placement shows up here.
 */
#include "desktop/qt/content_policy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace nuvelo::desktop {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The worked example of the CSP standard: the hash of alert('Hello, world.');
constexpr char kHelloHash[] = "'sha256-qznLcsROx4GACP2dm0UCKCzCG+HiZ1guq6ZZDob/Tng='";

TEST(ContentPolicy, HashesExactlyTheThemeScriptText) {
  struct Case {
    const char* name;
    std::string html;
    std::optional<std::string> hash;
  };
  // The second case puts a > inside a quoted attribute, which must not end the tag, and a space in
  // the closing tag. In the fourth, neither data-id nor an id that merely starts with the right
  // text may count as a match.
  const Case cases[] = {
      {"plain", R"(<head><script id="nuvelo-theme">alert('Hello, world.');</script></head>)",
       kHelloHash},
      {"other attributes and case",
       R"(<HEAD><SCRIPT type="text/javascript" ID='nuvelo-theme' data-x="a>b">alert('Hello, world.');</Script ></HEAD>)",
       kHelloHash},
      {"unquoted id after another script",
       R"(<script src="/a.js"></script><script id=nuvelo-theme>alert('Hello, world.');</script>)",
       kHelloHash},
      {"similar id is not the theme script",
       R"(<script data-id="nuvelo-theme" id="nuvelo-theme-2">alert('Hello, world.');</script>)",
       std::nullopt},
      {"no script", "<html><head></head><body>hi</body></html>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(themeScriptHash(c.html), c.hash);
  }
  // White space inside the element is part of the hashed text.
  const auto spaced =
      themeScriptHash("<script id=\"nuvelo-theme\"> alert('Hello, world.');</script>");
  ASSERT_TRUE(spaced);
  EXPECT_NE(*spaced, kHelloHash);
}

TEST(ContentPolicy, GoesFirstInTheHeadWithTheThemeHash) {
  const std::string html =
      "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<script id=\"nuvelo-theme\">alert('Hello, world.');</script>"
      "<script>evil()</script></head><body><header>x</header></body></html>";
  const std::string out = withContentPolicy(html);
  const std::string policy = contentSecurityPolicy(std::string_view(kHelloHash));
  const std::string meta =
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" + policy + "\">";
  // The tag goes straight after <head>, ahead of the elements it has to govern, and the rest of
  // the document stays byte for byte. The policy holds one hash, so the evil() script gets no
  // permission.
  EXPECT_EQ(out, "<!doctype html><html lang=\"en\"><head>" + meta +
                     html.substr(html.find("<meta charset")));
  EXPECT_THAT(policy, HasSubstr("script-src 'self' " + std::string(kHelloHash) + ";"));
  // Only styles may be inline; scripts need the hash.
  const std::string scriptSrc = policy.substr(policy.find("script-src"));
  // The search stops at the first semicolon because style-src, elsewhere in the same policy, does
  // contain 'unsafe-inline'.
  EXPECT_THAT(scriptSrc.substr(0, scriptSrc.find(';')), Not(HasSubstr("unsafe-inline")));
}

TEST(ContentPolicy, HasEveryDirective) {
  // Without a hash argument, the semicolon directly after 'self' in script-src shows that nothing
  // else was added to it.
  const std::string policy = contentSecurityPolicy();
  for (const char* directive :
       {"default-src 'self'", "script-src 'self';", "style-src 'self' 'unsafe-inline'",
        "img-src 'self' data:", "font-src 'self'", "connect-src 'self' ipc: http://ipc.localhost",
        "object-src 'none'", "base-uri 'none'", "form-action 'none'", "frame-src 'none'"})
    EXPECT_THAT(policy, HasSubstr(directive));
}

TEST(ContentPolicy, PlacementWithoutAHead) {
  const std::string meta = "<meta http-equiv=\"Content-Security-Policy\"";
  // The offsets are the lengths of what stays in front: 6 for <html>, 15 for <!DOCTYPE html>, and
  // 0 when the document has neither.
  EXPECT_EQ(withContentPolicy("<html><body>x</body></html>").find(meta), 6u);
  EXPECT_EQ(withContentPolicy("<!DOCTYPE html><p>x").find(meta), 15u);
  EXPECT_EQ(withContentPolicy("<p>x</p>").find(meta), 0u);
  // "<header" is not "<head".
  EXPECT_EQ(withContentPolicy("<html><header>x</header>").find(meta), 6u);
}

TEST(ContentPolicy, HandlesMegabyteDocuments) {
  // Documents to print carry images as data URLs.
  std::string html =
      "<html><head><script id=\"nuvelo-theme\">alert('Hello, world.');</script>"
      "</head><body><img src=\"data:image/png;base64,";
  html.append(8 << 20, 'A');
  html += "\"></body></html>";
  const std::string out = withContentPolicy(html);
  const std::string head = "<html><head><meta http-equiv=\"Content-Security-Policy\"";
  EXPECT_EQ(out.substr(0, head.size()), head);
  EXPECT_THAT(out.substr(0, 400), HasSubstr(kHelloHash));
  // <html><head> is 12 characters and the size difference is the length of the inserted tag, so
  // this compares all that follows the tag.
  EXPECT_EQ(out.substr(out.size() - html.size() + 12), html.substr(12));
}

}  // namespace
}  // namespace nuvelo::desktop

namespace nuvelo::desktop {
namespace {

TEST(ContentPolicy, DocumentsBuiltFromDataAllowNoInlineScript) {
  // A document to print that (through unescaped data) carries a script with the theme id.
  const std::string html =
      "<html><head></head><body><p>Name: <script id=\"nuvelo-theme\">alert('Hello, world.');"
      "</script></p></body></html>";
  // With false the script is not hashed even though its id and text would match, so data that
  // slips into a page cannot earn permission to run.
  const std::string out = withContentPolicy(html, false);
  EXPECT_THAT(out, HasSubstr("script-src 'self';"));
  EXPECT_THAT(out, Not(HasSubstr("sha256")));
}

}  // namespace
}  // namespace nuvelo::desktop
