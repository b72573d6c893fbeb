// A small streaming JSON writer that appends text to a string. The snapshot and the exports
// write SQLite rows through it straight to text; building a DOM first costs ten times more.
//
// Output matches nlohmann::json::dump() for the same values (compact, the same escapes and
// number forms), with invalid UTF-8 replaced by U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "nuvelo/host.h"
#include "service/db.h"

namespace nuvelo::service {

// The columns of a statement in ascending order of name, with their keys pre-escaped, so a row
// can be written as an object whose members are sorted without sorting per row.
class RowLayout {
 public:
  // `exclude` names columns to leave out (for example "salary").
  explicit RowLayout(const db::Statement& stmt, std::vector<std::string_view> exclude = {});

  struct Column {
    int index;
    std::string name;
    std::string quotedKey;  // "name": with quotes and colon, ready to append
  };
  const std::vector<Column>& columns() const { return columns_; }

 private:
  std::vector<Column> columns_;
};

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  // `progress` (may be null, must outlive the writer) is told the text so far after a row of
  // rows() once at least `every` bytes were added since it was last told.
  JsonWriter(std::string& out, const ReplyProgress* progress, std::size_t every)
      : out_(out), progress_(progress), every_(every), told_(out.size()) {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view name);

  void string(std::string_view text);
  void integer(std::int64_t value);
  void number(double value);  // non-finite becomes null
  void boolean(bool value);
  void null();
  void json(const nlohmann::json& value);  // a DOM value, compact
  void raw(std::string_view jsonText);     // already-serialized JSON

  // The statement's current row as an object, following `layout`.
  void row(const db::Statement& stmt, const RowLayout& layout);
  // Every remaining row of `stmt` as an array of objects.
  void rows(db::Statement& stmt, const RowLayout& layout);

 private:
  void separate();
  std::string& out_;
  std::vector<bool> first_;  // per open container: no element written yet
  bool afterKey_ = false;
  const ReplyProgress* progress_ = nullptr;
  std::size_t every_ = 0;
  std::size_t told_ = 0;  // the text's size when progress was last told
};

// Appends `text` as a JSON string literal, escaping like nlohmann and repairing bad UTF-8.
void appendJsonString(std::string& out, std::string_view text);
// Appends a double the way nlohmann::json::dump() writes it.
void appendJsonNumber(std::string& out, double value);

}  // namespace nuvelo::service
