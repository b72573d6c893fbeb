#include "desktop/qt/startup_update_check.h"

#include <QWebEnginePage>
#include <QWebEngineScript>

#include <iostream>
#include <memory>

#include "desktop/qt/update_methods.h"

namespace nuvelo::desktop {

namespace {

// Asks the loaded page for the stored preference, in the application's own script world (out
// of reach of anything the page itself defines), and starts the check unless it is "false".
void askPreference(QWebEnginePage& page, UpdateMethods& updates) {
  const QString read =
      QStringLiteral("window.localStorage.getItem('%1')").arg(QLatin1String(kAutoCheckUpdatesKey));
  page.runJavaScript(read, QWebEngineScript::ApplicationWorld, [&updates](const QVariant& stored) {
    if (stored.toString() == QLatin1String("false")) {
      std::cerr << "Start-up update check is turned off in the settings" << std::endl;
      return;
    }
    updates.startBackgroundCheck();
  });
}

}  // namespace

void startUpdateCheckUnlessTurnedOff(QWebEnginePage& page, UpdateMethods& updates) {
  auto once = std::make_shared<QMetaObject::Connection>();
  *once = QObject::connect(&page, &QWebEnginePage::loadFinished, &page,
                           [&page, &updates, once](bool loaded) {
                             QObject::disconnect(*once);
                             if (loaded)
                               askPreference(page, updates);
                             else
                               updates.startBackgroundCheck();
                           });
}

}  // namespace nuvelo::desktop
