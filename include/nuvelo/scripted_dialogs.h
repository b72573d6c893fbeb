// Dialogs answered from a script instead of a person: headless mode, tests and the end-to-end
// runs of the desktop host. Each answer is a JSON value consumed in order:
//   a string  - the path chosen in a file dialog
//   null      - a cancelled file dialog
//   true/false - Yes/No to a confirmation
// A dialog with no answer left is cancelled (No). Every dialog shown is recorded.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nuvelo/platform.h"

namespace nuvelo {

class ScriptedDialogs final : public Dialogs {
 public:
  struct Shown {
    std::string kind;  // "save", "open" or "confirm"
    FileDialogRequest request;
    std::string message;  // confirmations only
  };

  // Replaces the pending answers (non-array values give none).
  void setAnswers(const nlohmann::json& answers);
  std::vector<Shown> shown() const;
  void clearShown();

  std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
  bool confirm(const std::string& title, const std::string& message) override;

 private:
  std::optional<std::filesystem::path> nextPath(const char* kind, const FileDialogRequest& request);
  mutable std::mutex mutex_;
  std::deque<nlohmann::json> answers_;
  std::vector<Shown> shown_;
};

}  // namespace nuvelo
