#include "desktop/qt/reply_device.h"

#include <algorithm>
#include <cstring>

namespace nuvelo::desktop {

ReplyDevice::ReplyDevice(SharedReplyPtr body) : body_(std::move(body)) {
  // Unbuffered: the engine's reads land in its own buffers without a stop in QIODevice's.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ReplyDevice::readData(char* data, qint64 maxSize) {
  const qint64 at = pos();
  const qint64 count = std::clamp<qint64>(size() - at, 0, maxSize);
  std::memcpy(data, body_->text().data() + at, std::size_t(count));
  return count;
}

}  // namespace nuvelo::desktop
