#include "domain/text.h"

#include <gtest/gtest.h>

#include <string>

namespace nuvelo::text {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(Text, TrimRemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
  const Case cases[] = {
      {"  Ann  ", "Ann"},
      {"\t\n\r\v\fAnn Lee\r\n", "Ann Lee"},
      {"\u00A0\u3000Ann\u2003\u2029", "Ann"},
      {"\u0085Ann\u1680\u202F\u205F", "Ann"},
      {"\u200BAnn\u200B", "\u200BAnn\u200B"},  // zero width space is not white space
      {"   ", ""},
      {"", ""},
      {"\xFF Ann \xFE", "\xFF Ann \xFE"},
      {" \xE2\x80", "\xE2\x80"},  // a cut-off sequence is kept, not taken for white space
  };
  for (const auto& c : cases) EXPECT_EQ(trim(c.input), c.expected) << c.input;
  EXPECT_EQ(trimStart("  a b  "), "a b  ");
}

TEST(Text, WhiteSpaceProperty) {
  for (char32_t c : {0x09, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x3000}) {
    EXPECT_TRUE(isWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  }
  for (char32_t c : {0x08, 0x0E, 0x1C, 0x41, 0x180E, 0x200B, 0x2060, 0xFEFF}) {
    EXPECT_FALSE(isWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(containsWhiteSpace("a\u00A0b"));
  EXPECT_FALSE(containsWhiteSpace("a\u200Bb\xFF"));
}

TEST(Text, ScalarCountCountsCharactersAndEachInvalidByte) {
  EXPECT_EQ(scalarCount(""), 0u);
  EXPECT_EQ(scalarCount("abc"), 3u);
  EXPECT_EQ(scalarCount("\u00E9\u0301"), 2u);
  EXPECT_EQ(scalarCount("\U0001F600x"), 2u);
  EXPECT_EQ(scalarCount("\xFF\xFE"), 2u);
  EXPECT_EQ(scalarCount("a\xE2\x82"), 3u);
}

TEST(Text, FullLowerCasing) {
  const Case cases[] = {
      {"Ann LEE 42", "ann lee 42"},
      {"\u00C0\u00C9\u00DE", "\u00E0\u00E9\u00FE"},
      {"\u0130stanbul", "i\u0307stanbul"},  // one character becomes two
      {"\u01C4\u01C5", "\u01C6\u01C6"},
      {"\u212A\u2126", "k\u03C9"},                       // Kelvin and Ohm signs
      {"\u216B\u24B6", "\u217B\u24D0"},                  // roman numeral, circled letter
      {"\U00010400\U0001E900", "\U00010428\U0001E922"},  // Deseret, Adlam
      {"\u1E9E", "\u00DF"},
      {"\u00DF\u0131", "\u00DF\u0131"},  // already lower case
      {"A\xFF"
       "B",
       "a\xFF"
       "b"},  // invalid bytes stay as they were
  };
  for (const auto& c : cases) EXPECT_EQ(toLower(c.input), c.expected) << c.input;
}

TEST(Text, CapitalSigmaBecomesFinalAtTheEndOfAWord) {
  const Case cases[] = {
      {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},    // word end
      {"\u039F\u03A3 \u039F\u03A3", "\u03BF\u03C2 \u03BF\u03C2"},  // before a blank
      {"\u03A3", "\u03C3"},                                        // alone
      {"\u03A3\u0391", "\u03C3\u03B1"},                            // word start
      {"\u0391\u03A3\u0391", "\u03B1\u03C3\u03B1"},                // inside
      {"\u0391'\u03A3", "\u03B1'\u03C2"},              // case-ignorable between letter and sigma
      {"\u0391\u03A3'", "\u03B1\u03C2'"},              // case-ignorable after, then the end
      {"\u0391\u03A3'\u0391", "\u03B1\u03C3'\u03B1"},  // case-ignorable, then a letter
      {"\u0391\u0301\u03A3", "\u03B1\u0301\u03C2"},    // combining mark is case-ignorable
      {"1\u03A3", "1\u03C3"},                          // no cased letter before
      {"\u0391\u03A3\u03A3", "\u03B1\u03C3\u03C2"},    // the second sigma ends the word
      {"\xFF\u03A3", "\xFF\u03C3"},
  };
  for (const auto& c : cases) EXPECT_EQ(toLower(c.input), c.expected) << c.input;
}

TEST(Text, RepairReplacesEachMaximalSubpart) {
  const Case cases[] = {
      {"valid \u00E9\U0001F600", "valid \u00E9\U0001F600"},
      // The standard's example: F1 80 80 | E1 80 | C2 | 80 | 80 | BF
      {"a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       "a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong lead byte
      {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x98", "\uFFFD"},                        // cut short at the end
      {"\xF0\x9F\x98x", "\uFFFDx"},
      {"\xFF", "\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(repairUtf8(c.input), c.expected) << c.input;
    EXPECT_EQ(isValidUtf8(c.input), c.input == c.expected) << c.input;
    EXPECT_TRUE(isValidUtf8(repairUtf8(c.input)));
  }
}

TEST(Text, AppendUtf8WritesEveryLengthAndReplacesNonScalars) {
  std::string out;
  for (char32_t c : {0x24, 0xA2, 0x20AC, 0x10348}) appendUtf8(out, c);
  EXPECT_EQ(out, "$\u00A2\u20AC\U00010348");
  out.clear();
  appendUtf8(out, 0xD800);
  appendUtf8(out, 0x110000);
  EXPECT_EQ(out, "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace nuvelo::text
