/*
 * Checks how a settings document is filled in, validated, stored and read back. A candidate goes
 * through normalize, which starts from the defaults, takes over the members it knows and throws a
 * ServiceError at the first rule broken. Accepted documents are written by serialize, and
 * parseStored reads such text and normalizes it again. The tables fix the wording of each message,
 * the order of the checks and what is kept for odd but accepted values, since callers see all
 * three.
 */
#include "domain/settings_document.h"

#include <gtest/gtest.h>

#include <string>

#include "service_error.h"

namespace nuvelo::settings {
namespace {

using testing::serviceErrorOf;

constexpr const char* kOk = "(no error)";

// Gives the error message for a candidate written as JSON text. The normalized document itself is
// dropped.
std::string normalizeError(const std::string& candidate) {
  return serviceErrorOf([&] { normalize(Json::parse(candidate)); });
}

// A candidate whose organization setup is complete, with `phone` as its contact number.
std::string withPhone(const std::string& phone) {
  // The address is filled in because it is checked before the phone, and would otherwise fail
  // first. The phone is pasted in without escaping, so it must not contain quotes or backslashes.
  return R"({"organizationSetupComplete":true,"companyAddress":"1 Main St","companyPhone":")" +
         phone + R"("})";
}

std::string withText(const std::string& field, const std::string& value) {
  // Built as an object and dumped, so the value is escaped properly whatever it contains.
  return Json{{field, value}}.dump();
}

// A change to a default, a name or a number's type should fail here, as stored documents depend on
// all of them.
TEST(SettingsDocument, DefaultsHoldTheFortyEightFieldsWithTheirJsonTypes) {
  const Json& d = defaults();
  EXPECT_EQ(d.size(), 48u);
  // The one optional member: it appears only when a candidate brings it, which makes 49.
  EXPECT_FALSE(d.contains("leaveTypes"));
  EXPECT_EQ(d["company"], "Your organization");
  EXPECT_EQ(d["product"], "Nuvelo Human Resource");
  EXPECT_EQ(d["timezone"], "Asia/Colombo");
  EXPECT_EQ(d["workdays"], Json::parse("[1,2,3,4,5]"));
  EXPECT_EQ(d["holidays"], Json::array());
  // These must be floats even when their value is whole, so that 8.0 is not written as 8.
  for (const char* f : {"epfEmployeeRate", "epfEmployerRate", "etfEmployerRate",
                        "overtimeNormalRate", "overtimeHolidayRate", "standardDailyHours",
                        "halfDayThresholdHours", "autoDeductBreakThresholdHours"}) {
    EXPECT_TRUE(d[f].is_number_float()) << f;
  }
  // These must be integers, since the whole-number check refuses a float such as 10.0.
  for (const char* f :
       {"leaveDays", "casualLeaveDays", "sickLeaveDays", "graceMinutes", "minEmployeeAge",
        "payCutoffDay", "autoDeductBreakMinutes", "kioskTimeoutSeconds", "employeeCodeDigits",
        "probationMonths", "inactivityLockMinutes"}) {
    EXPECT_TRUE(d[f].is_number_integer()) << f;
  }
  // The exact text is compared, which fixes the key order as well: members come out
  // alphabetically, not in the order they are checked.
  EXPECT_EQ(serialize(d),
            R"({"accent":"violet","autoClockOut":true,"autoClockOutTime":"23:59",)"
            R"("autoDeductBreakMinutes":60,"autoDeductBreakThresholdHours":6.0,)"
            R"("casualLeaveDays":7,"company":"Your organization","companyAddress":"",)"
            R"("companyEmail":"","companyLogo":"","companyPhone":"","companyRegistrationNo":"",)"
            R"("companySeal":"","companySignature":"","companyTaxId":"","companyWebsite":"",)"
            R"("currency":"LKR","employeeCodeDigits":4,"employeeCodePrefix":"EMP",)"
            R"("epfEmployeeRate":8.0,"epfEmployerRate":12.0,"etfEmployerRate":3.0,)"
            R"("graceMinutes":10,"halfDayThresholdHours":4.0,"holidays":[],)"
            R"("inactivityLockMinutes":15,"kioskStationName":"Main Office Kiosk",)"
            R"("kioskTimeoutSeconds":30,"language":"en","leaveDays":21,"minEmployeeAge":18,)"
            R"("organizationSetupComplete":false,"overtimeHolidayRate":2.0,)"
            R"("overtimeNormalRate":1.5,"payCutoffDay":25,"payFrequency":"monthly",)"
            R"("probationMonths":3,"product":"Nuvelo Human Resource",)"
            R"("requireBankOnboarding":false,"requireEmergencyContact":false,)"
            R"("requireNicOnboarding":false,"sickLeaveDays":14,"signatoryName":"",)"
            R"("signatoryTitle":"","standardDailyHours":8.0,"theme":"system",)"
            R"("timezone":"Asia/Colombo","workdays":[1,2,3,4,5]})");
  // An empty candidate takes each value from the defaults, and the defaults pass their own
  // validation unchanged.
  EXPECT_EQ(normalize(Json::object()), d);
  EXPECT_EQ(normalize(d), d);
}

