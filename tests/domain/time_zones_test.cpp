/*
 * Checks zone lookup by name and the two conversions built on it, the UTC offset and the local
 * calendar date of an instant. The tests make UTC instants with a small helper, get a zone pointer
 * from findZone and hand it to offsetAt or localDate. An unknown name must give a null pointer,
 * which both conversions must answer with an exception.
 */
#include <date/tz.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "domain/dates.h"

namespace nuvelo::dates {
namespace {

using namespace std::chrono;

Instant at(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return Instant{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

TEST(TimeZones, FindsCanonicalNamesAndAliases) {
  for (const char* name :
       {"Asia/Colombo", "Asia/Kolkata", "Asia/Calcutta", "US/Eastern", "America/New_York",
        "America/Argentina/Buenos_Aires", "UTC", "Etc/UTC", "Etc/GMT+5", "Europe/London"}) {
    const date::time_zone* zone = findZone(name);
    ASSERT_NE(zone, nullptr) << name;
    // An alias keeps its own name: "US/Eastern" must not come back as "America/New_York".
    EXPECT_EQ(zone->name(), name);
  }
  EXPECT_EQ(findZone("Asia/Colombo"), findZone("Asia/Colombo"));
}

TEST(TimeZones, RefusesUnknownNames) {
  // The explicit length 14 keeps the embedded NUL and the x after the 12 characters of
  // "Asia/Colombo", so a lookup that stopped at the NUL would wrongly succeed.
  for (const std::string& name :
       {std::string(), std::string("Asia/Nowhere"), std::string("asia/colombo"),
        std::string(" Asia/Colombo"), std::string("Asia/Colombo/"), std::string("Asia"),
        std::string("localtime"), std::string("../../../etc/passwd"),
        std::string("Asia/Colombo\0x", 14), std::string(300, 'A')}) {
    EXPECT_EQ(findZone(name), nullptr) << name;
  }
}

TEST(TimeZones, AliasesFollowTheirZone) {
  const Instant t = at(2026, 7, 1, 12, 0, 0);
  EXPECT_EQ(offsetAt(t, findZone("Asia/Calcutta")), offsetAt(t, findZone("Asia/Kolkata")));
  EXPECT_EQ(offsetAt(t, findZone("US/Eastern")), offsetAt(t, findZone("America/New_York")));
}

TEST(TimeZones, LocalDateAndOffset) {
  const date::time_zone* colombo = findZone("Asia/Colombo");
  EXPECT_EQ(offsetAt(at(2026, 3, 1, 19, 0, 0), colombo), hours{5} + minutes{30});
  // 18:29:59 plus 5:30 is 23:59:59 on 1 March; one second later it is midnight.
  EXPECT_EQ(localDate(at(2026, 3, 1, 18, 29, 59), colombo), 2026y / March / 1d);
  EXPECT_EQ(localDate(at(2026, 3, 1, 18, 30, 0), colombo), 2026y / March / 2d);

  // New York moves to daylight saving time at 07:00 UTC on 2026-03-08.
  const date::time_zone* newYork = findZone("America/New_York");
  EXPECT_EQ(offsetAt(at(2026, 3, 8, 6, 59, 59), newYork), -hours{5});
  EXPECT_EQ(offsetAt(at(2026, 3, 8, 7, 0, 0), newYork), -hours{4});
  EXPECT_EQ(localDate(at(2026, 3, 8, 3, 59, 59), newYork), 2026y / March / 7d);
  // At an offset of -4 this would already be the 8th, but -5 still applies, so local time is just
  // past 23:00.
  EXPECT_EQ(localDate(at(2026, 3, 8, 4, 0, 0) + 1ns, newYork), 2026y / March / 7d);
  EXPECT_EQ(localDate(at(2026, 3, 8, 5, 0, 0), newYork), 2026y / March / 8d);

  EXPECT_THROW(offsetAt(at(2026, 1, 1, 0, 0, 0), nullptr), std::invalid_argument);
  EXPECT_THROW(localDate(at(2026, 1, 1, 0, 0, 0), nullptr), std::invalid_argument);
}

TEST(TimeZones, ConcurrentLookupsAgree) {
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      for (int k = 0; k < 200; ++k) {
        const date::time_zone* zone = findZone(k % 2 ? "Asia/Colombo" : "US/Eastern");
        // Neither zone has a zero offset in January.
        if (zone == nullptr || offsetAt(at(2026, 1, 1, 0, 0, 0), zone).count() == 0) ++mismatches;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace nuvelo::dates
