// Bodies handed to the page once, under an unguessable id: large request replies (read by the
// page with XMLHttpRequest) and documents loaded into the hidden print page.
//
// A body is removed when it is read, or after kLifetime when nobody read it (the page went
// away). Thread-safe.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>

namespace nuvelo::desktop {

class OneTimeStore {
 public:
  static constexpr std::chrono::seconds kLifetime{120};

  // Keeps `body` and returns its id (32 hex digits from the system's random source).
  QString put(QByteArray body);
  // Removes and returns the body stored under `id`.
  std::optional<QByteArray> take(const QString& id);

 private:
  struct Entry {
    QByteArray body;
    std::chrono::steady_clock::time_point expires;
  };
  std::mutex mutex_;
  std::map<QString, Entry> entries_;
};

}  // namespace nuvelo::desktop
