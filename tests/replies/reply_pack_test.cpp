// The packed form of whole replies: unpacked the way the page does it, every reply must give
// exactly its data (values and member order), whatever the records hold and wherever the parts
// are cut, also when packed while the service is still writing the reply; records that repeat
// must shrink.
#include "desktop/reply_pack.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/reply_stream.h"
#include "replies/written_text.h"

namespace nuvelo::desktop {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> pack(const std::string& reply, std::size_t partBytes) {
  const auto layout = scanReply(reply);
  EXPECT_TRUE(layout) << reply;
  std::vector<std::string> parts;
  if (!layout) return parts;
  ReplyPacker packer(reply, *layout, partBytes);
  for (std::string part; packer.next(part);) parts.push_back(part);
  EXPECT_TRUE(packer.done());
  return parts;
}

// The parts of `text` packed as the service writes it: the envelope's front blank until the
// end, and the text so far told after a list element whenever `every` more bytes are written,
// each time only from where the stream still reads (kept()) and from memory of its own, blotted
// out afterwards (the stream's thread keeps no more, in memory that moves). The stream's layout
// of the whole reply must be scanReply's.
std::vector<std::string> stream(const std::string& text, std::size_t partBytes, std::size_t every) {
  const auto layout = scanReply(text);
  EXPECT_TRUE(layout) << text;
  std::vector<std::string> parts;
  if (!layout) return parts;
  const std::string written = blankFront(text);
  ReplyStream stream(partBytes);
  std::size_t told = 0;
  for (const auto& member : layout->members) {
    for (const auto& element : member.elements) {
      if (element.end - told < every) continue;
      told = element.end;
      const std::size_t base = stream.kept();
      std::string window = written.substr(base, element.end - base);
      EXPECT_TRUE(stream.grow(window, base, parts));
      window.assign(window.size(), '#');  // what is left of memory given up
    }
  }
  EXPECT_TRUE(stream.finish(text, parts));
  const ReplyLayout streamed = stream.takeLayout();
  EXPECT_EQ(streamed.members.size(), layout->members.size());
  for (std::size_t m = 0; m < std::min(streamed.members.size(), layout->members.size()); ++m) {
    const auto& a = streamed.members[m];
    const auto& b = layout->members[m];
    EXPECT_TRUE(a.key.begin == b.key.begin && a.key.end == b.key.end && a.isArray == b.isArray &&
                a.value.begin == b.value.begin && a.value.end == b.value.end &&
                a.elements.size() == b.elements.size())
        << "member " << m;
    for (std::size_t e = 0; e < std::min(a.elements.size(), b.elements.size()); ++e) {
      EXPECT_TRUE(a.elements[e].begin == b.elements[e].begin &&
                  a.elements[e].end == b.elements[e].end)
          << "member " << m << " element " << e;
    }
  }
  return parts;
}

// The `i`th table index of a shared column: `w` base-32 digits in the text `d`.
std::size_t indexAt(const Json& column, std::size_t i) {
  const std::size_t width = column.at("w");
  const std::string& digits = column.at("d").get_ref<const std::string&>();
  EXPECT_LE((i + 1) * width, digits.size());
  std::size_t value = 0;
  for (std::size_t k = 0; k < width; ++k) {
    const char digit = digits.at(i * width + k);
    EXPECT_TRUE(digit >= '0' && digit <= 'O') << digit;
    value = value * 32 + std::size_t(digit - '0');
  }
  return value;
}

// The page's side, written again from the format (the page's own is tested against JSON.parse
// in the end-to-end tests).
Json unpack(const std::vector<std::string>& parts) {
  Json data = Json::object();
  std::string list;
  std::vector<std::string> keys;
  std::vector<Json> tables;
  std::vector<std::set<std::string>> seen;
  for (const auto& part : parts) {
    for (const auto& op : Json::parse(part)) {
      const std::string kind = op.at(0);
      if (kind == "v") {
        data[op.at(1).get<std::string>()] = op.at(2);
        list.clear();
      } else if (kind == "l") {
        list = op.at(1);
        data[list] = Json::array();
        keys.clear();
      } else if (kind == "e") {
        for (const auto& element : op.at(1)) data.at(list).push_back(element);
      } else if (kind == "k") {
        keys = op.at(1).get<std::vector<std::string>>();
        tables.assign(keys.size(), Json::array());
        seen.assign(keys.size(), {});
      } else if (kind == "r") {
        const std::size_t count = op.at(1);
        const Json& columns = op.at(2);
        EXPECT_EQ(columns.size(), keys.size());
        for (std::size_t j = 0; j < keys.size(); ++j) {
          if (columns[j].contains("t")) {
            for (const auto& value : columns[j]["t"]) {
              // A value goes once in a run: a repeat would mean the packer lost track of it.
              EXPECT_TRUE(seen[j].insert(value.dump()).second) << value.dump();
              tables[j].push_back(value);
            }
            EXPECT_EQ(columns[j].at("d").get_ref<const std::string&>().size(),
                      count * columns[j].at("w").get<std::size_t>());
          }
        }
        for (std::size_t i = 0; i < count; ++i) {
          Json record = Json::object();
          for (std::size_t j = 0; j < keys.size(); ++j) {
            const Json& column = columns[j];
            record[keys[j]] =
                column.contains("v") ? column["v"].at(i) : tables[j].at(indexAt(column, i));
          }
          data.at(list).push_back(record);
        }
      } else {
        ADD_FAILURE() << "unknown operation " << op.dump();
      }
    }
  }
  return data;
}

std::string reply(const std::string& data) { return R"({"ok":true,"data":)" + data + "}"; }

// Packs at several part sizes and checks each against the data; returns the default packing.
std::vector<std::string> roundTrip(const std::string& data) {
  const std::string text = reply(data);
  const std::string expected = Json::parse(data).dump();
  std::vector<std::string> whole;
  for (std::size_t partBytes :
       {std::size_t{1}, std::size_t{100}, std::size_t{4096}, ReplyPacker::kPartBytes}) {
    SCOPED_TRACE(partBytes);
    const auto parts = pack(text, partBytes);
    EXPECT_EQ(unpack(parts).dump(), expected);
    if (partBytes == ReplyPacker::kPartBytes) whole = parts;
    for (std::size_t every : {std::size_t{1}, std::size_t{100}}) {
      SCOPED_TRACE(every);
      EXPECT_EQ(unpack(stream(text, partBytes, every)).dump(), expected);
    }
  }
  return whole;
}

std::string attendance(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const int employee = int(random() % 40);
    list.push_back({{"breakMinutes", 60},
                    {"clockIn", "2026-11-" + std::to_string(10 + i / 40) +
                                    "T03:" + std::to_string(10 + random() % 30) + ":00Z"},
                    {"clockOut", i % 17 == 0 ? Json(nullptr) : Json("2026-11-30T12:44:00Z")},
                    {"department", employee % 2 ? "Sales" : "People"},
                    {"employeeId", "e" + std::to_string(employee)},
                    {"id", "a" + std::to_string(i)},
                    {"minutes", i % 5 == 0 ? 480.5 : 480},
                    {"status", i % 3 ? "On time" : "Late"}});
  }
  return list.dump();
}

