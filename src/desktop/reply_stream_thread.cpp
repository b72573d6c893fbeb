#include "desktop/reply_stream_thread.h"

namespace nuvelo::desktop {

ReplyStreamThread::ReplyStreamThread(std::function<void(std::string part)> onPart,
                                     const Launch& launch, std::size_t partBytes)
    : onPart_(std::move(onPart)), stream_(partBytes) {
  if (launch) {
    launch([this] { run(); });
  } else {
    thread_ = std::thread([this] { run(); });
  }
}

ReplyStreamThread::~ReplyStreamThread() { stop(); }

void ReplyStreamThread::grow(std::string_view written) {
  if (written.size() <= copied_) return;
  std::unique_lock lock(mutex_);
  if (broken_ || stopping_) return;
  std::string chunk;
  if (!spare_.empty()) {
    chunk = std::move(spare_.back());
    spare_.pop_back();
  }
  // Copied under the lock: a megabyte is far quicker than the layout the other side does.
  chunk.assign(written.substr(copied_));
  pending_.push_back(std::move(chunk));
  copied_ = written.size();
  lock.unlock();
  wake_.notify_all();
}

void ReplyStreamThread::stop() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  wake_.wait(lock, [this] { return ended_; });
  lock.unlock();
  if (thread_.joinable()) thread_.join();
}

bool ReplyStreamThread::finish(std::string_view reply, std::vector<std::string>& parts) {
  if (broken_) return false;
  const bool done = stream_.finish(reply, parts);
  // The stream reads `reply` from now on; the copy is no longer needed.
  std::string().swap(text_);
  return done;
}

void ReplyStreamThread::run() {
  std::vector<std::string> parts;
  for (;;) {
    std::string chunk;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
      if (pending_.empty()) {  // stopping, and everything given was taken
        ended_ = true;
        wake_.notify_all();
        return;
      }
      chunk = std::move(pending_.front());
      pending_.pop_front();
      if (broken_) continue;
    }
    bool ok = true;
    try {
      text_.append(chunk);
      parts.clear();
      ok = stream_.grow(text_, base_, parts);
      for (auto& part : parts) onPart_(std::move(part));
      // What the stream will not read again goes once it is half the copy: the copy stays a
      // few parts long, in the same memory, however long the reply grows.
      const std::size_t done = stream_.kept() - base_;
      if (ok && done > 0 && done >= text_.size() / 2) {
        text_.erase(0, done);
        base_ += done;
      }
    } catch (...) {
      ok = false;
    }
    const std::lock_guard lock(mutex_);
    if (!ok) broken_ = true;
    chunk.clear();
    spare_.push_back(std::move(chunk));
  }
}

}  // namespace nuvelo::desktop
