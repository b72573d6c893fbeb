// Memory for large replies, handed back by the program once it has sent a reply on.
//
// A snapshot of a large workspace is tens of megabytes. Written into fresh memory, every page
// costs a page fault and a zeroing by the kernel, which weighs as much as writing the text;
// written into the memory of the previous reply, it costs neither. Holds at most one text (the
// one with the largest capacity). Thread-safe: replies are given back from any thread.
#pragma once

#include <mutex>
#include <string>

namespace nuvelo::service {

class ReplyBuffer {
 public:
  // An empty string with the capacity of the text given back last (none: no capacity).
  std::string take();
  // Keeps `text`'s memory for the next take() when it is larger than what is kept already.
  void giveBack(std::string&& text);

 private:
  std::mutex mutex_;
  std::string spare_;
};

}  // namespace nuvelo::service
