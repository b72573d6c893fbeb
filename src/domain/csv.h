// Writing CSV files for spreadsheets: UTF-8 with a byte order mark, CR LF between lines and no
// line break after the last one, every field in double quotes with inner quotes doubled.
//
// Fields that a spreadsheet would run as a formula (text beginning with =, +, - or @ after
// leading white space, or whose first character is a tab, CR or LF) get a single quote in front.
#pragma once

#include <string>
#include <string_view>

namespace nuvelo::csv {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Appends to a string it does not own; the string must outlive the writer.
class Writer {
 public:
  // Starts the file: writes the byte order mark.
  explicit Writer(std::string& out);

  // Appends one field of the current line.
  void field(std::string_view text);
  // Ends the current line; the line break is written only when another field follows.
  void endLine();

 private:
  std::string& out_;
  bool lineStart_ = true;
  bool lineBreakDue_ = false;
};

// Appends `text` as one quoted field, guarded against formulas.
void appendField(std::string& out, std::string_view text);

}  // namespace nuvelo::csv
