// Bodies handed to the page once, under an unguessable id: large request replies (read by the
// page with XMLHttpRequest) and documents loaded into the hidden print page.
//
// A body is removed when it is read, or after kLifetime when nobody read it (the page went
// away). Bodies are kept as the std::string the service wrote, so a reply of many megabytes is
// never copied on its way to the page; once served, its memory can go back to the service
// through the recycler. Thread-safe.
#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace nuvelo::desktop {

class OneTimeStore {
 public:
  static constexpr std::chrono::seconds kLifetime{120};
  using Recycler = std::function<void(std::string&&)>;

  // Where served bodies go (see giveBack); set before any body is put. Without one they are
  // freed.
  void setRecycler(Recycler recycler) { recycler_ = std::move(recycler); }

  // Keeps `body` and returns its id (32 hex digits from the system's random source).
  QString put(std::string body);
  // Removes and returns the body stored under `id`.
  std::optional<std::string> take(const QString& id);
  // A taken body that has been sent in full: its memory goes to the recycler.
  void giveBack(std::string&& body);

 private:
  struct Entry {
    std::string body;
    std::chrono::steady_clock::time_point expires;
  };
  std::mutex mutex_;
  std::map<QString, Entry> entries_;
  Recycler recycler_;
};

}  // namespace nuvelo::desktop
