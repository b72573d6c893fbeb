// The request path inside the service: per-window rules, the workspace lock, dispatch, the
// kiosk reduction, and the one place where failures become envelope texts.
#include "nuvelo/host.h"

#include "domain/errors.h"
#include "service/db.h"
#include "service/dispatch.h"
#include "service/json_writer.h"
#include "service/reply_buffer.h"
#include "service/request.h"
#include "service/startup.h"
#include "service/workspace.h"

namespace nuvelo {

namespace {

constexpr const char* kUnavailable = "The workspace is unavailable. Reopen the application.";
constexpr const char* kNotCompleted = "The operation could not be completed";
constexpr const char* kDuplicate = "A record with these details already exists";
constexpr const char* kDatabaseFailed = "The local database operation could not be completed";

// What the punch kiosk may not see: pay, audit, users and the remembered token, and the
// workspace store (extended profiles with national ids and bank accounts, photos, module
// records), which no kiosk screen reads.
std::string reduceForKiosk(std::string_view dataJson) {
  auto data = nlohmann::json::parse(dataJson, nullptr, false);
  if (!data.is_object()) return std::string(dataJson);
  for (const char* name : {"sessionToken", "payroll", "audit", "users"}) data.erase(name);
  if (auto store = data.find("store"); store != data.end()) *store = nlohmann::json::object();
  auto employees = data.find("employees");
  if (employees != data.end() && employees->is_array()) {
    for (auto& employee : *employees) {
      if (employee.is_object()) employee.erase("salary");
    }
  }
  return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

constexpr std::string_view kOkPrefix = "{\"ok\":true,\"data\":";

}  // namespace

std::string okEnvelope(std::string_view dataJson) {
  std::string out;
  out.reserve(dataJson.size() + kOkPrefix.size() + 1);
  out.append(kOkPrefix);
  out.append(dataJson);
  out.push_back('}');
  return out;
}

std::string okEnvelope(std::string&& dataJson) {
  // A result written with blank room in front (the snapshot) takes the prefix over the blanks;
  // any other is moved along once, within its reserved capacity when it has some.
  const std::string_view front = std::string_view(dataJson).substr(0, kOkPrefix.size());
  if (front.size() == kOkPrefix.size() && front.find_first_not_of(' ') == front.npos) {
    dataJson.replace(0, kOkPrefix.size(), kOkPrefix);
  } else {
    dataJson.insert(0, kOkPrefix);
  }
  dataJson.push_back('}');
  return std::move(dataJson);
}

std::string errorEnvelope(std::string_view message) {
  std::string out = "{\"ok\":false,\"error\":";
  service::appendJsonString(out, message);
  out.push_back('}');
  return out;
}

WorkspaceHost::WorkspaceHost(std::filesystem::path dataDir, const Clock& clock, Dialogs& dialogs)
    : dataDir_(std::move(dataDir)),
      clock_(clock),
      dialogs_(dialogs),
      replyBuffer_(std::make_unique<service::ReplyBuffer>()) {
  try {
    workspace_ = service::openWorkspace(service::workspaceFileIn(dataDir_), false);
  } catch (const service::db::DatabaseError&) {
    throw std::runtime_error(kDatabaseFailed);
  }
  service::takeDailyCopy(*workspace_, dataDir_, clock_.now());
}

WorkspaceHost::~WorkspaceHost() = default;

void WorkspaceHost::recycleReply(std::string&& text) { replyBuffer_->giveBack(std::move(text)); }

std::string WorkspaceHost::request(std::string_view method, const nlohmann::json& payload,
                                   std::string_view label, const ReplyProgress& progress) {
  if (auto refusal = windowRefusal(method, payload, label); !refusal.empty()) {
    return errorEnvelope(refusal);
  }
  std::unique_lock guard(lock_);
  if (poisoned_) return errorEnvelope(kUnavailable);
  try {
    if (!payload.is_object()) return errorEnvelope("Request payload must be an object");
    auto serve = service::findMethod(method);
    if (!serve) return errorEnvelope("Unsupported action");
    service::Request request{workspace_,
                             payload,
                             label,
                             clock_,
                             dialogs_,
                             dataDir_,
                             kOkPrefix.size(),
                             replyBuffer_.get(),
                             label == "kiosk" || !progress ? nullptr : &progress};
    std::string data = serve(request);
    if (label == "kiosk") {
      // The whole snapshot was written into the reply buffer's memory: lend it back.
      std::string reduced = reduceForKiosk(data);
      replyBuffer_->giveBack(std::move(data));
      data = std::move(reduced);
    }
    return okEnvelope(std::move(data));
  } catch (const ServiceError& error) {
    return errorEnvelope(error.what());
  } catch (const service::db::DatabaseError& error) {
    return errorEnvelope(error.isUniqueViolation() ? kDuplicate : kDatabaseFailed);
  } catch (const SystemError& error) {
    return errorEnvelope(error.what());
  } catch (...) {
    // An unexpected fault may have left the workspace in any state: refuse all later work.
    poisoned_ = true;
    return errorEnvelope(kNotCompleted);
  }
}

namespace service {

void Request::switchWorkspace(bool sample) {
  auto path = sample ? dataDir / kSampleWorkspaceFile : workspaceFileIn(dataDir);
  auto opened = openWorkspace(path, sample);
  slot = std::move(opened);
}

}  // namespace service
}  // namespace nuvelo
