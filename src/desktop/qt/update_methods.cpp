/*
 * Turns update requests and the start-up check into calls on the Updater. Installing starts with a
 * new check in both paths, so the release handed to install comes from the server's current
 * answer, not from an earlier request. Outcomes come back through callbacks that capture this
 * object, often after the starting method has returned. An empty error text means success
 * throughout.
 */
#include "desktop/qt/update_methods.h"

#include <iostream>

#include "desktop/qt/updater/release.h"
#include "desktop/qt/updater/updater.h"
#include "nuvelo/host.h"

namespace nuvelo::desktop {

UpdateMethods::UpdateMethods(Updater& updater, const Clock& clock, Dialogs& dialogs,
                             std::function<void()> restart, std::function<void()> installed)
    : updater_(updater),
      clock_(clock),
      dialogs_(dialogs),
      restart_(std::move(restart)),
      installed_(std::move(installed)) {}

void UpdateMethods::handle(const std::string& method, const nlohmann::json& payload, Reply reply) {
  if (method == "restartApp") return restart_();
  const std::string channel = updateChannel(payload);
  const std::string currentVersion = updater_.config().currentVersion;
  if (method == "checkForUpdates") {
    updater_.check(channel,
                   [this, reply, currentVersion](std::optional<Release> release, QString error) {
                     if (!error.isEmpty()) return reply(errorEnvelope(error.toStdString()));
                     reply(okEnvelope(checkResult(release, currentVersion, clock_.now()).dump()));
                   });
    return;
  }
  if (method == "installUpdate") {
    updater_.check(channel, [this, reply](std::optional<Release> release, QString error) {
      if (!error.isEmpty()) return reply(errorEnvelope(error.toStdString()));
      // Having nothing newer is a normal answer, so it goes out in an ok envelope.
      if (!release) return reply(okEnvelope(std::string_view(R"({"installed":false})")));
      // install reads the release's fields before it returns, so the release may end with this
      // callback.
      updater_.install(*release, [this, reply](QString installError) {
        if (!installError.isEmpty()) return reply(errorEnvelope(installError.toStdString()));
        installed_();
      });
    });
    return;
  }
  reply(errorEnvelope("Unsupported action"));
}

void UpdateMethods::startBackgroundCheck() {
  auto report = [](const QString& error) {
    std::cerr << "HR update check could not complete: " << error.toStdString() << std::endl;
  };
  updater_.check("stable", [this, report](std::optional<Release> release, QString error) {
    if (!error.isEmpty()) return report(error);
    if (!release) return;
    bool accepted = false;
    // An exception from the dialog is caught here because Qt does not support exceptions leaving a
    // signal handler; it is reported like a failed check.
    try {
      accepted =
          dialogs_.confirm("Nuvelo HR update", "Install version " + release->version +
                                                   " now? Save your work before continuing.");
    } catch (const std::exception& e) {
      return report(QString::fromUtf8(e.what()));
    }
    if (!accepted) return;
    updater_.install(*release, [this, report](QString installError) {
      if (!installError.isEmpty()) return report(installError);
      installed_();
    });
  });
}

}  // namespace nuvelo::desktop
