// A reply packed on a thread of its own while it grows must come out in exactly the parts the
// same stream gives on the writer's thread (whose parts reply_pack_test.cpp checks against the
// data), although the writer's text moves and is overwritten as soon as each call returns; a
// stream that breaks must say so, so that the reply goes whole instead.
#include "desktop/reply_stream_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "replies/written_text.h"

namespace nuvelo::desktop {
namespace {

// A reply of `count` records of several shapes, and a member after the list.
std::string attendanceReply(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    if (i) list += ',';
    list += R"({"day":"2026-11-)" + std::to_string(10 + i % 20) + R"(","employeeId":"e)" +
            std::to_string(i % 37) + R"(","id":"a)" + std::to_string(i) + R"(","status":")" +
            (i % 3 ? "On time" : "Late") + "\"}";
  }
  return R"({"ok":true,"data":{"attendance":[)" + list + R"(],"settings":{"a":1},"z":[1,2]}})";
}

// The texts the writer tells: the reply so far after an element, every `every` bytes or more,
// the envelope's front blank.
std::vector<std::size_t> toldSizes(const std::string& reply, std::size_t every) {
  std::vector<std::size_t> sizes;
  std::size_t told = 0;
  for (std::size_t at = kDataReplyPrefix.size(); at < reply.size(); ++at) {
    if ((reply[at] == ',' && reply[at - 1] == '}') && at - told >= every) {
      sizes.push_back(at);
      told = at;
    }
  }
  return sizes;
}

TEST(ReplyStreamThread, GivesTheSamePartsAsOnTheWritersThread) {
  const std::string reply = attendanceReply(4000);
  const std::string written = blankFront(reply);
  // Launched: on a thread someone else keeps (a pool's, in the host).
  std::vector<std::jthread> kept;
  const ReplyStreamThread::Launch onKeptThread = [&](std::function<void()> work) {
    kept.emplace_back(std::move(work));
  };
  for (const bool launched : {false, true}) {
    for (const std::size_t partBytes : {std::size_t{1000}, std::size_t{20000}}) {
      for (const std::size_t every : {std::size_t{1}, std::size_t{5000}}) {
        SCOPED_TRACE(std::to_string(launched) + " " + std::to_string(partBytes) + " " +
                     std::to_string(every));
        std::vector<std::string> expected;
        ReplyStream here(partBytes);
        for (const std::size_t size : toldSizes(reply, every)) {
          ASSERT_TRUE(here.grow(std::string_view(written).substr(0, size), 0, expected));
        }
        const std::size_t early = expected.size();
        ASSERT_TRUE(here.finish(reply, expected));

        std::vector<std::string> parts;
        std::thread::id partsThread;
        ReplyStreamThread stream(
            [&](std::string part) {
              partsThread = std::this_thread::get_id();
              parts.push_back(std::move(part));
            },
            launched ? onKeptThread : ReplyStreamThread::Launch{}, partBytes);
        for (const std::size_t size : toldSizes(reply, every)) {
          // The writer's text lives in memory of its own each time and is gone right after.
          std::string moving = written.substr(0, size);
          stream.grow(moving);
          moving.assign(moving.size(), '#');
        }
        stream.stop();
        EXPECT_EQ(parts.size(), early);
        EXPECT_TRUE(stream.started());
        EXPECT_NE(partsThread, std::this_thread::get_id());
        ASSERT_TRUE(stream.finish(reply, parts));
        EXPECT_EQ(parts, expected);
        const ReplyLayout layout = stream.takeLayout();
        ASSERT_EQ(layout.members.size(), 3u);
        EXPECT_EQ(layout.members[0].elements.size(), 4000u);
      }
    }
  }
  EXPECT_EQ(kept.size(), 4u);
}

TEST(ReplyStreamThread, ABrokenStreamSaysSo) {
  const std::string reply = attendanceReply(300);
  struct Case {
    const char* name;
    std::string told;      // what the writer tells
    int throwAtPart;       // onPart throws at this part (0: never)
    bool startedExpected;  // whether a part went before it broke
  };
  const std::vector<Case> cases = {
      {"a text not of the shape", blankFront(R"({"ok":true,"data":{"list"[1,2,3)"), 0, false},
      {"onPart fails", blankFront(reply.substr(0, reply.size() - 30)), 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    ReplyStreamThread stream(
        [&](std::string) {
          if (++calls == c.throwAtPart) throw std::runtime_error("gone");
        },
        {}, 100);
    stream.grow(c.told);
    stream.stop();
    EXPECT_EQ(stream.started(), c.startedExpected);
    std::vector<std::string> parts;
    EXPECT_FALSE(stream.finish(reply, parts));
    EXPECT_TRUE(parts.empty());
  }
}

}  // namespace
}  // namespace nuvelo::desktop
