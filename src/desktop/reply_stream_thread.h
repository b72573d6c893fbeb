// A ReplyStream (reply_stream.h) run on a thread other than the writer's.
//
// Laying out and packing a large reply costs about 40% of what writing it costs; done inside the
// service's progress calls, it made the service itself that much slower. Here the service's
// thread only copies what is new in the text it was told (about a megabyte at a time) and goes
// on writing; the stream's thread lays it out, packs it and hands each part to `onPart`, while
// the page decodes the part before.
//
// The stream's thread keeps its own copy of the text, so it never reads the service's memory,
// which moves as the reply grows and is the service's again as soon as a progress call returns.
// The copy holds only what the stream may still read (see ReplyStream::kept).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop/reply_stream.h"

namespace nuvelo::desktop {

class ReplyStreamThread {
 public:
  // Runs the stream's work on a thread that is not the caller's, such as one of a pool that
  // keeps its threads (and with them their memory, which the next stream reuses).
  using Launch = std::function<void(std::function<void()> work)>;

  // `onPart` is called on the stream's thread with each part the stream gives while the reply
  // grows, in order; an exception from it breaks the stream. Without `launch`, the stream runs
  // on a thread of its own.
  explicit ReplyStreamThread(std::function<void(std::string part)> onPart,
                             const Launch& launch = {},
                             std::size_t partBytes = ReplyPacker::kPartBytes);
  // Waits for the stream's work to end (see stop).
  ~ReplyStreamThread();
  ReplyStreamThread(const ReplyStreamThread&) = delete;
  ReplyStreamThread& operator=(const ReplyStreamThread&) = delete;

  // The writer's side: `written` is the reply so far, a longer beginning of the same text each
  // time (front aside, see reply_stream.h). Copies what is new and returns; nothing once the
  // stream is broken.
  void grow(std::string_view written);

  // Lets the stream's work take everything given so far and waits for it to end. Afterwards
  // only the calls below are allowed, on the caller's thread.
  void stop();

  // After stop(): whether a part went to onPart (the page may hold the beginning of this reply).
  bool started() const { return stream_.started(); }
  // After stop(), as ReplyStream::finish; false as well when the stream broke while growing.
  bool finish(std::string_view reply, std::vector<std::string>& parts);
  // After a finish() that succeeded, as ReplyStream::takeLayout.
  ReplyLayout takeLayout() { return stream_.takeLayout(); }

 private:
  void run();

  std::function<void(std::string)> onPart_;
  ReplyStream stream_;  // the stream's thread's until stop()
  std::string text_;    // its copy of the reply, from base_ to what was given
  std::size_t base_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> pending_;  // copied by the writer, not yet taken
  std::vector<std::string> spare_;   // taken ones, for the writer to fill again
  bool stopping_ = false;
  bool ended_ = false;  // the work has returned
  bool broken_ = false;
  std::size_t copied_ = 0;  // the writer's: how much of its text went into pending_

  std::thread thread_;  // without a Launch; last: starts once everything above is there
};

}  // namespace nuvelo::desktop
