// Deltas between replies: applied to the base the way the page applies them, they must give
// exactly the reply's data (values and member order), and what is not a compact data reply
// must be left to go in full.
#include "desktop/reply_delta.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nuvelo::desktop {
namespace {

using Json = nlohmann::ordered_json;

// The page's side, written again from the format: rebuilds `data` from the base's data.
Json applyDelta(const Json& baseData, const Json& delta) {
  // Members are added in the order the delta lists them, and ordered_json keeps that order. A base
  // member the delta doesn't mention is dropped, so a removal needs no operation of its own.
  Json data = Json::object();
  for (const auto& member : delta.at("members")) {
    const std::string key = member.at("key");
    if (member.contains("same")) {
      // The whole value comes from the base. at() throws if the base has no such member, so a
      // wrong "same" can't pass unnoticed.
      data[key] = baseData.at(key);
    } else if (member.contains("value")) {
      data[key] = member.at("value");
    } else {
      Json list = Json::array();
      for (const auto& op : member.at("list")) {
        if (op.contains("copy")) {
          // The pair is a start and a count, not a start and an end. Dropping element 5 of 50 can
          // be written as [0,5] then [6,44]: elements 0 to 4, then 6 to 49.
          const std::size_t from = op["copy"][0], count = op["copy"][1];
          for (std::size_t i = from; i < from + count; ++i) list.push_back(baseData.at(key).at(i));
        } else {
          for (const auto& element : op.at("add")) list.push_back(element);
        }
      }
      // Assigned even when no operation added anything, so an emptied list comes back as [] and
      // not as a missing member.
      data[key] = list;
    }
  }
  return data;
}

// dump() without an indent writes no blanks, which keeps the reply in the compact form that
// scanReply takes.
std::string reply(const Json& data) { return R"({"ok":true,"data":)" + data.dump() + "}"; }

// Encodes next against base and checks the round trip; returns the delta.
Json roundTrip(const std::string& base, const std::string& next) {
  const auto baseLayout = scanReply(base);
  EXPECT_TRUE(baseLayout) << base;
  // ASSERT macros can't be used in a function that returns a value, so this return is what keeps
  // the empty layout from being dereferenced below.
  if (!baseLayout) return {};
  std::string delta;
  // 7 stands for the base's generation. The encoder only has to hand it through to "base", which
  // is checked below.
  const auto layout = encodeDelta(base, *baseLayout, 7, next, delta);
  EXPECT_TRUE(layout) << next;
  if (!layout) return {};
  // The layout handed on as the next base is the one a fresh scan finds.
  const auto scanned = scanReply(next);
  EXPECT_EQ(layout->members.size(), scanned->members.size());
  // Bounded by both sizes, so a differing member count is reported above without reading past the
  // shorter layout.
  for (std::size_t i = 0; i < layout->members.size() && i < scanned->members.size(); ++i) {
    const auto &a = layout->members[i], &b = scanned->members[i];
    EXPECT_EQ(a.key.begin, b.key.begin);
    EXPECT_EQ(a.value.end, b.value.end);
    EXPECT_EQ(a.isArray, b.isArray);
    EXPECT_EQ(a.elements.size(), b.elements.size());
    if (a.elements.size() != b.elements.size()) continue;
    for (std::size_t e = 0; e < a.elements.size(); ++e) {
      EXPECT_EQ(a.elements[e].begin, b.elements[e].begin);
      EXPECT_EQ(a.elements[e].end, b.elements[e].end);
    }
  }
  const Json parsed = Json::parse(delta);
  EXPECT_EQ(parsed["delta"]["base"], 7);
  const Json rebuilt = applyDelta(Json::parse(base)["data"], parsed["delta"]);
  // Comparing the written texts makes the order of members count as well as their values.
  EXPECT_EQ(rebuilt.dump(), Json::parse(next)["data"].dump()) << delta;
  return parsed["delta"];
}

// Ids and minutes follow from the index: records(2, 500) gives r500 and r501 with minutes 3500 and
// 3507. Cases insert from ranges the edited list doesn't hold, so a new element can't be mistaken
// for a copied one.
Json records(int count, int from = 0) {
  Json list = Json::array();
  for (int i = from; i < from + count; ++i) {
    list.push_back({{"id", "r" + std::to_string(i)}, {"minutes", i * 7}, {"note", nullptr}});
  }
  return list;
}

TEST(ReplyDelta, EditsOfListsAndValues) {
  const Json base = {{"attendance", records(50)},
                     {"audit", records(10, 100)},
                     {"settings", {{"currency", "EUR"}}},
                     {"today", "2026-12-13"}};
  struct Case {
    const char* name;
    std::function<void(Json&)> edit;
    std::size_t added;  // new elements the delta may carry
  };
  const std::vector<Case> cases = {
      {"nothing", [](Json&) {}, 0},
      {"one element edited", [](Json& d) { d["attendance"][20]["minutes"] = -1; }, 1},
      {"inserted at the front, last dropped",
       [](Json& d) {
         // The audit list goes from r100..r109 to r999, r100..r108. Every kept element moves by
         // one place, yet only r999 may travel as new, so matching by position alone would exceed
         // the limit.
         d["audit"].insert(d["audit"].begin(), records(1, 999)[0]);
         d["audit"].erase(d["audit"].end() - 1);
       },
       1},
      {"removed in the middle", [](Json& d) { d["attendance"].erase(d["attendance"].begin() + 5); },
       0},
      {"inserted in the middle",
       [](Json& d) { d["attendance"].insert(d["attendance"].begin() + 30, records(2, 500)); }, 2},
      {"appended", [](Json& d) { d["attendance"].push_back(records(1, 77)[0]); }, 1},
      {"emptied", [](Json& d) { d["audit"] = Json::array(); }, 0},
      {"from empty", [](Json& d) { d["audit"] = records(3, 1); }, 3},
      {"scalar member changed", [](Json& d) { d["today"] = "2026-12-14"; }, 0},
      {"object member changed", [](Json& d) { d["settings"]["currency"] = "USD"; }, 0},
      {"member added and one removed",
       [](Json& d) {
         // The new member lands at the end, so this also checks that the delta follows the next
         // reply's order.
         d.erase("today");
         d["zone"] = "Europe/Paris";
       },
       0},
      {"array became a value and back", [](Json& d) { d["audit"] = nullptr; }, 0},
      {"value became an array", [](Json& d) { d["today"] = records(2); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json next = base;
    c.edit(next);
    const Json delta = roundTrip(reply(base), reply(next));
    std::size_t added = 0;
    for (const auto& member : delta["members"]) {
      // Members sent as "same" or "value" carry no list operations and don't count towards the
      // limit.
      if (!member.contains("list")) continue;
      for (const auto& op : member["list"]) {
        if (op.contains("add")) added += op["add"].size();
      }
    }
    EXPECT_LE(added, c.added);
  }
}

TEST(ReplyDelta, UnchangedMembersAreSameAndSmall) {
  const Json base = {{"attendance", records(2000)}, {"today", "2026-12-13"}};
  Json next = base;
  next["today"] = "2026-12-14";
  const std::string nextText = reply(next);
  const Json delta = roundTrip(reply(base), nextText);
  // The 2000 untouched records must shrink to this one marker. Sending them as a copy operation
  // would rebuild correctly but fail here.
  EXPECT_EQ(delta["members"][0], Json({{"key", "attendance"}, {"same", true}}));
  EXPECT_LT(delta.dump().size(), 200u);
}

TEST(ReplyDelta, ElementsWithAwkwardText) {
  // Quotes, escapes, brackets and separators inside strings must not move a boundary.
  const std::vector<std::string> texts = {"plain",
                                          "a\"b",
                                          "back\\",
                                          "\\\"",
                                          "]}",
                                          "[{,:",
                                          "\\\\\"]",
                                          "tab\tnew\nline",
                                          "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80",
                                          std::string("nul\0byte", 8)};
  // Each text is used as a value, as a member name and inside nested arrays and objects, so both
  // names and values must be skipped correctly at several depths.
  Json base = {{"list", Json::array()}, {"nested", Json::array()}};
  for (const auto& t : texts) {
    base["list"].push_back({{"text", t}, {t, {1, 2, {{"k", t}}}}});
    base["nested"].push_back(Json::array({t, Json::array({t})}));
  }
  Json next = base;
  // An edit, a removal and an append make copied runs start and stop right beside the awkward
  // strings.
  next["list"][3]["text"] = "changed \"]";
  next["nested"].erase(next["nested"].begin() + 2);
  next["list"].push_back({{"text", "\\"}});
  roundTrip(reply(base), reply(next));
}

TEST(ReplyDelta, RandomEditChains) {
  // Each reply becomes the next one's base with the layout its own encoding produced.
  std::mt19937 random(1213);
  // Gives 0 to n - 1. n must not be 0, which is why an empty list gets position 0 below without a
  // call.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  Json data = {{"a", records(40)}, {"b", records(5, 50)}, {"c", "x"}};
  std::string base = reply(data);
  auto layout = scanReply(base);
  for (int step = 0; step < 300; ++step) {
    Json next = data;
    // Runs one to four edits: pick(4) giving 3 counts 3, 2, 1, 0.
    for (int edits = pick(4); edits >= 0; --edits) {
      auto& list = next[pick(2) == 0 ? "a" : "b"];
      const int at = list.empty() ? 0 : pick(int(list.size()));
      switch (pick(4)) {
        case 0:
          // Two inserts into one list in the same step add equal records, so the chains can also
          // hold duplicates.
          list.insert(list.begin() + at, records(1, 1000 + step)[0]);
          break;
        case 1:
          if (!list.empty()) list.erase(list.begin() + at);
          break;
        case 2:
          if (!list.empty()) list[at]["minutes"] = step;
          break;
        default:
          // Zero to four quotes, each written as \" in the reply, so the closing quote directly
          // follows escaped ones.
          next["c"] = std::string(std::size_t(pick(5)), '"');
      }
    }
    const std::string nextText = reply(next);
    std::string delta;
    auto nextLayout = encodeDelta(base, *layout, 1, nextText, delta);
    ASSERT_TRUE(nextLayout) << nextText;
    const Json rebuilt = applyDelta(Json::parse(base)["data"], Json::parse(delta)["delta"]);
    ASSERT_EQ(rebuilt.dump(), next.dump()) << "step " << step << ": " << delta;
    data = next;
    base = nextText;
    // The layout holds positions within nextText, so it must be replaced together with the base.
    // The text is scanned only once, before the loop, and an error in a layout would carry into
    // later steps.
    layout = std::move(nextLayout);
  }
}

TEST(ReplyDelta, OtherTextsAreLeftToGoInFull) {
  // The base is a valid reply, so a refusal below can only come from the other text.
  const std::string base = reply({{"a", records(3)}});
  const auto layout = scanReply(base);
  ASSERT_TRUE(layout);
  // A name used twice is refused too: the page looks members up by name, so two with the same name
  // couldn't be told apart.
  const std::vector<std::string> others = {
      R"({"ok":false,"error":"Session expired"})",
      R"({"ok":true,"data":null})",
      R"({"ok":true,"data":[1,2]})",
      R"({"ok":true,"data":"text"})",
      R"({"ok":true, "data":{"a":[]}})",
      R"({"ok":true,"data":{"a": []}})",
      R"({"ok":true,"data":{"a":[1,2})",
      R"({"ok":true,"data":{"a":"open})",
      R"({"ok":true,"data":{"a":1})",
      R"({"ok":true,"data":{"a":1}}})",
      R"({"ok":true,"data":{"a":1,"a":2}})",
      R"({"ok":true,"data":{a:1}})",
      "",
  };
  for (const auto& text : others) {
    std::string delta;
    // Both entry points must refuse, since encodeDelta is given the new text without a scan of it.
    EXPECT_FALSE(scanReply(text)) << text;
    EXPECT_FALSE(encodeDelta(base, *layout, 1, text, delta)) << text;
  }
  // An object without members is still a data reply, so the refusals above are about shape and not
  // about having nothing to send.
  EXPECT_TRUE(scanReply(R"({"ok":true,"data":{}})"));
}

}  // namespace
}  // namespace nuvelo::desktop
