// Native dialogs of the desktop host.
//
// The workspace service calls saveFile/openFile/confirm on the worker thread that holds the
// workspace lock; NativeDialogs shows them on the GUI thread and blocks the worker until the
// user answers, so the lock stays held while the windows keep running. The dialogs have no
// parent window. ScriptedDesktopDialogs answers from a file instead (end-to-end tests).
#pragma once

#include <QString>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "nuvelo/platform.h"
#include "nuvelo/scripted_dialogs.h"

class QPrinter;

namespace nuvelo::desktop {

class DesktopDialogs : public Dialogs {
 public:
  // GUI thread. Lets the user choose where `printer` prints (the system print dialog, with a
  // PDF target); false when cancelled.
  virtual bool choosePrinter(QPrinter& printer) = 0;
  // After this, every dialog answers as if cancelled (No) without showing anything; used while
  // the process shuts down so that waiting workers are released.
  void shutDown() { closing_ = true; }

 protected:
  std::atomic<bool> closing_{false};
};

class NativeDialogs final : public DesktopDialogs {
 public:
  std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
  bool confirm(const std::string& title, const std::string& message) override;
  bool choosePrinter(QPrinter& printer) override;
};

// The environment variable naming the scripted-answer file.
inline constexpr char kDialogAnswersVariable[] = "NUVELO_DIALOG_ANSWERS";

// Dialogs answered from the scripted-answer file, in the answer language of headless mode
// (a path string answers a file dialog, null cancels, true/false answer Yes/No; a dialog
// without an answer left is cancelled). The print dialog takes a path like a save dialog and
// prints to that PDF file. Every dialog is logged to the standard error stream. Thread-safe.
class ScriptedDesktopDialogs final : public DesktopDialogs {
 public:
  explicit ScriptedDesktopDialogs(const nlohmann::json& answers);
  // Reads the file; throws SystemError when it cannot be read or is not a JSON array.
  static std::unique_ptr<ScriptedDesktopDialogs> fromFile(const std::filesystem::path& file);

  std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) override;
  bool confirm(const std::string& title, const std::string& message) override;
  bool choosePrinter(QPrinter& printer) override;

 private:
  ScriptedDialogs answers_;
};

// The dialogs of this process: scripted when NUVELO_DIALOG_ANSWERS names a file, else native.
std::unique_ptr<DesktopDialogs> makeDesktopDialogs();

}  // namespace nuvelo::desktop