TEST(ReplyPack, RecordsComeBackExactly) {
  struct Case {
    const char* name;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"no members", "{}"},
      {"scalars and objects", R"({"demo":false,"settings":{"a":[1,{"b":null}]},"today":"2026"})"},
      {"empty list", R"({"audit":[],"today":"x"})"},
      {"a snapshot's records", "{\"attendance\":" + attendance(700, 1) + ",\"z\":1}"},
      {"list of scalars", R"({"list":[1,"two",null,true,-0,1e300,3.25,"two"]})"},
      {"records with other member names in between",
       R"({"list":[{"a":1,"b":"x"},{"a":2,"b":"x"},{"b":"x","a":3},{"a":4,"b":"x"},{"a":5}]})"},
      {"records among other elements",
       R"({"list":[{"a":1},7,{"a":1},[{"a":1}],"s",{},{},{"a":{"a":1}},{"a":[1]}]})"},
      {"objects and arrays as values are never shared",
       R"({"list":[{"a":{"x":1},"b":[]},{"a":{"x":1},"b":[]},{"a":{"x":1},"b":[]}]})"},
      {"texts that look alike stay apart",
       R"({"list":[{"v":"1"},{"v":1},{"v":1.0},{"v":"\u0031"},{"v":-0},{"v":0},{"v":"1"}]})"},
      {"escapes, quotes and other scripts",
       R"({"list":[{"n\"k":"a\\\"b","t":"\u0000\n\t\/"},{"n\"k":"සිංහල 😀","t":"\ud83d\ude00"}]})"},
      {"names JavaScript treats apart",
       R"({"__proto__":{"x":1},"list":[{"__proto__":1,"constructor":2,"10":3,"2":4,"":5}]})"},
      {"records not written compactly go as elements",
       R"({"list":[{"a": 1},{ "a":1},{"a":1 },{"a":1}]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    roundTrip(c.data);
  }
}

TEST(ReplyPack, RepeatedValuesGoOnceAndUniqueOnesAsTheyAre) {
  const std::string data = "{\"attendance\":" + attendance(5000, 2) + "}";
  const auto parts = roundTrip(data);
  ASSERT_EQ(parts.size(), 1u);
  // Names once, repeated values through tables: far smaller than the reply.
  EXPECT_LT(parts[0].size(), data.size() / 2);
  const Json ops = Json::parse(parts[0]);
  const Json& columns = ops.at(2).at(2);
  const Json names = ops.at(1).at(1);
  for (std::size_t j = 0; j < names.size(); ++j) {
    SCOPED_TRACE(names[j].get<std::string>());
    // Every id differs: sent as they are; a status repeats: a table of two.
    if (names[j] == "id") {
      EXPECT_TRUE(columns[j].contains("v"));
    }
    if (names[j] == "status") {
      EXPECT_EQ(columns[j]["t"].size(), 2u);
    }
  }
}

