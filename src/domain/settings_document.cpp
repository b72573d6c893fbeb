// Normalization checks the fields in a fixed order and stops at the first failure, so the
// message a user sees does not depend on how many other fields are wrong. Only `company`,
// `product` and the image/address fields are rewritten; every other checked value is stored
// exactly as sent (currency, time zone and options are trimmed for the test only).
#include "settings_document.h"

#include <algorithm>
#include <array>

#include "dates.h"
#include "errors.h"
#include "field_checks.h"
#include "json_text.h"

namespace nuvelo::settings {
namespace {

constexpr const char* kDefaultProduct = "Nuvelo Human Resource";
constexpr const char* kFormerProduct = "Tolvane HR";

// The keys set here are also the list of accepted settings: copyKnownMembers drops members that
// are absent from it, apart from leaveTypes. A new setting needs a default here, or it is lost on
// each normalization.
Json makeDefaults() {
  Json d = Json::object();
  d["company"] = "Your organization";
  d["product"] = kDefaultProduct;
  d["currency"] = "LKR";
  d["timezone"] = "Asia/Colombo";
  d["language"] = "en";
  d["accent"] = "violet";
  d["theme"] = "system";
  d["leaveDays"] = 21;
  d["casualLeaveDays"] = 7;
  d["sickLeaveDays"] = 14;
  d["graceMinutes"] = 10;
  d["workdays"] = Json::array({1, 2, 3, 4, 5});
  d["minEmployeeAge"] = 18;
  d["organizationSetupComplete"] = false;
  // Empty strings, not absent members, so that these keys are known and a sent value survives the
  // copy.
  for (const char* empty : {"companyLogo", "companyAddress", "signatoryName", "signatoryTitle",
                            "companyRegistrationNo", "companyTaxId", "companyEmail", "companyPhone",
                            "companyWebsite", "companySignature", "companySeal"}) {
    d[empty] = "";
  }
  d["epfEmployeeRate"] = 8.0;
  d["epfEmployerRate"] = 12.0;
  d["etfEmployerRate"] = 3.0;
  d["overtimeNormalRate"] = 1.5;
  d["overtimeHolidayRate"] = 2.0;
  d["standardDailyHours"] = 8.0;
  d["payCutoffDay"] = 25;
  d["payFrequency"] = "monthly";
  d["autoClockOut"] = true;
  d["autoClockOutTime"] = "23:59";
  d["halfDayThresholdHours"] = 4.0;
  d["autoDeductBreakMinutes"] = 60;
  d["autoDeductBreakThresholdHours"] = 6.0;
  d["kioskStationName"] = "Main Office Kiosk";
  d["kioskTimeoutSeconds"] = 30;
  d["employeeCodePrefix"] = "EMP";
  d["employeeCodeDigits"] = 4;
  d["probationMonths"] = 3;
  d["requireNicOnboarding"] = false;
  d["requireEmergencyContact"] = false;
  d["requireBankOnboarding"] = false;
  d["holidays"] = Json::array();
  d["inactivityLockMinutes"] = 15;
  return d;
}

// Step 3: known members of the candidate replace the defaults; others are dropped.
void copyKnownMembers(const Json& candidate, Json& doc) {
  for (auto it = candidate.begin(); it != candidate.end(); ++it) {
    // leaveTypes has no default and must be named here to be kept. Values are copied whatever
    // their type, null included; the checks come afterwards.
    if (doc.contains(it.key()) || it.key() == "leaveTypes") doc[it.key()] = it.value();
  }
}

void brandingTexts(Json& doc) {
  doc["company"] = fields::text(doc, "company", 1, 120);
  // Read from the merged document, so a candidate without a product passes with the default. The
  // former name is replaced only when it matches exactly after trimming.
  const std::string product = fields::text(doc, "product", 1, 120);
  doc["product"] = product == kFormerProduct ? kDefaultProduct : product;
}

// Large texts (images as data URLs, the address) are bounded in bytes; null means none.
void boundedTexts(const Json& candidate, Json& doc) {
  struct Limit {
    const char* field;
    std::size_t bytes;
    const char* message;
  };
  static constexpr std::array<Limit, 4> kLimits{{
      {"companyLogo", 2'500'000, "companyLogo: payload too large"},
      {"companyAddress", 300, "companyAddress: text too long (max 300 characters)"},
      {"companySignature", 2'500'000, "companySignature: payload too large"},
      {"companySeal", 2'500'000, "companySeal: payload too large"},
  }};
  for (const Limit& limit : kLimits) {
    // Looks at the candidate because only sent members can be null or too long; the defaults are
    // empty strings. A null is stored as "", which organizationSetup then refuses for the address
    // once setup is complete.
    const Json* value = fields::member(candidate, limit.field);
    if (value == nullptr) continue;
    if (value->is_null()) {
      doc[limit.field] = "";
    } else if (value->is_string() && value->get_ref<const std::string&>().size() > limit.bytes) {
      throw ServiceError(limit.message);
    }
  }
}

bool isValidPhone(std::string_view phone) {
  int digitCount = 0;
  for (const char c : phone) {
    if (c >= '0' && c <= '9') {
      ++digitCount;
    } else if (std::string_view("+() .-").find(c) == std::string_view::npos) {
      return false;
    }
  }
  // Punctuation is allowed but not counted: "+94 11 234" has seven digits and passes, "(12) 345"
  // has five and fails.
  return digitCount >= 6;
}

void organizationSetup(const Json& doc) {
  const Json& complete = doc.at("organizationSetupComplete");
  if (!complete.is_boolean()) throw ServiceError("Invalid organization setup state");
  // Address and phone are required only once setup is marked complete, so an unfinished
  // organization can still save other settings. The address call below is made for its check
  // alone; its result is dropped.
  if (!complete.get<bool>()) return;
  fields::text(doc, "companyAddress", 1, 300);
  if (!isValidPhone(fields::text(doc, "companyPhone", 6, 40))) {
    throw ServiceError("Enter a valid contact number");
  }
}

void regionalSettings(const Json& doc) {
  const std::string currency = fields::text(doc, "currency", 3, 3);
  // The length check counts characters of any script, so this test is what limits the code to
  // capital ASCII letters; "usd" is refused.
  if (!std::all_of(currency.begin(), currency.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
    throw ServiceError("Invalid currency code");
  }
  if (dates::findZone(fields::text(doc, "timezone", 1, 100)) == nullptr) {
    throw ServiceError("Choose a valid IANA time zone");
  }
  fields::option(doc, "language", {"en", "si", "ta"});
  fields::option(doc, "accent", {"violet", "blue", "rose"});
  fields::option(doc, "theme", {"system", "light", "dark"});
}

void leaveAllowances(const Json& doc) {
  for (const char* field : {"leaveDays", "casualLeaveDays", "sickLeaveDays"}) {
    fields::whole(doc, field, 0, 365);
  }
  // A `leaveTypes` that is not an array is kept as it is; leave rules ignore it.
  const Json* types = fields::member(doc, "leaveTypes");
  if (types == nullptr || !types->is_array()) return;
  for (const Json& type : *types) {
    // An entry that is not an object fails here as well, with "id: text is required", because
    // member finds nothing in it.
    fields::text(type, "id", 1, 60);
    fields::text(type, "name", 1, 60);
    fields::whole(type, "days", 0, 365);
  }
}

void workdays(const Json& doc) {
  const Json& days = doc.at("workdays");
  if (!days.is_array()) throw ServiceError("Choose working days");
  if (days.empty() || days.size() > 7) {
    throw ServiceError("Choose between one and seven working days");
  }
  std::array<bool, 7> seen{};
  for (const Json& day : days) {
    if (!day.is_number_integer()) throw ServiceError("Invalid working day");
    // Parsed non-negative numbers are held as unsigned, while the defaults, built from int, are
    // signed; each kind is compared in its own type.
    const bool inWeek = day.is_number_unsigned()
                            ? day.get<std::uint64_t>() <= 6
                            : day.get<std::int64_t>() >= 0 && day.get<std::int64_t>() <= 6;
    // The range test must come first, since it keeps the index within the seven flags. With [1, 1]
    // the second 1 finds its flag set and is refused.
    if (!inWeek || seen[day.get<std::size_t>()]) {
      throw ServiceError("Invalid or duplicate working day");
    }
    seen[day.get<std::size_t>()] = true;
  }
}

}  // namespace

const Json& defaults() {
  // Built once, on the first call, and shared by reference afterwards; normalize works on its own
  // copy.
  static const Json document = makeDefaults();
  return document;
}

// Merges before checking, so an omitted member is judged by its default. boundedTexts must precede
// organizationSetup, which relies on null already being "". The candidate is never changed, and a
// failed check throws before any document is returned.
Json normalize(const Json& candidate) {
  Json doc = defaults();
  if (!candidate.is_object()) throw ServiceError("Invalid settings");
  copyKnownMembers(candidate, doc);
  brandingTexts(doc);
  boundedTexts(candidate, doc);
  organizationSetup(doc);
  regionalSettings(doc);
  leaveAllowances(doc);
  fields::whole(doc, "graceMinutes", 0, 120);
  fields::whole(doc, "minEmployeeAge", 14, 100);
  workdays(doc);
  return doc;
}

std::string serialize(const Json& document) {
  // Compact output with non-ASCII text left unescaped. Invalid UTF-8 is written as the replacement
  // character, where the library's default would throw.
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Stored text passes through the same rules as new input, so an older document gains missing
// defaults and loses unknown members when read. A document that breaks a rule throws and is not
// returned in part.
Json parseStored(std::string_view stored) { return normalize(json_text::parse(stored)); }

}  // namespace nuvelo::settings
