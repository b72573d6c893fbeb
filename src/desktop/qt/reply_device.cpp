#include "desktop/qt/reply_device.h"

#include <algorithm>
#include <cstring>

#include "desktop/qt/one_time_store.h"

namespace nuvelo::desktop {

ReplyDevice::ReplyDevice(std::string body, OneTimeStore& store)
    : body_(std::move(body)), store_(store) {
  // Unbuffered: the engine's reads land in its own buffers without a stop in QIODevice's.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ReplyDevice::~ReplyDevice() { store_.giveBack(std::move(body_)); }

qint64 ReplyDevice::readData(char* data, qint64 maxSize) {
  const qint64 at = pos();
  const qint64 count = std::clamp<qint64>(size() - at, 0, maxSize);
  std::memcpy(data, body_.data() + at, std::size_t(count));
  return count;
}

}  // namespace nuvelo::desktop
