// The update methods of the request channel (checkForUpdates, installUpdate, restartApp) and
// the background check at start-up, on top of the Updater. GUI thread only.
#pragma once

#include <QObject>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "nuvelo/platform.h"

namespace nuvelo::desktop {

class Updater;

class UpdateMethods {
 public:
  using Reply = std::function<void(std::string envelope)>;

  // `restart` ends the process cleanly and starts the application again (restartApp);
  // `installed` runs after an update was installed: on Linux a restart into the new file, on
  // Windows an exit so that the started installer can replace the program.
  // All references must outlive this object.
  UpdateMethods(Updater& updater, const Clock& clock, Dialogs& dialogs,
                std::function<void()> restart, std::function<void()> installed);

  // Runs one update method; `reply` gets its envelope, or is never called when the
  // application restarts.
  void handle(const std::string& method, const nlohmann::json& payload, Reply reply);

  // Checks the stable channel and offers a found release in a Yes/No dialog. Failures go to the
  // standard error stream only.
  void startBackgroundCheck();

 private:
  Updater& updater_;
  const Clock& clock_;
  Dialogs& dialogs_;
  std::function<void()> restart_;
  std::function<void()> installed_;
};

}  // namespace nuvelo::desktop
