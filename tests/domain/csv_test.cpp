// CSV fields and lines: quoting, doubled quotes, the formula guard and the file layout.
#include <gtest/gtest.h>

#include "domain/csv.h"

namespace nuvelo::csv {
namespace {

// Each result is wrapped in quotes, even for empty text, and each inner quote is doubled. An
// apostrophe goes in just after the opening quote when the first character that is not blank is =,
// +, - or @, or when the very first character is a tab, carriage return or line feed. So
// 2026-03-01 stays as it is, because its minus comes after a digit.
TEST(Csv, FieldQuotingAndFormulaGuard) {
  struct Case {
    std::string text, field;
  };
  const std::vector<Case> cases = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"line\r\nbreak", "\"line\r\nbreak\""},
      {"=SUM(A1)", "\"'=SUM(A1)\""},
      {"+1", "\"'+1\""},
      {"-5", "\"'-5\""},
      {"@cmd", "\"'@cmd\""},
      {"   =1", "\"'   =1\""},
      {"\u00a0\u2003+x", "\"'\u00a0\u2003+x\""},  // Unicode blanks are white space too
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"\nx", "\"'\nx\""},
      {"  \tx", "\"  \tx\""},  // a tab after the first character is harmless
      {"a=b", "\"a=b\""},
      {"2026-03-01", "\"2026-03-01\""},
      {"   ", "\"   \""},
      {"=\"x\"", "\"'=\"\"x\"\"\""},
      {"caf\u00e9", "\"caf\u00e9\""},
  };
  for (const auto& c : cases) {
    std::string out;
    appendField(out, c.text);
    EXPECT_EQ(out, c.field) << c.text;
  }
}

TEST(Csv, WriterLayout) {
  struct Case {
    std::vector<std::vector<std::string>> lines;
    std::string file;
  };
  const std::vector<Case> cases = {
      {{}, "\xEF\xBB\xBF"},
      {{{"a"}}, "\xEF\xBB\xBF\"a\""},
      {{{"a", "b"}, {"1", ""}}, "\xEF\xBB\xBF\"a\",\"b\"\r\n\"1\",\"\""},
      {{{"x"}, {"1"}, {"2"}}, "\xEF\xBB\xBF\"x\"\r\n\"1\"\r\n\"2\""},
  };
  for (const auto& c : cases) {
    std::string out;
    // The byte order mark is already in the output when no line is written.
    Writer writer(out);
    for (const auto& line : c.lines) {
      for (const auto& field : line) writer.field(field);
      // Called after the last line too, yet no CRLF ends the file.
      writer.endLine();
    }
    EXPECT_EQ(out, c.file);
  }
}

}  // namespace
}  // namespace nuvelo::csv
