// A large reply text with more than one holder: the page reading it through the app scheme and
// the window's delta base (see reply_bases.h). When the last holder lets go, its memory goes
// back to whoever lent it (the service's reply buffer), so the next snapshot is written into
// memory that is already mapped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace nuvelo::desktop {

class SharedReply {
 public:
  using Recycler = std::function<void(std::string&&)>;

  explicit SharedReply(std::string text, Recycler recycler = {})
      : text_(std::move(text)), recycler_(std::move(recycler)) {}
  ~SharedReply() {
    if (recycler_) recycler_(std::move(text_));
  }
  SharedReply(const SharedReply&) = delete;
  SharedReply& operator=(const SharedReply&) = delete;

  const std::string& text() const { return text_; }

 private:
  std::string text_;
  Recycler recycler_;
};

using SharedReplyPtr = std::shared_ptr<const SharedReply>;

}  // namespace nuvelo::desktop
