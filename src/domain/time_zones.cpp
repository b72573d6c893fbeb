// Zones come from the operating system's IANA database (date/tz with USE_OS_TZDB). The database
// is read once, on first use, by a thread-safe static; lookups afterwards are a binary search
// over the sorted zone list and never throw. Aliases such as Asia/Calcutta are links in the
// zoneinfo folder and appear in that list under their own names.
#include <date/tz.h>

#include <algorithm>
#include <stdexcept>

#include "dates.h"

namespace nuvelo::dates {
namespace {

const date::tzdb* database() {
  static const date::tzdb* const db = []() -> const date::tzdb* {
    try {
      return &date::get_tzdb();
    } catch (const std::exception&) {
      return nullptr;  // no zone database on this machine: every name is unknown
    }
  }();
  return db;
}

const date::time_zone& requireZone(const date::time_zone* zone) {
  if (zone == nullptr) throw std::invalid_argument("no time zone");
  return *zone;
}

}  // namespace

const date::time_zone* findZone(std::string_view name) {
  // The folder also holds "localtime", a copy of the machine's own zone, which is no name of
  // the IANA database.
  if (name.empty() || name == "localtime") return nullptr;
  const date::tzdb* db = database();
  if (db == nullptr) return nullptr;
  const auto it = std::lower_bound(
      db->zones.begin(), db->zones.end(), name,
      [](const date::time_zone& zone, std::string_view n) { return zone.name() < n; });
  if (it == db->zones.end() || it->name() != name) return nullptr;
  return &*it;
}

Date localDate(Instant t, const date::time_zone* zone) {
  const auto secs = std::chrono::floor<std::chrono::seconds>(t);
  const auto local = secs + offsetAt(t, zone);
  return Date{std::chrono::floor<std::chrono::days>(local)};
}

std::chrono::seconds offsetAt(Instant t, const date::time_zone* zone) {
  return requireZone(zone).get_info(std::chrono::floor<std::chrono::seconds>(t)).offset;
}

}  // namespace nuvelo::dates