// Address and phone are required only once organizationSetupComplete is true. With false, a phone
// of abc is accepted. The flag itself must be a real boolean: 1, null and the text true are all
// refused. A member that is present but null is not treated as absent, so a null company is an
// error although leaving it out is fine.
TEST(SettingsDocument, NormalizationMessages) {
  const struct {
    // Lengths are taken after trimming. The phone +-() .12345 is long enough at 11 characters but
    // has just five digits, so it fails the second phone check instead of the first. Likewise the
    // currency code with a leading blank has the right length of three and is refused for its
    // lower-case letters.
    std::string candidate;
    // For working days the number of entries is checked first, then that each is a whole number,
    // then that it lies from 0 to 6 and is not repeated. Eight entries with a repeated 0 therefore
    // get the message about the count. Leave types are checked item by item only when they form a
    // list, so plain text in their place is accepted, whereas plain text inside the list fails on
    // its missing id.
    std::string expected;
  } cases[] = {
      {"[]", "Invalid settings"},
      {"null", "Invalid settings"},
      {R"("settings")", "Invalid settings"},
      {R"({"company":""})", "company: enter 1\u2013120 characters"},
      {R"({"company":null})", "company: text is required"},
      {R"({"company":"x","product":"   "})", "product: enter 1\u2013120 characters"},
      {R"({"product":42})", "product: text is required"},
      {R"({"organizationSetupComplete":"true"})", "Invalid organization setup state"},
      {R"({"organizationSetupComplete":null})", "Invalid organization setup state"},
      {R"({"organizationSetupComplete":1})", "Invalid organization setup state"},
      {R"({"organizationSetupComplete":true,"companyPhone":"+94 11 234 5678"})",
       "companyAddress: enter 1\u2013300 characters"},
      {R"({"organizationSetupComplete":true,"companyAddress":"   ","companyPhone":"0112345678"})",
       "companyAddress: enter 1\u2013300 characters"},
      {R"({"organizationSetupComplete":true,"companyAddress":"1 Main St"})",
       "companyPhone: enter 6\u201340 characters"},
      {withPhone("12-34"), "companyPhone: enter 6\u201340 characters"},
      {withPhone(std::string(41, '1')), "companyPhone: enter 6\u201340 characters"},
      {withPhone("abc 123456"), "Enter a valid contact number"},
      {withPhone("+-() .12345"), "Enter a valid contact number"},
      {withPhone("011#234567"), "Enter a valid contact number"},
      {withPhone("+94 (11) 234-5678"), kOk},
      {withPhone("  011.234.5678  "), kOk},
      {R"({"organizationSetupComplete":false,"companyPhone":"abc"})", kOk},
      {R"({"currency":" lkr"})", "Invalid currency code"},
      {R"({"currency":"US1"})", "Invalid currency code"},
      {R"({"currency":"\u00dcSD"})", "Invalid currency code"},
      {R"({"currency":"LK"})", "currency: enter 3\u20133 characters"},
      {R"({"currency":"LKRS"})", "currency: enter 3\u20133 characters"},
      {R"({"currency":null})", "currency: text is required"},
      {R"({"timezone":"Mars/Olympus_Mons"})", "Choose a valid IANA time zone"},
      {R"({"timezone":"asia/colombo"})", "Choose a valid IANA time zone"},
      {R"({"timezone":""})", "timezone: enter 1\u2013100 characters"},
      {withText("timezone", std::string(101, 'A')), "timezone: enter 1\u2013100 characters"},
      {R"({"timezone":" Asia/Calcutta "})", kOk},
      {R"({"language":"fr"})", "language: invalid option"},
      {R"({"accent":"green"})", "accent: invalid option"},
      {R"({"theme":""})", "theme: enter 1\u2013120 characters"},
      {R"({"leaveDays":10.0})", "leaveDays: a whole number is required"},
      {R"({"casualLeaveDays":366})", "casualLeaveDays: value must be between 0 and 365"},
      {R"({"sickLeaveDays":"14"})", "sickLeaveDays: a whole number is required"},
      {R"({"leaveTypes":[{"id":"","name":"Annual","days":14}]})", "id: enter 1\u201360 characters"},
      {R"({"leaveTypes":[{"id":"annual","days":14}]})", "name: text is required"},
      {R"({"leaveTypes":[{"id":"a","name":"b","days":1},{"id":"c","name":"d","days":400}]})",
       "days: value must be between 0 and 365"},
      {R"({"leaveTypes":[{"id":"a","name":"b","days":1.5}]})", "days: a whole number is required"},
      {R"({"leaveTypes":["annual"]})", "id: text is required"},
      {R"({"leaveTypes":"annual"})", kOk},
      {R"({"graceMinutes":121})", "graceMinutes: value must be between 0 and 120"},
      {R"({"graceMinutes":-1})", "graceMinutes: value must be between 0 and 120"},
      {R"({"minEmployeeAge":13})", "minEmployeeAge: value must be between 14 and 100"},
      {R"({"minEmployeeAge":101})", "minEmployeeAge: value must be between 14 and 100"},
      {R"({"workdays":"1,2,3"})", "Choose working days"},
      {R"({"workdays":null})", "Choose working days"},
      {R"({"workdays":[]})", "Choose between one and seven working days"},
      {R"({"workdays":[0,1,2,3,4,5,6,0]})", "Choose between one and seven working days"},
      {R"({"workdays":[1.5]})", "Invalid working day"},
      {R"({"workdays":[1,"2"]})", "Invalid working day"},
      {R"({"workdays":[1,1]})", "Invalid or duplicate working day"},
      {R"({"workdays":[7]})", "Invalid or duplicate working day"},
      {R"({"workdays":[-1]})", "Invalid or duplicate working day"},
      {R"({"workdays":[18446744073709551615]})", "Invalid or duplicate working day"},
      {R"({"workdays":[6,0,5]})", kOk},
      // The first failure in the fixed order wins.
      {R"({"workdays":[],"currency":"x","company":""})", "company: enter 1\u2013120 characters"},
      {R"({"workdays":[],"graceMinutes":500})", "graceMinutes: value must be between 0 and 120"},
      {R"({"theme":"neon","timezone":"Nowhere"})", "Choose a valid IANA time zone"},
  };
  for (const auto& c : cases) {
    // The candidate is cut to 120 characters to keep failure output readable.
    EXPECT_EQ(normalizeError(c.candidate), c.expected) << c.candidate.substr(0, 120);
  }
}

