/*
 * Builds CSV text straight into the caller's string: the writer tracks when a comma or line break
 * is due, and appendField quotes and guards each value.
 */
#include "domain/csv.h"

#include "domain/text.h"

namespace nuvelo::csv {

namespace {

bool startsFormula(std::string_view text) {
  // Tested on the untrimmed text, since trimming may drop this character.
  if (!text.empty() && (text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
    return true;
  }
  const std::string_view rest = text::trimStart(text);
  if (rest.empty()) return false;
  const char first = rest.front();
  // Plain negative numbers match too: -5 is written as "'-5".
  return first == '=' || first == '+' || first == '-' || first == '@';
}

}  // namespace

Writer::Writer(std::string& out) : out_(out) { out_.append(kByteOrderMark); }

void Writer::field(std::string_view text) {
  if (lineBreakDue_) {
    out_.append("\r\n");
    lineBreakDue_ = false;
  }
  if (!lineStart_) out_.push_back(',');
  lineStart_ = false;
  appendField(out_, text);
}

// Two calls in a row still give one line break.
void Writer::endLine() {
  lineStart_ = true;
  lineBreakDue_ = true;
}

void appendField(std::string& out, std::string_view text) {
  out.push_back('"');
  if (startsFormula(text)) out.push_back('\'');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace nuvelo::csv
