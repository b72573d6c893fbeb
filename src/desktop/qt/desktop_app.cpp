// Start-up and shut-down of the desktop host.
//
// Order matters: the browser arguments and the app scheme must be in place before the
// QApplication (and with it the web engine) exists; the workspace opens before any window, so
// no page can send a request first; at exit, workers are drained while events still run (a
// worker may be waiting for a dialog on the GUI thread), then windows and pages go before the
// web profile, then the workspace; a restart starts the new process last, and the new process
// waits for this one to end before it opens either.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QWebEngineView>

#include <sodium.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "desktop/desktop_app.h"
#include "desktop/qt/app_scheme.h"
#include "desktop/qt/app_window.h"
#include "desktop/qt/browser_args.h"
#include "desktop/qt/desktop_dialogs.h"
#include "desktop/qt/host_services.h"
#include "desktop/qt/one_time_store.h"
#include "desktop/qt/print_service.h"
#include "desktop/qt/quit_on_signal.h"
#include "desktop/qt/request_router.h"
#include "desktop/qt/restart_handover.h"
#include "desktop/qt/scene_backend.h"
#include "desktop/qt/startup_update_check.h"
#include "desktop/qt/update_methods.h"
#include "desktop/qt/updater/updater.h"
#include "desktop/qt/web_profile.h"
#include "desktop/qt/window_manager.h"
#include "nuvelo/host.h"

// The embedded client bundle; Q_INIT_RESOURCE must be used outside any namespace.
static void initUiResource() { Q_INIT_RESOURCE(nuvelo_ui); }

namespace nuvelo::desktop {

namespace {

constexpr char kStartFailure[] = "Unable to start Nuvelo Human Resource";
// How long a restarted program waits for the one it replaces to end.
constexpr std::chrono::seconds kHandoverLimit{20};
bool starting = true;
QtMessageHandler defaultMessages = nullptr;

// Qt reports a failure to start (no display, no platform plugin) as a fatal message.
void messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && starting)
    std::cerr << kStartFailure << ": " << text.toStdString() << std::endl;
  if (defaultMessages) defaultMessages(type, context, text);
}

std::filesystem::path installedApplication() {
  // An AppImage runs from a mount; the file to replace is the image itself.
  if (const char* image = std::getenv("APPIMAGE"); image && *image) return image;
  return QCoreApplication::applicationFilePath().toStdU16String();
}

// "--web-root DIR" serves a folder instead of the embedded bundle (development and tests).
QString webRoot(const QStringList& args) {
  for (qsizetype i = 1; i < args.size(); ++i) {
    QString dir;
    if (args[i] == QLatin1String("--web-root") && i + 1 < args.size())
      dir = args[i + 1];
    else if (args[i].startsWith(QLatin1String("--web-root=")))
      dir = args[i].mid(11);
    else
      continue;
    if (!QFileInfo(dir).isDir())
      throw SystemError("The web root " + dir.toStdString() + " is not a folder");
    return QFileInfo(dir).canonicalFilePath();
  }
  return QStringLiteral(":/ui");
}

const std::filesystem::path& createdDataDir(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    throw SystemError("Cannot create the data directory " + dataDir.string() + ": " + ec.message());
  return dataDir;
}

class DesktopApp {
 public:
  DesktopApp(const std::filesystem::path& dataDir, const QString& root,
             const std::filesystem::path& installPath)
      : dialogs_(makeDesktopDialogs()),
        host_(createdDataDir(dataDir), clock_, *dialogs_),
        profile_(dataDir / "webview", root, replies_, printDocuments_),
        updater_(UpdaterConfig{NUVELO_UPDATE_BASE_URL, NUVELO_UPDATE_PUBLIC_KEY,
                               std::string(kProductVersion), std::string(platformTarget()),
                               std::string(platformArch()), installPath}),
        updates_(
            updater_, clock_, *dialogs_, [this] { restart(); }, [this] { afterInstall(); }),
        router_(host_, updates_, pool_),
        printer_(*profile_.profile(), printDocuments_, *dialogs_, dataDir),
        services_{profile_, router_, printer_, replies_},
        windows_(services_) {
    pool_.setMaxThreadCount(4);
    router_.setWindows(&windows_);
    windows_.createStartupWindows();
    if (AppWindow* main = windows_.find(QStringLiteral("main")))
      startUpdateCheckUnlessTurnedOff(*main->view()->page(), updates_);
    else
      updates_.startBackgroundCheck();
  }

  ~DesktopApp() {
    dialogs_->shutDown();
    while (!pool_.waitForDone(20)) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    router_.setWindows(nullptr);
    windows_.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  bool restartRequested() const { return restart_; }

 private:
  void restart() {
    restart_ = true;
    QCoreApplication::quit();
  }

  void afterInstall() {
#ifdef _WIN32
    QCoreApplication::quit();  // the installer replaces the program and starts the new one
#else
    restart();
#endif
  }

  SystemClock clock_;
  std::unique_ptr<DesktopDialogs> dialogs_;
  WorkspaceHost host_;
  OneTimeStore replies_;
  OneTimeStore printDocuments_;
  WebProfile profile_;
  QThreadPool pool_;
  Updater updater_;
  UpdateMethods updates_;
  RequestRouter router_;
  PrintService printer_;
  HostServices services_;
  WindowManager windows_;
  bool restart_ = false;
};

}  // namespace

namespace {

struct Relaunch {
  std::filesystem::path program;
  QStringList arguments;
};

// Runs the windows until the application quits; sets `relaunch` when it asked for a restart.
int runApplication(int argc, char** argv, const std::filesystem::path& dataDir,
                   std::optional<Relaunch>& relaunch) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(
      QString::fromLatin1(nuvelo::kProductName.data(), nuvelo::kProductName.size()));
  QApplication::setApplicationVersion(
      QString::fromLatin1(nuvelo::kProductVersion.data(), nuvelo::kProductVersion.size()));
  initUiResource();
  chooseSceneBackend();
  if (sodium_init() < 0) {
    std::cerr << kStartFailure << ": the crypto library could not start" << std::endl;
    return 1;
  }
  const std::filesystem::path installPath = installedApplication();

  std::unique_ptr<DesktopApp> desktop;
  try {
    desktop =
        std::make_unique<DesktopApp>(dataDir, webRoot(QApplication::arguments()), installPath);
  } catch (const std::exception& e) {
    std::cerr << "Failed to setup app: " << e.what() << std::endl;
    return 1;
  }
  starting = false;
  quitOnTerminationSignals();

  int status = 0;
  try {
    status = QApplication::exec();
  } catch (const std::exception& e) {
    std::cerr << kStartFailure << ": " << e.what() << std::endl;
    status = 1;
  }
  if (desktop->restartRequested())
    relaunch = Relaunch{installPath, QApplication::arguments().mid(1)};
  desktop.reset();
  return status;
}

}  // namespace

int runDesktop(int argc, char** argv, const std::filesystem::path& dataDir) {
  awaitPreviousProcess(kHandoverLimit);
  try {
    applyBrowserArguments();
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    std::abort();
  }
  registerAppScheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  defaultMessages = qInstallMessageHandler(messages);

  std::optional<Relaunch> relaunch;
  const int status = runApplication(argc, argv, dataDir, relaunch);
  // The new process starts once this one's windows are gone and waits for it to end before
  // opening anything (restart_handover.h).
  if (relaunch && !startAfterThisProcess(QString::fromStdU16String(relaunch->program.u16string()),
                                         relaunch->arguments))
    std::cerr << "The application could not be restarted" << std::endl;
  return status;
}

}  // namespace nuvelo::desktop
