/*
 * Checks the updater's decisions that need no server: which version is newer, which channel and
 * address to ask, how a release description is read, and which addresses and public keys are
 * accepted. Bad versions, descriptions and keys must throw UpdateError, while an odd channel
 * payload quietly falls back to stable.
 */
#include "desktop/qt/updater/release.h"

#include <QUrl>

#include <gtest/gtest.h>

#include "desktop/qt/updater/minisign.h"
#include "desktop/qt/updater/updater.h"

namespace nuvelo::desktop {
namespace {

TEST(Release, VersionsCompareSemantically) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Numeric parts compare as numbers, so 10 is above 9 and beta.2 is below beta.10. A pre-release
  // is below its release, a number is below a word, and a longer pre-release is above its own
  // prefix. A leading v and build data do not count.
  const Case cases[] = {
      {"1.0.0", "1.0.0", 0},
      {"1.0.1", "1.0.0", 1},
      {"1.10.0", "1.9.0", 1},
      {"v2.0.0", "1.99.99", 1},
      {"1.0.0-beta.1", "1.0.0", -1},
      {"1.0.0-beta.2", "1.0.0-beta.10", -1},
      {"1.0.0-alpha", "1.0.0-beta", -1},
      {"1.0.0-1", "1.0.0-alpha", -1},
      {"1.0.0-beta", "1.0.0-beta.1", -1},
      {"1.0.0+build.7", "1.0.0", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int result = compareVersions(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since just its sign matters; the swapped call must give
    // the opposite sign.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
    const int reverse = compareVersions(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
  }
  for (const char* bad : {"1.0", "1.0.0.0", "one.two.three", "1.0.0-", "", "1..0"})
    EXPECT_THROW(compareVersions(bad, "1.0.0"), UpdateError) << bad;
}

TEST(Release, ChannelIsBetaOnlyWhenAskedExactly) {
  EXPECT_EQ(updateChannel({{"channel", "beta"}}), "beta");
  // The match is case-sensitive, and a wrong type, a missing member or a payload that is no object
  // must not throw.
  for (const auto& payload :
       {nlohmann::json{{"channel", "stable"}}, nlohmann::json{{"channel", "Beta"}},
        nlohmann::json{{"channel", 1}}, nlohmann::json::object(), nlohmann::json(nullptr),
        nlohmann::json::array({"beta"})})
    EXPECT_EQ(updateChannel(payload), "stable") << payload.dump();
}

TEST(Release, EndpointCarriesChannelAndPlaceholders) {
  // The base's trailing slash must not be doubled. The placeholders stay in the text until
  // resolveEndpoint fills them.
  const std::string endpoint = updateEndpoint("https://updates.example.org/", "stable");
  EXPECT_EQ(endpoint,
            "https://updates.example.org/api/software/updates/hr/stable/{{target}}/{{arch}}/"
            "{{current_version}}");
  EXPECT_EQ(resolveEndpoint(endpoint, "windows", "x86_64", "1.0.0"),
            "https://updates.example.org/api/software/updates/hr/stable/windows/x86_64/1.0.0");
}

TEST(Release, DescriptionMembers) {
  const auto release = parseRelease(
      R"({"version":"1.2.0","pub_date":"2026-01-01T00:00:00Z",
          "platforms":{"linux-x86_64":{"url":"https://d/x","signature":"s"}}})",
      "linux-x86_64", "1.0.0");
  ASSERT_TRUE(release);
  EXPECT_EQ(release->notes, "");  // no notes: the empty text
  EXPECT_EQ(release->signature, "s");
  EXPECT_THROW(parseRelease(R"({"notes":"x"})", "linux-x86_64", "1.0.0"), UpdateError);
  EXPECT_THROW(parseRelease(R"([1])", "linux-x86_64", "1.0.0"), UpdateError);
}

TEST(Release, OnlyHttpsOrLoopbackAddresses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // Plain HTTP is accepted for loopback, including the rest of 127.x.x.x, but not for a private
  // address such as 10.0.0.1. Being loopback does not help ftp, and HTTPS still needs a host.
  const Case cases[] = {
      {"https://updates.example.org/a", true},
      {"http://127.0.0.1:8080/a", true},
      {"http://localhost/a", true},
      {"http://[::1]:9/a", true},
      {"http://127.1.2.3/a", true},
      {"http://updates.example.org/a", false},
      {"http://10.0.0.1/a", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/a", false},
      {"https:///nohost", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isAllowedUpdateUrl(QUrl(c.url)), c.allowed) << c.url;
}

TEST(Release, UpdateKeyMustBeAMinisignPublicKey) {
  for (const char* bad :
       {"", "not base64 at all!", "dW50cnVzdGVkIGNvbW1lbnQ6IHgKUldRSE9McUFTS1hQOQo="})
    EXPECT_THROW(parsePublicKey(bad), UpdateError) << bad;
  // The key the build supplies has to parse as well; a throw here fails the test.
  const MinisignKey key = parsePublicKey(NUVELO_UPDATE_PUBLIC_KEY);
  EXPECT_NE(key.id, (std::array<std::uint8_t, 8>{}));
}

}  // namespace
}  // namespace nuvelo::desktop
