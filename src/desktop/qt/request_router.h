// Routes one request from a window to where it runs.
//
// The per-window rules come first. `window` actions and the update methods run here on the GUI
// thread; every other method goes to a worker of the pool, which calls WorkspaceHost::request
// (workspace lock, poisoned-lock rule, dispatch, kiosk reduction, envelope). Replies come back
// on the GUI thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace nuvelo {
class WorkspaceHost;
}

namespace nuvelo::desktop {

class WindowManager;
class UpdateMethods;

// What a request produced: an envelope text, or (refused) a call that could not be decoded and
// never reached the service, with the reason.
struct Reply {
  std::string text;
  bool refused = false;
};
using ReplyFn = std::function<void(Reply)>;

class RequestRouter {
 public:
  // All three must outlive the router.
  RequestRouter(WorkspaceHost& host, UpdateMethods& updates, QThreadPool& pool);

  // Set once the windows exist; window actions before that are refused.
  void setWindows(WindowManager* windows) { windows_ = windows; }

  // GUI thread. `payloadJson` is the payload as JSON text. `reply` runs on the GUI thread, and
  // only while `context` still exists; restarts never reply.
  void handle(const QString& label, const std::string& method, std::string payloadJson,
              QObject* context, ReplyFn reply);

 private:
  void runWindowAction(const QString& label, const nlohmann::json& payload, const ReplyFn& reply);
  void runOnWorker(const QString& label, const std::string& method, std::string payloadJson,
                   QObject* context, ReplyFn reply);

  WorkspaceHost& host_;
  UpdateMethods& updates_;
  QThreadPool& pool_;
  WindowManager* windows_ = nullptr;
};

}  // namespace nuvelo::desktop