// These limits hold even while the setup is incomplete, and they count bytes: 151 accented letters
// take 302 bytes and fail the limit of 300, though they would pass if characters were counted.
// Each image field is tried at its limit and one byte above it.
TEST(SettingsDocument, ImagesAndAddressAreBoundedInBytes) {
  std::string accented;  // 151 characters of two bytes each
  for (int i = 0; i < 151; ++i) accented += "\u00E9";
  const struct {
    const char* field;
    std::string value;
    std::string expected;
  } cases[] = {
      {"companyLogo", std::string(2'500'000, 'a'), kOk},
      {"companyLogo", std::string(2'500'001, 'a'), "companyLogo: payload too large"},
      {"companySignature", std::string(2'500'000, 'a'), kOk},
      {"companySignature", std::string(2'500'001, 'a'), "companySignature: payload too large"},
      {"companySeal", std::string(2'500'000, 'a'), kOk},
      {"companySeal", std::string(2'500'001, 'a'), "companySeal: payload too large"},
      {"companyAddress", std::string(300, 'a'), kOk},
      {"companyAddress", std::string(301, 'a'),
       "companyAddress: text too long (max 300 characters)"},
      {"companyAddress", accented, "companyAddress: text too long (max 300 characters)"},
  };
  for (const auto& c : cases) {
    const Json candidate{{c.field, c.value}};
    // Just the field name is added to a failure, as the values can run to 2.5 million bytes.
    EXPECT_EQ(serviceErrorOf([&] { normalize(candidate); }), c.expected) << c.field;
  }
}

