/*
 * Checks that the JSON reader keeps the kind of each number, decodes escapes and accepts deep
 * nesting.
 */
#include "domain/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nuvelo::json_text {
namespace {

// An integer one above UINT64_MAX falls back to floating point, 1e-400 underflows to zero without
// an error, and the last of two equal keys wins.
TEST(JsonText, ReadsValuesWithTheirNumberKinds) {
  const nlohmann::json doc = parse(
      " {\"u\":18446744073709551615,\"i\":-9223372036854775808,\"big\":18446744073709551616,"
      "\"f\":5.0,\"e\":1e2,\"tiny\":1e-400,\"z\":-0,\"s\":\"\\u00e9\\ud83d\\ude00\\n\\/\","
      "\"a\":[true,false,null,{}],\"dup\":1,\"dup\":2} ");
  EXPECT_TRUE(doc["u"].is_number_unsigned());
  EXPECT_EQ(doc["u"].get<std::uint64_t>(), UINT64_MAX);
  EXPECT_EQ(doc["i"].get<std::int64_t>(), INT64_MIN);
  EXPECT_TRUE(doc["big"].is_number_float());
  EXPECT_TRUE(doc["f"].is_number_float());
  EXPECT_TRUE(doc["e"].is_number_float());
  EXPECT_EQ(doc["tiny"].get<double>(), 0.0);
  EXPECT_TRUE(doc["z"].is_number_float());
  // Minus zero is kept as a float because an integer would lose its sign.
  EXPECT_TRUE(std::signbit(doc["z"].get<double>()));
  EXPECT_EQ(doc["s"], "\u00e9\U0001F600\n/");
  EXPECT_EQ(doc["a"], nlohmann::json::parse("[true,false,null,{}]"));
  EXPECT_EQ(doc["dup"], 2);
}

// With 128 opening brackets, parseStored reports the recursion limit.
TEST(JsonText, NestingUpToTheLimitIsRead) {
  const std::string deep = std::string(127, '[') + std::string(127, ']');
  EXPECT_NO_THROW(parse(deep));
}

}  // namespace
}  // namespace nuvelo::json_text
