// Bodies handed to the page once, under an unguessable id: large request replies (read by the
// page with XMLHttpRequest) and documents loaded into the hidden print page.
//
// A body is removed when it is read, or after kLifetime when nobody read it (the page went
// away). Bodies are shared texts (a large reply is also the window's delta base), so a reply of
// many megabytes is never copied on its way to the page. Thread-safe.
#pragma once

#include <QString>

#include <chrono>
#include <map>
#include <mutex>

#include "desktop/shared_reply.h"

namespace nuvelo::desktop {

class OneTimeStore {
 public:
  static constexpr std::chrono::seconds kLifetime{120};

  // Keeps `body` (not null) and returns its id (32 hex digits from the system's random source).
  QString put(SharedReplyPtr body);
  // Removes and returns the body stored under `id`; null when there is none.
  SharedReplyPtr take(const QString& id);

 private:
  struct Entry {
    SharedReplyPtr body;
    std::chrono::steady_clock::time_point expires;
  };
  std::mutex mutex_;
  std::map<QString, Entry> entries_;
};

}  // namespace nuvelo::desktop