// Validation and storage differ: currency, time zone, language and phone are checked as trimmed
// text but stored with their blanks, whereas the company name is stored trimmed. One particular
// product name, matched as a whole after trimming, is replaced by the default, and a longer name
// that starts with it is kept. Null becomes empty text for the address and the three images, but
// stays null for the email. Several fields are taken as they come, so payFrequency can hold a
// number.
TEST(SettingsDocument, StoredValues) {
  const struct {
    // JSON text, parsed before normalizing.
    std::string candidate;
    std::string field;
    Json expected;
  } cases[] = {
      {R"({"company":"  Acme Ltd  "})", "company", "Acme Ltd"},
      {R"({"product":"Tolvane HR"})", "product", "Nuvelo Human Resource"},
      {R"({"product":"  Tolvane HR "})", "product", "Nuvelo Human Resource"},
      {R"({"product":"Tolvane HR Cloud"})", "product", "Tolvane HR Cloud"},
      {R"({"product":" People Desk "})", "product", "People Desk"},
      {R"({"companyLogo":null})", "companyLogo", ""},
      {R"({"companyAddress":null})", "companyAddress", ""},
      {R"({"companySignature":null})", "companySignature", ""},
      {R"({"companySeal":null})", "companySeal", ""},
      {R"({"companyLogo":"data:image/png;base64,AAAA"})", "companyLogo",
       "data:image/png;base64,AAAA"},
      {R"({"companyLogo":5})", "companyLogo", 5},
      {R"({"companyEmail":null})", "companyEmail", nullptr},
      {R"({"currency":" USD "})", "currency", " USD "},
      {R"({"timezone":" Asia/Calcutta "})", "timezone", " Asia/Calcutta "},
      {R"({"language":" si "})", "language", " si "},
      {R"({"organizationSetupComplete":true,"companyAddress":" 1 Main St ",)"
       R"("companyPhone":" +94 11 234 5678 "})",
       "companyPhone", " +94 11 234 5678 "},
      {R"({"payFrequency":42})", "payFrequency", 42},
      {R"({"epfEmployeeRate":"eight"})", "epfEmployeeRate", "eight"},
      {R"({"holidays":[{"date":"2026-01-14","name":"Tamil Thai Pongal"}]})", "holidays",
       Json::parse(R"([{"date":"2026-01-14","name":"Tamil Thai Pongal"}])")},
      {R"({"leaveTypes":[{"id":"annual","name":"Annual","days":14,"paid":true,"color":"violet"}]})",
       "leaveTypes",
       Json::parse(R"([{"id":"annual","name":"Annual","days":14,"paid":true,"color":"violet"}])")},
      {R"({"leaveTypes":{"id":"x"}})", "leaveTypes", Json::parse(R"({"id":"x"})")},
      {R"({"leaveTypes":null})", "leaveTypes", nullptr},
  };
  for (const auto& c : cases) {
    const Json doc = normalize(Json::parse(c.candidate));
    // Guards against members lost or added on the way. leaveTypes counts whenever the candidate
    // has it, even as null.
    EXPECT_EQ(doc.size(), doc.contains("leaveTypes") ? 49u : 48u) << c.candidate;
    // The document is const, so indexing cannot add a missing member: each field named in the
    // table has to exist in the result.
    EXPECT_EQ(doc[c.field], c.expected) << c.candidate;
  }
}

// Names are matched by exact case, so Company does not set company and the result equals the
// defaults.
TEST(SettingsDocument, UnknownMembersAreDropped) {
  const Json doc = normalize(Json::parse(R"({"colour":"red","__proto__":{},"Company":"X"})"));
  EXPECT_EQ(doc, defaults());
}

