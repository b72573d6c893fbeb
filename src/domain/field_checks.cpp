/*
 * Reads single members out of a JSON payload and throws ServiceError when one breaks its rule.
 * text and whole look their value up through member, so a missing member, a wrong type and a
 * payload that is not an object all end in the same "required" message. option, email and date
 * start from text, inherit its trimming and length check, and then test the trimmed result. No
 * state is kept between calls.
 */
#include "field_checks.h"

#include <algorithm>
#include <limits>

#include "dates.h"
#include "errors.h"
#include "text.h"

namespace nuvelo::fields {
namespace {

[[noreturn]] void fail(std::string_view field, std::string_view what) {
  std::string message(field);
  message += ": ";
  message += what;
  throw ServiceError(message);
}

// A value held as unsigned is compared as unsigned: 18446744073709551615 read as signed would
// become -1 and could slip into a range that includes -1. A negative max therefore refuses each
// unsigned value at once.
bool inRange(const Json& value, std::int64_t min, std::int64_t max) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    return max >= 0 && v <= static_cast<std::uint64_t>(max) &&
           (min <= 0 || v >= static_cast<std::uint64_t>(min));
  }
  const auto v = value.get<std::int64_t>();
  return v >= min && v <= max;
}

}  // namespace

const Json* member(const Json& obj, std::string_view field) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(field);
  return it == obj.end() ? nullptr : &*it;
}

std::string text(const Json& obj, std::string_view field, std::size_t min, std::size_t max) {
  const Json* value = member(obj, field);
  if (value == nullptr || !value->is_string()) fail(field, "text is required");
  const std::string_view trimmed = text::trim(value->get_ref<const std::string&>());
  const std::size_t length = text::scalarCount(trimmed);
  if (length < min || length > max) {
    fail(field, "enter " + std::to_string(min) + "\u2013" + std::to_string(max) + " characters");
  }
  return std::string(trimmed);
}

std::int64_t whole(const Json& obj, std::string_view field, std::int64_t min, std::int64_t max) {
  const Json* value = member(obj, field);
  if (value == nullptr || !value->is_number_integer()) fail(field, "a whole number is required");
  if (!inRange(*value, min, max)) {
    fail(field, "value must be between " + std::to_string(min) + " and " + std::to_string(max));
  }
  // The cast cannot overflow, because inRange has already held the value to max, itself a signed
  // 64-bit number.
  return value->is_number_unsigned() ? static_cast<std::int64_t>(value->get<std::uint64_t>())
                                     : value->get<std::int64_t>();
}

std::string option(const Json& obj, std::string_view field,
                   std::initializer_list<std::string_view> options) {
  std::string value = text(obj, field, 1, 120);
  if (std::find(options.begin(), options.end(), value) == options.end()) {
    fail(field, "invalid option");
  }
  return value;
}

std::string email(const Json& obj, std::string_view field) {
  const std::string address = text::toLower(text(obj, field, 3, 200));
  const std::size_t at = address.find('@');
  const bool valid = at != std::string::npos && at > 0 &&
                     address.find('@', at + 1) == std::string::npos &&
                     address.find('.', at + 1) != std::string::npos &&
                     address.find("..") == std::string::npos && !text::containsWhiteSpace(address);
  if (!valid) throw ServiceError("Enter a valid email address");
  return address;
}

std::chrono::year_month_day date(const Json& obj, std::string_view field) {
  // Ten characters leave room only for an unsigned four-digit year; -0001-01-01 has eleven and is
  // refused by the length check before parseDate runs.
  return dates::parseDate(text(obj, field, 10, 10));
}

}  // namespace nuvelo::fields
