// The workspace host: the one object every window's requests go through.
//
// It owns the data directory and the open workspace, and serializes every workspace request
// with one lock. `request` never throws: every outcome is an envelope text,
// {"ok":true,"data":…} or {"ok":false,"error":"…"}.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "nuvelo/platform.h"

namespace nuvelo {

namespace service {
struct Workspace;
class ReplyBuffer;
}  // namespace service

inline constexpr std::string_view kProductVersion = "1.0.0";
inline constexpr std::string_view kProductName = "Nuvelo Human Resource";

// Methods the host program answers itself (never under the workspace lock).
enum class MethodSide { Workspace, Window, Update, Unknown };
MethodSide methodSide(std::string_view method);

// The per-window rules, checked before anything else. Returns the refusal text, or empty.
std::string windowRefusal(std::string_view method, const nlohmann::json& payload,
                          std::string_view label);

// Builds envelope texts.
std::string okEnvelope(std::string_view dataJson);
std::string okEnvelope(std::string&& dataJson);
std::string errorEnvelope(std::string_view message);

// Told, while a large reply is being written, what is written so far: the reply's text up to
// the end of an element of one of its lists, with the envelope's front still blank (it is
// written last). The text only grows between calls, but the view is valid during the call
// only, and the reply may still turn out to be a failure envelope instead.
using ReplyProgress = std::function<void(std::string_view written)>;
// How much more text a reply has between two calls of its progress, at least.
inline constexpr std::size_t kReplyProgressBytes = 1 << 20;

class WorkspaceHost {
 public:
  // Opens the workspace database in `dataDir` (created when missing) and takes the daily copy.
  // Throws std::runtime_error with the failure text when the workspace cannot be opened.
  // `clock` and `dialogs` must outlive the host.
  WorkspaceHost(std::filesystem::path dataDir, const Clock& clock, Dialogs& dialogs);
  ~WorkspaceHost();
  WorkspaceHost(const WorkspaceHost&) = delete;
  WorkspaceHost& operator=(const WorkspaceHost&) = delete;

  // Runs one workspace method under the lock and answers with its envelope. The per-window
  // rules are checked first; host-side methods are refused with "Unsupported action" here
  // (the caller routes them). Safe to call from any thread. `progress`, when set, is told how a
  // large reply grows (see ReplyProgress), on the calling thread and under the lock; never for
  // the kiosk window, whose reply is cut down once written.
  std::string request(std::string_view method, const nlohmann::json& payload,
                      std::string_view label, const ReplyProgress& progress = {});

  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Gives back the text of an earlier reply once it has been sent on and nobody reads it any
  // more; the next large reply is written into its memory. Optional. Safe from any thread.
  void recycleReply(std::string&& text);

  // For tests and tools only: the open workspace, to be used while no request runs.
  service::Workspace& workspaceForTesting() { return *workspace_; }

 private:
  friend struct HostAccess;
  std::filesystem::path dataDir_;
  const Clock& clock_;
  Dialogs& dialogs_;
  std::mutex lock_;
  bool poisoned_ = false;
  std::unique_ptr<service::Workspace> workspace_;
  std::unique_ptr<service::ReplyBuffer> replyBuffer_;
};

}  // namespace nuvelo
