/*
 * Keeps bodies in a map under random hex ids and gives each to the first take() that names it. No
 * timer runs: put() sweeps out expired entries before adding its own.
 */
#include "desktop/qt/one_time_store.h"

#include <QByteArray>

#include <sodium.h>

namespace nuvelo::desktop {

QString OneTimeStore::put(SharedReplyPtr body) {
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  const QString id =
      QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex());
  const auto now = std::chrono::steady_clock::now();
  // Declared before the lock, so it is destroyed after the mutex is released.
  std::map<QString, Entry> expired;  // let go of outside the lock
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Steps on first, because extracting the entry would leave no way to advance from it.
    auto at = it++;
    if (at->second.expires < now) expired.insert(entries_.extract(at));
  }
  entries_[id] = Entry{std::move(body), now + kLifetime};
  return id;
}

SharedReplyPtr OneTimeStore::take(const QString& id) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(id);
  if (it == entries_.end()) return nullptr;
  SharedReplyPtr body = std::move(it->second.body);
  entries_.erase(it);
  return body;
}

}  // namespace nuvelo::desktop
