/*
 * Answers workspace requests over two text streams, one line at a time on the calling thread. Each
 * line is parsed and checked, then routed by its method's side: window and update methods are
 * answered here, the rest go to the host with that line's scripted dialog answers. A bad line
 * yields an error envelope and the loop goes on, whereas a failed start-up returns 1 before any
 * line is read.
 */
#include "desktop/headless.h"

#include <iostream>
#include <string>

#include "domain/errors.h"
#include "domain/json_text.h"
#include "nuvelo/host.h"
#include "nuvelo/scripted_dialogs.h"
#include "service/dispatch.h"

namespace nuvelo::desktop {

namespace {

// One input line to one envelope.
std::string answer(WorkspaceHost& host, ScriptedDialogs& dialogs, const std::string& line) {
  nlohmann::json request;
  try {
    // The strict reader bounds nesting, so a hostile line cannot exhaust the stack.
    request = json_text::parse(line);
  } catch (const ServiceError& error) {
    return errorEnvelope(std::string("Invalid request line: ") + error.what());
  }
  if (!request.is_object()) return errorEnvelope("Invalid request line: expected one JSON object");
  // The defaults are json values so that a field of the wrong type comes back unchanged for the
  // checks below; a typed default would make value() throw. A missing window means "main", a
  // missing method becomes null and is refused.
  auto window = request.value("window", nlohmann::json("main"));
  auto method = request.value("method", nlohmann::json());
  if (!window.is_string()) return errorEnvelope("Invalid request line: window must be a string");
  if (!method.is_string()) return errorEnvelope("Invalid request line: method must be a string");
  auto payload = request.value("payload", nlohmann::json());
  const auto& label = window.get_ref<const std::string&>();
  const auto& name = method.get_ref<const std::string&>();

  switch (methodSide(name)) {
    case MethodSide::Window: {
      if (auto refusal = windowRefusal(name, payload, label); !refusal.empty()) {
        return errorEnvelope(refusal);
      }
      try {
        // Called only for its validation: a malformed payload gets its specific error rather than
        // the general refusal below.
        service::readWindowAction(payload);
      } catch (const ServiceError& error) {
        return errorEnvelope(error.what());
      }
      return errorEnvelope("Windows are not available in headless mode");
    }
    case MethodSide::Update:
      if (auto refusal = windowRefusal(name, payload, label); !refusal.empty()) {
        return errorEnvelope(refusal);
      }
      return errorEnvelope("Updates are not available in headless mode");
    default:
      // Answers left over from the previous line are replaced, even by an empty list, so they
      // cannot reach this request's dialogs.
      dialogs.setAnswers(request.value("dialogs", nlohmann::json::array()));
      return host.request(name, payload, label);
  }
}

}  // namespace

int runHeadless(const std::filesystem::path& dataDir, std::istream& in, std::ostream& out,
                std::ostream& err) {
  SystemClock clock;
  ScriptedDialogs dialogs;
  // Declared after the clock and dialogs, so it is destroyed before them; the host keeps
  // references to both.
  std::unique_ptr<WorkspaceHost> host;
  try {
    std::filesystem::create_directories(dataDir);
    host = std::make_unique<WorkspaceHost>(dataDir, clock, dialogs);
  } catch (const std::exception& error) {
    err << "Failed to setup app: " << error.what() << std::endl;
    return 1;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string envelope = answer(*host, dialogs, line);
    // Flushed per envelope, because a caller may wait for this answer before it sends the next
    // line.
    out << envelope << '\n' << std::flush;
    host->recycleReply(std::move(envelope));
  }
  return 0;
}

}  // namespace nuvelo::desktop
