// Whole data replies in a form the page reads faster than the JSON text: the packed form.
//
// JSON.parse of a snapshot of a few hundred thousand records spends most of its time on what
// repeats: every record names its members again, and most values (a department, a day, an
// employee's name, a status) recur thousands of times. The packed form sends each run of records
// with the same member names as columns: the names once, and per column either its values or,
// when they repeat, the distinct ones (a table grown as the records come) and one index per
// record. The page's bridge (resources/reply_unpack.js) rebuilds every record with its members
// in the same order, so the data is exactly what JSON.parse gives of the whole reply. Names and
// values are copied byte for byte; only scalars (strings, numbers, true, false, null) are shared
// through tables, since a shared object would be one object where JSON.parse makes two.
//
// It comes in parts of about `partBytes` of the reply each, so the page can read one part while
// the host writes the next. A part is a JSON array of operations, applied in order:
//
//   ["v",K,V]        the data object's member K is V
//   ["l",K]          the member K is an array, filled by the operations up to the next member
//   ["e",[V,…]]      elements V of that array, as they are
//   ["k",[K,…]]      the records that follow have the members K, in this order; every column's
//                    table starts empty
//   ["r",N,[C,…]]    N records, one C per member name: {"v":[V,…]} with the N values, or
//                    {"t":[V,…],"w":W,"d":"…"} with values to append to the column's table and
//                    the N indexes into it, each as W base-32 digits ('0' is 0, 'O' is 31,
//                    most significant first) in the text D
//
// An array or list of records may continue from one part into the next; the data object is
// complete after the last part. Every reply with a data object can be packed: a record that is
// not a plain object of the expected shape simply goes as an element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "desktop/reply_delta.h"

namespace nuvelo::desktop {

class ReplyPacker {
 public:
  static constexpr std::size_t kPartBytes = 4 << 20;

  // `reply` is a compact {"ok":true,"data":{…}} reply and `layout` its scanReply layout; both
  // must outlive the packer.
  ReplyPacker(std::string_view reply, const ReplyLayout& layout,
              std::size_t partBytes = kPartBytes);

  // Writes the next part into `part` (replacing what it held). False, with `part` untouched,
  // once every part has been written; there is always at least one part.
  bool next(std::string& part);
  // True once the last part has been written.
  bool done() const { return done_; }

  // For a layout that is still growing (see reply_stream.h): `text` is the reply from offset
  // `base` to what is written so far; it may be another copy each time. `base` must not pass
  // position(): the packer reads nothing before it again. `complete` says whether the layout
  // now holds all of the reply (text and base then the whole reply and 0). Until it does, next()
  // packs what the layout holds and leaves its last list open for the elements still to come.
  void follow(std::string_view text, std::size_t base, bool complete);
  // Where in the reply the packed text ends so far.
  std::size_t position() const { return position_; }

 private:
  using Span = ReplyLayout::Span;

  // Looks texts up without copying them.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  struct Column {
    // Value text → table position. The texts are copies: a table lasts as long as its run of
    // records, and the reply text it came from may be gone by then.
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> index;
    std::uint32_t size = 0;  // entries in the page's table
    bool raw = false;        // values repeat too little: sent as they are for the rest of the run
  };

  std::string_view text(Span span) const { return reply_.substr(span.begin - base_, span.size()); }
  // Splits a record into member names and values (appended to keys_/cells_); false when the
  // element is not an object written compactly.
  bool splitRecord(Span element, std::vector<Span>& keys);
  bool sameKeys(const std::vector<Span>& keys) const;
  void startRecords(const std::vector<Span>& keys);
  void flushRecords();
  void flushElements();
  void writeColumn(std::size_t column);
  void beginOp();

  std::string_view reply_;  // the reply from base_ on
  std::size_t base_ = 0;
  const ReplyLayout& layout_;
  std::size_t partBytes_;
  bool complete_ = true;
  std::size_t position_ = 0;
  std::string* out_ = nullptr;
  bool firstOp_ = true;
  bool done_ = false;

  std::size_t member_ = 0;
  std::size_t element_ = 0;
  bool listOpen_ = false;

  // The run of records being gathered: its member names (copies, as the tables' values), its
  // columns, and the value spans of the records of this part, record by record.
  std::vector<std::string> runKeys_;
  bool runOpen_ = false;
  std::vector<Column> columns_;
  std::vector<Span> cells_;
  std::size_t records_ = 0;
  std::vector<Span> elements_;  // elements of this part that go as they are
  std::vector<Span> scratchKeys_;
  std::vector<std::uint32_t> indexes_;
  std::vector<Span> added_;
};

}  // namespace nuvelo::desktop
