/*
 * Recycles one string's memory between replies: take() empties the slot and giveBack() refills it,
 * both under the same mutex.
 */
#include "service/reply_buffer.h"

#include <utility>

namespace nuvelo::service {

std::string ReplyBuffer::take() {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    text.swap(spare_);
  }
  text.clear();
  return text;
}

void ReplyBuffer::giveBack(std::string&& text) {
  // Declared before the lock, so it is destroyed after it.
  std::string dropped;  // freed outside the lock
  std::lock_guard lock(mutex_);
  if (text.capacity() > spare_.capacity()) {
    dropped = std::exchange(spare_, std::move(text));
  }
}

}  // namespace nuvelo::service