TEST(ReplyPack, TablesGrowAcrossParts) {
  const std::string data = "{\"attendance\":" + attendance(3000, 3) + "}";
  const auto parts = roundTrip(data);
  const auto small = pack(reply(data), 20000);
  ASSERT_GT(small.size(), 3u);
  // Later parts refer to values an earlier part sent: only new ones travel again.
  const Json later = Json::parse(small[2]);
  bool sawIndexes = false;
  for (const auto& op : later) {
    if (op.at(0) != "r") continue;
    for (const auto& column : op.at(2)) {
      if (column.contains("t") && column["t"].empty()) sawIndexes = true;
    }
  }
  EXPECT_TRUE(sawIndexes);
}

TEST(ReplyPack, IndexesOfEveryWidth) {
  // Tables of 3, 600 and 2,000 values, each value twice in a row: one, two and three digits.
  for (const int distinct : {3, 600, 2000}) {
    SCOPED_TRACE(distinct);
    Json list = Json::array();
    for (int i = 0; i < 2 * distinct; ++i)
      list.push_back({{"v", "value " + std::to_string(i / 2)}});
    const Json data = {{"list", list}};
    const auto parts = roundTrip(data.dump());
    ASSERT_EQ(parts.size(), 1u);
    const Json column = Json::parse(parts[0]).at(2).at(2).at(0);
    EXPECT_EQ(column.at("w"), distinct < 32 ? 1 : distinct < 1024 ? 2 : 3);
  }
}

TEST(ReplyPack, StreamedPartsGoAsSoonAsAPartsWorthIsWritten) {
  const std::string text = reply("{\"attendance\":" + attendance(3000, 4) + ",\"z\":1}");
  const auto layout = scanReply(text);
  ASSERT_TRUE(layout);
  const std::string written = blankFront(text);
  ReplyStream stream(20000);
  std::vector<std::string> parts;
  const auto& elements = layout->members.at(0).elements;
  // A part's worth is not there yet: nothing goes.
  ASSERT_TRUE(stream.grow(std::string_view(written).substr(0, elements.at(10).end), 0, parts));
  EXPECT_TRUE(parts.empty());
  EXPECT_FALSE(stream.started());
  // Half the list: a part or more, cut within the list.
  ASSERT_TRUE(stream.grow(std::string_view(written).substr(0, elements.at(1500).end), 0, parts));
  EXPECT_FALSE(parts.empty());
  EXPECT_TRUE(stream.started());
  const std::size_t early = parts.size();
  ASSERT_TRUE(stream.finish(text, parts));
  EXPECT_GT(parts.size(), early);
  EXPECT_EQ(unpack(parts).dump(), Json::parse(text).at("data").dump());
}

TEST(ReplyPack, StreamsOfTextsNotOfTheShapeStop) {
  const std::string front(kDataReplyPrefix.size() - 1, ' ');
  struct Case {
    const char* name;
    std::string written;  // told while writing (empty: nothing)
    std::string whole;
  };
  const std::vector<Case> cases = {
      {"a failure envelope at the end", front + R"({"list":[1,2)", R"({"ok":false,"error":"x"})"},
      {"a list closed by the wrong bracket", "", reply(R"({"list":[1,2}})")},
      {"a member named twice", front + R"({"a":1,"a":[1,2)", reply(R"({"a":1,"a":[1,2]})")},
      {"text after the envelope", "", reply(R"({"list":[1]})") + " "},
      {"an envelope cut short", "", R"({"ok":true,"data":{"list":[1,2])"},
      {"no colon after a name", front + R"({"list"[1,2)", reply(R"({"list"[1,2]})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplyStream stream(1);
    std::vector<std::string> parts;
    if (!c.written.empty()) stream.grow(c.written, 0, parts);
    const std::size_t before = parts.size();
    EXPECT_FALSE(stream.finish(c.whole, parts));
    EXPECT_EQ(parts.size(), before);
  }
}

TEST(ReplyPack, RandomDocuments) {
  std::mt19937 random(11);
  const char* names[] = {"a", "b", "__proto__", "7", "c\"d", ""};
  const auto scalar = [&]() -> Json {
    switch (random() % 6) {
      case 0:
        return nullptr;
      case 1:
        return bool(random() % 2);
      case 2:
        return int(random() % 5) - 2;
      case 3:
        return double(random() % 7) / 4;
      case 4:
        return std::string(1, char('a' + random() % 3));
      default:
        return Json::array({int(random() % 2)});
    }
  };
  for (int round = 0; round < 200; ++round) {
    Json data = Json::object();
    const int lists = 1 + int(random() % 3);
    for (int l = 0; l < lists; ++l) {
      Json list = Json::array();
      const int count = int(random() % 120);
      for (int i = 0; i < count; ++i) {
        if (random() % 10 == 0) {
          list.push_back(scalar());
          continue;
        }
        Json record = Json::object();
        const int width = int(random() % 4);
        for (int k = 0; k < width; ++k) record[names[(k + random() % 2) % 6]] = scalar();
        list.push_back(record);
      }
      data["list" + std::to_string(l)] = list;
    }
    SCOPED_TRACE(data.dump());
    roundTrip(data.dump());
  }
}

}  // namespace
}  // namespace nuvelo::desktop
