#include "desktop/qt/one_time_store.h"

#include <QByteArray>

#include <sodium.h>

namespace nuvelo::desktop {

QString OneTimeStore::put(std::string body) {
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  const QString id =
      QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), sizeof raw).toHex());
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [now](const auto& e) { return e.second.expires < now; });
  entries_[id] = Entry{std::move(body), now + kLifetime};
  return id;
}

std::optional<std::string> OneTimeStore::take(const QString& id) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  std::string body = std::move(it->second.body);
  entries_.erase(it);
  return body;
}

void OneTimeStore::giveBack(std::string&& body) {
  if (recycler_) recycler_(std::move(body));
}

}  // namespace nuvelo::desktop
