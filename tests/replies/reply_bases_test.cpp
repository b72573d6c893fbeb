// Which reply goes as a delta: only against the generation the page says it holds, per window,
// and the memory of replies nobody holds any more goes back to the lender.
#include "desktop/reply_bases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nuvelo::desktop {
namespace {

std::string snapshot(int records, const std::string& today) {
  std::string text = R"({"ok":true,"data":{"attendance":[)";
  for (int i = 0; i < records; ++i) {
    if (i) text += ',';
    text += R"({"id":"r)" + std::to_string(i) + R"(","minutes":480})";
  }
  return text + R"(],"today":")" + today + "\"}}";
}

struct Lender {
  std::vector<std::size_t> returned;  // sizes of the texts given back
  SharedReplyPtr share(std::string text) {
    return std::make_shared<const SharedReply>(
        std::move(text), [this](std::string&& t) { returned.push_back(t.size()); });
  }
};

TEST(ReplyBases, DeltasOnlyAgainstTheGenerationThePageHolds) {
  Lender lender;
  ReplyBases bases;
  const auto first = bases.prepare("main", 0, lender.share(snapshot(500, "2026-12-13")));
  ASSERT_TRUE(first.full);
  EXPECT_TRUE(first.delta.empty());
  EXPECT_GT(first.gen, 0u);

  struct Step {
    const char* name;
    std::string label;
    std::uint64_t pageGen;  // 0: use the main window's last generation
    std::string text;
    bool delta;
    bool base;  // becomes a base (gets a generation)
  };
  std::uint64_t mainGen = first.gen;
  const std::vector<Step> steps = {
      {"the page holds the base", "main", 0, snapshot(500, "2026-12-14"), true, true},
      {"an error in between", "main", 0, R"({"ok":false,"error":"Session expired"})", false, false},
      {"still against the same base", "main", 0, snapshot(501, "2026-12-14"), true, true},
      {"the page holds an older reply", "main", 1, snapshot(501, "2026-12-15"), false, true},
      {"another window has no base yet", "kiosk", 0, snapshot(501, "2026-12-15"), false, true},
      {"the main window is unaffected", "main", 0, snapshot(502, "2026-12-15"), true, true},
      {"a delta no smaller than the reply", "main", 0, snapshot(0, "x"), false, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const std::uint64_t held = step.pageGen ? step.pageGen : mainGen;
    const auto out = bases.prepare(step.label, held, lender.share(step.text));
    EXPECT_EQ(!out.delta.empty(), step.delta);
    EXPECT_EQ(bool(out.full), !step.delta);
    EXPECT_EQ(out.gen > 0, step.base);
    if (step.delta) {
      EXPECT_NE(out.delta.find(R"("base":)" + std::to_string(held) + ","), std::string::npos);
      EXPECT_LT(out.delta.size(), 300u);
    }
    if (out.gen && step.label == "main") mainGen = out.gen;
  }
}

TEST(ReplyBases, MemoryGoesBackWhenNobodyHoldsTheReply) {
  Lender lender;
  ReplyBases bases;
  auto first = bases.prepare("main", 0, lender.share(snapshot(10, "a")));
  const std::size_t firstSize = first.full->text().size();
  auto second = bases.prepare("main", first.gen, lender.share(snapshot(10, "b")));
  ASSERT_FALSE(second.delta.empty());
  // The page is still reading the first reply: it stays.
  EXPECT_TRUE(lender.returned.empty());
  first.full.reset();
  EXPECT_EQ(lender.returned, std::vector<std::size_t>{firstSize});
  // The second reply is the base until its window goes.
  bases.forget("main");
  EXPECT_EQ(lender.returned.size(), 2u);
}

}  // namespace
}  // namespace nuvelo::desktop
