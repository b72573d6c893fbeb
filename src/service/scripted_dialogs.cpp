/*
 * Stands in for real dialogs: each call records what it was asked and takes the next JSON value,
 * if there is one, from a single queue. File and confirm dialogs share that queue, so answers must
 * be given in the order the dialogs appear.
 */
#include "nuvelo/scripted_dialogs.h"

namespace nuvelo {

void ScriptedDialogs::setAnswers(const nlohmann::json& answers) {
  std::lock_guard guard(mutex_);
  answers_.clear();
  if (answers.is_array()) answers_.assign(answers.begin(), answers.end());
}

std::vector<ScriptedDialogs::Shown> ScriptedDialogs::shown() const {
  std::lock_guard guard(mutex_);
  return shown_;
}

void ScriptedDialogs::clearShown() {
  std::lock_guard guard(mutex_);
  shown_.clear();
}

std::optional<std::filesystem::path> ScriptedDialogs::nextPath(const char* kind,
                                                               const FileDialogRequest& request) {
  std::lock_guard guard(mutex_);
  // Recorded before the queue is checked, so a dialog without an answer still appears in shown().
  shown_.push_back({kind, request, {}});
  if (answers_.empty()) return std::nullopt;
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  // A non-string answer, such as null, is used up and counts as cancelling.
  if (answer.is_string()) return std::filesystem::path(answer.get<std::string>());
  return std::nullopt;
}

std::optional<std::filesystem::path> ScriptedDialogs::saveFile(const FileDialogRequest& request) {
  return nextPath("save", request);
}

std::optional<std::filesystem::path> ScriptedDialogs::openFile(const FileDialogRequest& request) {
  return nextPath("open", request);
}

bool ScriptedDialogs::confirm(const std::string& title, const std::string& message) {
  std::lock_guard guard(mutex_);
  shown_.push_back({"confirm", {title, {}, {}, {}}, message});
  if (answers_.empty()) return false;
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  // Only JSON true confirms; 1 or "true" is used up and gives false.
  return answer.is_boolean() && answer.get<bool>();
}

}  // namespace nuvelo
