// What the workspace service asks of the program that hosts it: the time, and native dialogs.
//
// The desktop host passes Qt implementations; tests and headless mode pass scripted ones.
// Both interfaces are called on the worker thread that holds the workspace lock.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nuvelo {

using TimePoint = std::chrono::system_clock::time_point;

// A failure of the operating system or the window system (a file that cannot be written, a
// dialog that cannot be shown). Its text is the user's message; it does not poison the lock.
class SystemError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// One save or open dialog: a title, a proposed file name (save only) and one named filter.
struct FileDialogRequest {
  std::string title;
  std::string proposedName;
  std::string filterName;
  std::vector<std::string> extensions;  // without the leading dot
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Each returns the chosen path, or nullopt when the user cancelled. A failure of the
  // window system is thrown as SystemError; its text reaches the user as it is.
  virtual std::optional<std::filesystem::path> saveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::filesystem::path> openFile(const FileDialogRequest& request) = 0;
  // A Yes/No question at warning level; true means Yes.
  virtual bool confirm(const std::string& title, const std::string& message) = 0;
};

}  // namespace nuvelo
