// The object a window's page talks to over its QWebChannel (as channel.objects.nuveloHost).
//
// One per window; its label is fixed when the window is created, so whatever the page sends,
// its requests carry this window's label. Calls carry a page-chosen call id that comes back
// with the answer in one of the signals.
#pragma once

#include <QObject>
#include <QString>

namespace nuvelo::desktop {

class OneTimeStore;
class PrintService;
class RequestRouter;
struct Reply;

class HostBridge final : public QObject {
  Q_OBJECT
 public:
  // All references must outlive the bridge.
  HostBridge(QString label, RequestRouter& router, PrintService& printer, OneTimeStore& replies,
             QObject* parent = nullptr);

  const QString& label() const { return label_; }

  ~HostBridge() override;

  // `base` is the generation of the reply data the page holds (0: none); see reply_bases.h.
  Q_INVOKABLE void request(int callId, const QString& method, const QString& payloadJson,
                           double base);
  Q_INVOKABLE void print(int callId, const QString& html);

 Q_SIGNALS:
  // The reply text (an envelope or a delta) comes in the signal or at a one-time URL; `gen`
  // numbers the data it carries (0: not a base).
  void replied(int callId, const QString& envelope, double gen);
  void repliedAt(int callId, const QString& url, double gen);
  // One part of a packed whole reply (see reply_pack.h), as its text; `more` is false on the
  // last one. Parts come through the channel: one message each reaches the page faster than a
  // read through the app scheme, whose loader hands the page 64 KB pieces one at a time.
  void repliedPart(int callId, const QString& part, double gen, bool more);
  void refused(int callId, const QString& message);
  // `outcome` is "printed" or "cancelled"; on failure it is empty and `error` says why.
  void printed(int callId, const QString& outcome, const QString& error);

 private:
  void deliver(int callId, Reply reply);

  const QString label_;
  RequestRouter& router_;
  PrintService& printer_;
  OneTimeStore& replies_;
};

}  // namespace nuvelo::desktop
