// A read-only device over a reply text for the app scheme. The web engine reads the text
// straight from the string the service wrote (no copy into a QByteArray first); the device
// holds the text until the request job is done.
#pragma once

#include <QIODevice>

#include "desktop/shared_reply.h"

namespace nuvelo::desktop {

class ReplyDevice final : public QIODevice {
 public:
  // Opens itself read-only. `body` is not null.
  explicit ReplyDevice(SharedReplyPtr body);

  bool isSequential() const override { return false; }
  qint64 size() const override { return qint64(body_->text().size()); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  SharedReplyPtr body_;
};

}  // namespace nuvelo::desktop