// Values are put straight into the document, bypassing normalize, so that serialize meets text
// which is not valid UTF-8.
TEST(SettingsDocument, SerializeIsCompactAndRepairsInvalidText) {
  Json doc = defaults();
  doc["company"] = "Caf\u00e9 \"Lanka\"";
  // The literal is split because a hex escape takes as many hex digits as follow, and B would be
  // read as part of it.
  doc["signatoryName"] =
      "A\xFF"
      "B";
  const std::string text = serialize(doc);
  EXPECT_NE(text.find(R"("company":"Café \"Lanka\"")"), std::string::npos);
  // The bad byte is replaced by U+FFFD and its neighbours are kept, instead of the whole write
  // failing.
  EXPECT_NE(text.find("\"signatoryName\":\"A\uFFFDB\""), std::string::npos);
  // Searching the entire text works because none of the values in this document contains a colon
  // or comma followed by a blank.
  EXPECT_EQ(text.find(": "), std::string::npos);
  EXPECT_EQ(text.find(", "), std::string::npos);
}

TEST(SettingsDocument, ParseStoredNormalizesWhatItReads) {
  Json doc = normalize(Json::parse(R"({"company":"Acme","leaveTypes":[]})"));
  // A normalized document must survive storing and reading unchanged, including an empty leave
  // list, which must not be dropped as if it were absent.
  EXPECT_EQ(parseStored(serialize(doc)), doc);
  EXPECT_EQ(parseStored(" {} \n"), defaults());
  // Stored text gets the same checks as a new candidate, so well-formed JSON can still be refused,
  // with the message normalize gives.
  EXPECT_EQ(serviceErrorOf([] { parseStored(R"({"currency":"usd"})"); }), "Invalid currency code");
  EXPECT_EQ(serviceErrorOf([] { parseStored("[]"); }), "Invalid settings");
}

// Lines count from 1, and the column is the number of characters read on the current line, so
// input that ends right after a line break is at column 0. The message depends on what was
// expected at that point: after a comma in an object, the end of input is reported as a missing
// value, not as an unfinished object.
TEST(SettingsDocument, ParseStoredReportsWhereTheTextIsNotJson) {
  const struct {
    // The last entries show that huge inputs stop early: 100,000 opening brackets fail at the
    // 128th, and as many braces fail at the second character, where a key must stand. A number too
    // large for a double, such as 1e400, is an error rather than infinity.
    std::string text;
    std::string expected;
  } cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"   ", "EOF while parsing a value at line 1 column 3"},
      {"x", "expected value at line 1 column 1"},
      {"  }", "expected value at line 1 column 3"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"{}\n\n  {", "trailing characters at line 3 column 3"},
      {"{", "EOF while parsing an object at line 1 column 1"},
      {"{\"a\":1\n", "EOF while parsing an object at line 2 column 0"},
      {"{\"a\":[1,2", "EOF while parsing a list at line 1 column 9"},
      {"{\"a\":\"abc", "EOF while parsing a string at line 1 column 9"},
      {"{\n\"a\":\n", "EOF while parsing a value at line 3 column 0"},
      {"{\"a\":1,", "EOF while parsing a value at line 1 column 7"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"nulx", "expected ident at line 1 column 4"},
      {"01", "invalid number at line 1 column 2"},
      {"-x", "invalid number at line 1 column 2"},
      {"1.", "EOF while parsing a value at line 1 column 2"},
      {"1.x", "invalid number at line 1 column 3"},
      {"1e+", "EOF while parsing a value at line 1 column 3"},
      {"1e400", "number out of range at line 1 column 5"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\u12G4\"", "invalid escape at line 1 column 7"},
      {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"a\x01\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
       "column 3"},
      {"\"\xFF\"", "invalid unicode code point at line 1 column 2"},
      {std::string(128, '['), "recursion limit exceeded at line 1 column 128"},
      {std::string(100'000, '{'), "key must be a string at line 1 column 2"},
      {std::string(100'000, '['), "recursion limit exceeded at line 1 column 128"},
  };
  for (const auto& c : cases) {
    // Only the first 40 characters are shown, since two of the inputs are 100,000 characters long.
    EXPECT_EQ(serviceErrorOf([&] { parseStored(c.text); }), c.expected) << c.text.substr(0, 40);
  }
}

}  // namespace
}  // namespace nuvelo::settings
