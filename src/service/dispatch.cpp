/*
 * Maps method names to the functions that serve them and decides which window may ask for what.
 * One table backs both findMethod and methodSide, so a workspace method added there is known to
 * both. windowRefusal builds on methodSide and answers with a message, or with an empty string
 * when it has no objection.
 */
#include "service/dispatch.h"

#include <algorithm>
#include <array>
#include <utility>

#include "domain/field_checks.h"
#include "domain/text.h"
#include "nuvelo/host.h"
#include "service/methods.h"

namespace nuvelo {

namespace {

struct Entry {
  std::string_view name;
  service::Method method;
};

// The workspace methods. The host-side methods (window, updates) are listed in methodSide.
constexpr auto kMethods = std::to_array<Entry>({
    {"boot", service::methods::boot},
    {"snapshot", service::methods::snapshot},
    {"settings", service::methods::settings},
    {"saveStore", service::methods::saveStore},
    {"requestLeave", service::methods::requestLeave},
    {"reviewLeave", service::methods::reviewLeave},
    {"payroll", service::methods::payroll},
    {"lockPayroll", service::methods::lockPayroll},
    {"export", service::methods::exportReport},
    {"saveEmployee", service::methods::saveEmployee},
    {"archiveEmployee", service::methods::archiveEmployee},
    {"saveShift", service::methods::saveShift},
    {"attendance", service::methods::attendance},
    {"signup", service::methods::signup},
    {"login", service::methods::login},
    {"resumeSession", service::methods::resumeSession},
    {"logout", service::methods::logout},
    {"createUser", service::methods::createUser},
    {"updateUser", service::methods::updateUser},
    {"deleteUser", service::methods::deleteUser},
    {"changeOwnPassword", service::methods::changeOwnPassword},
    {"demo", service::methods::demo},
    {"backup", service::methods::backup},
    {"restore", service::methods::restore},
    {"saveFile", service::methods::saveFile},
    {"pickTextFile", service::methods::pickTextFile},
});

}  // namespace

MethodSide methodSide(std::string_view method) {
  if (method == "window") return MethodSide::Window;
  if (method == "checkForUpdates" || method == "installUpdate" || method == "restartApp") {
    return MethodSide::Update;
  }
  // The table is asked last, so the names tested above keep their side even if a row were added
  // for them.
  return service::findMethod(method) ? MethodSide::Workspace : MethodSide::Unknown;
}

std::string windowRefusal(std::string_view method, const nlohmann::json& payload,
                          std::string_view label) {
  // The label is tested before the method, so an unlisted window is refused whatever it asks for.
  if (label != "main" && label != "kiosk" && label != "splashscreen") {
    return "Untrusted request window";
  }
  if (label == "main") return {};
  if (methodSide(method) == MethodSide::Update) return "Use the main workspace window";
  // From here on the label is "kiosk" or "splashscreen"; their workspace and unknown methods pass
  // without a refusal.
  if (method != "window") return {};
  const auto* action = fields::member(payload, "action");
  // A missing or non-text action is no matter of window rights; readWindowAction's option check
  // deals with the value.
  if (!action || !action->is_string()) return {};
  auto name = text::trim(action->get_ref<const std::string&>());
  if (name == "open_kiosk") return "Use the main workspace window";
  // "main" has already returned, so this refuses the kiosk: "enter_workspace" passes from the
  // splash screen and is refused from the kiosk.
  if ((name == "enter_workspace" || name == "close_splashscreen") && label != "splashscreen") {
    return "Operation not permitted from this window";
  }
  return {};
}

namespace service {

Method findMethod(std::string_view name) {
  for (const auto& entry : kMethods) {
    if (entry.name == name) return entry.method;
  }
  return nullptr;
}

// The three actions windowRefusal compares by text are spelled here too; a name changed in one
// place only would slip past its window rule.
std::string readWindowAction(const nlohmann::json& payload) {
  return fields::option(payload, "action",
                        {"minimize", "maximize", "close", "drag", "show", "enter_workspace",
                         "close_splashscreen", "open_kiosk", "close_kiosk"});
}

}  // namespace service
}  // namespace nuvelo
