// What a method sees of one request: the open workspace, the payload, the caller and the host's
// clock and dialogs. Methods are plain functions `std::string method(Request&)` returning the
// JSON text of their result; they report failures by throwing (see host.cpp for the mapping).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "nuvelo/host.h"
#include "nuvelo/platform.h"
#include "service/reply_buffer.h"
#include "service/workspace.h"

namespace nuvelo::service {

using Json = nlohmann::json;

struct Request {
  std::unique_ptr<Workspace>& slot;  // the host's open workspace; replaced by switchWorkspace
  const Json& payload;               // always a JSON object for workspace methods
  std::string_view label;            // the calling window
  const Clock& clock;
  Dialogs& dialogs;
  const std::filesystem::path& dataDir;
  // Blanks a large result may begin with (leading blanks are valid JSON): the host writes its
  // envelope prefix over them instead of moving the whole text to make room.
  std::size_t replyRoom = 0;
  // Memory of earlier replies for a large result to be written into; may be null.
  ReplyBuffer* replyBuffer = nullptr;
  // Told how a large result grows (see ReplyProgress in nuvelo/host.h); may be null.
  const ReplyProgress* progress = nullptr;

  Workspace& ws() const { return *slot; }
  db::Connection& db() const { return slot->db; }
  TimePoint now() const { return clock.now(); }

  // Opens the sample workspace (`sample` true) or the workspace database of the data directory
  // and only then puts it in place of the open one, whose connection closes. When the open
  // fails the old workspace stays and the failure is thrown.
  void switchWorkspace(bool sample);
};

using Method = std::string (*)(Request&);

}  // namespace nuvelo::service
