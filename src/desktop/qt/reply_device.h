// A read-only device over a reply text for the app scheme. The web engine reads the text
// straight from the string the service wrote (no copy into a QByteArray first), and when the
// request job is done the string's memory goes back through the store's recycler.
#pragma once

#include <QIODevice>

#include <string>

namespace nuvelo::desktop {

class OneTimeStore;

class ReplyDevice final : public QIODevice {
 public:
  // Opens itself read-only. `store` must outlive the device.
  ReplyDevice(std::string body, OneTimeStore& store);
  ~ReplyDevice() override;

  bool isSequential() const override { return false; }
  qint64 size() const override { return qint64(body_.size()); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::string body_;
  OneTimeStore& store_;
};

}  // namespace nuvelo::desktop
