// The updater against a loopback HTTP server, with keys and signatures made by minisign.
#include "desktop/qt/updater/updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/qt/update_methods.h"
#include "desktop/qt/updater/minisign.h"
#include "loopback_server.h"
#include "nuvelo/scripted_dialogs.h"

namespace nuvelo::desktop {
namespace {

using ::testing::HasSubstr;
using testing::LoopbackServer;

// The stable-channel path that the platform, architecture and version in config() resolve to;
// change them together.
constexpr char kEndpointPath[] = "/api/software/updates/hr/stable/linux/x86_64/1.0.0";

// Runs the event loop until done() holds or 15 seconds pass, and returns what done() says at the
// end. The updater and the test server share this thread, so a blocking wait would keep the server
// from answering.
template <class Pred>
bool waitUntil(Pred done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 15000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A file that cannot be opened reads as empty, so a comparison with expected contents fails
// instead of the helper.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void. On failure it leaves this helper, not the
// calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Runs the real minisign program, so keys and signatures come from a tool other than the code
// under test. A failed run reports the tool's own error text.
void minisign(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(MINISIGN_EXECUTABLE), args);
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Keeps the time constant so that the checkedAt text in the expected replies can be written out
// literally.
class FixedClock final : public Clock {
 public:
  TimePoint now() const override {
    return TimePoint(std::chrono::seconds(1772957730));  // 2026-03-08T08:15:30Z
  }
};

// Gives each test its own folder with two key pairs, an installed application and a newer package.
// A test usually signs the package, offers it on a LoopbackServer, then runs check() and passes
// the release to install().
class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // -W makes keys without a password, so minisign does not stop to ask for one. The updater is
    // configured with the "release" key; "other" serves for a signature by the wrong key.
    for (const char* name : {"release", "other"})
      minisign({"-G", "-W", "-p", path(name) + ".pub", "-s", path(name) + ".key"});
    // The application has a folder of its own, apart from the keys and the package, so that
    // installFolder() lists just what an update leaves beside it.
    install_ = path("installed/nuvelo-hr");
    ASSERT_TRUE(QDir().mkpath(path("installed")));
    writeFile(install_, "the installed application, version 1.0.0");
    // A file made by writeFile is not executable by itself. The installed file has to be
    // executable after an update too, which the install test checks.
    QFile::setPermissions(install_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the E of ELF is one.
    package_ = QByteArray(
                   "\x7f"
                   "ELF the new application, version 1.1.0 ") +
               QByteArray(300000, 'x');
    writeFile(path("package"), package_);
  }

  QString path(const QString& name) const { return dir_.filePath(name); }

  // The public key is handed over as Base64 of the whole .pub file, comment line included. The
  // base address is a parameter so that a test can point an updater at its own server or at a bad
  // address.
  UpdaterConfig config(const QString& base) const {
    return {base.toStdString(),
            readFile(path("release.pub")).toBase64().toStdString(),
            "1.0.0",
            "linux",
            "x86_64",
            install_.toStdString()};
  }

  // The package's signature file text, signed by `key` ("release" or "other").
  QByteArray sign(const QString& key, const QStringList& extra = {}) {
    // Without this, a failed signing run would leave the previous signature in place and the test
    // would go on with the wrong one.
    QFile::remove(path("package.minisig"));
    // -t sets the trusted comment, which one test case later alters. The extra arguments let a
    // caller ask for the legacy format with -l.
    minisign(QStringList{"-S", "-s", path(key) + ".key", "-m", path("package"), "-t",
                         "nuvelo-hr 1.1.0"} +
             extra);
    return readFile(path("package.minisig"));
  }

  // Publishes a release description on the stable path, replacing any earlier one. It names the
  // download address but does not serve the package; the test must route that itself.
  void offer(LoopbackServer& server, const QByteArray& signature,
             const QString& version = "1.1.0") {
    const QJsonObject platform{{"url", server.url("/download/nuvelo-hr")},
                               {"signature", QString::fromLatin1(signature)}};
    const QJsonObject release{{"version", version},
                              {"notes", "Faster payroll"},
                              {"pub_date", "2026-03-01T00:00:00Z"},
                              {"platforms", QJsonObject{{"linux-x86_64", platform}}}};
    server.route(kEndpointPath, {200, QJsonDocument(release).toJson(), {}});
  }

  // Turns the callback of Updater::check into a return value: the release, if there is one, and
  // the error text. An empty release with an empty error means that there is nothing to install.
  std::pair<std::optional<Release>, QString> check(Updater& updater,
                                                   const std::string& channel = "stable") {
    bool finished = false;
    std::pair<std::optional<Release>, QString> out;
    updater.check(channel, [&](std::optional<Release> r, QString e) {
      out = {std::move(r), std::move(e)};
      finished = true;
    });
    EXPECT_TRUE(waitUntil([&] { return finished; }));
    return out;
  }

  // Waits in the same way as check(); an empty result means the package was installed.
  QString install(Updater& updater, const Release& release) {
    bool finished = false;
    QString error;
    updater.install(release, [&](QString e) {
      error = std::move(e);
      finished = true;
    });
    EXPECT_TRUE(waitUntil([&] { return finished; }));
    return error;
  }

  // Hidden files are listed too, so a leftover staged file whose name starts with a dot would be
  // noticed.
  QStringList installFolder() const {
    return QDir(path("installed")).entryList(QDir::Files | QDir::Hidden);
  }

  // Removes the folder and everything in it when the fixture is destroyed.
  QTemporaryDir dir_;
  QString install_;
  QByteArray package_;
};

TEST_F(UpdaterTest, InstallsOnlyAVerifiedPackage) {
  // Each call of sign() overwrites the same signature file, so the three texts are kept in memory.
  const QByteArray good = sign("release");
  const QByteArray byOtherKey = sign("other");
  const QByteArray legacy = sign("release", {"-l"});
  QByteArray tamperedComment = good;
  // The package's own signature stays valid here. Minisign covers the trusted comment with a
  // second signature, and that one no longer fits.
  tamperedComment.replace("trusted comment: nuvelo-hr 1.1.0", "trusted comment: nuvelo-hr 9.9.9");
  QByteArray flipped = package_;
  // Turns one x of the padding into y (0x78 to 0x79), so the size stays the same and just the
  // signature can reveal the change.
  flipped[1000] = char(flipped[1000] ^ 0x01);

  struct Case {
    const char* name;
    QByteArray served;
    QByteArray signature;
    const char* error;  // nullptr: installs
  };
  // Each failing case spoils one thing and expects its own message, which shows that the intended
  // check refused it. The last two cases show that the signature may come as Base64 or as plain
  // text.
  const Case cases[] = {
      {"missing signature", package_, "", "The update has no signature"},
      {"flipped byte", flipped, good.toBase64(),
       "The update signature does not match the downloaded file"},
      {"wrong key id", package_, byOtherKey.toBase64(),
       "The update was signed with a key other than the update key"},
      {"tampered trusted comment", package_, tamperedComment.toBase64(),
       "The update signature's trusted comment has been altered"},
      {"legacy signature", package_, legacy.toBase64(),
       "The update signature uses an unsupported algorithm"},
      {"garbage signature", package_, "bm90IGEgc2lnbmF0dXJl",
       "The update signature is not a valid minisign signature"},
      {"valid, as Base64", package_, good.toBase64(), nullptr},
      {"valid, as text", package_, good, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have replaced the file, so each one starts from the old application
    // again.
    writeFile(install_, "the installed application, version 1.0.0");
    LoopbackServer server;
    server.route("/download/nuvelo-hr", {200, c.served, {}});
    offer(server, c.signature);
    Updater updater(config(server.base()));
    const auto [release, checkError] = check(updater);
    // The check succeeds even when the signature is missing or bad; the refusal comes from
    // install().
    ASSERT_TRUE(checkError.isEmpty()) << checkError.toStdString();
    ASSERT_TRUE(release);
    const QString error = install(updater, *release);
    if (c.error) {
      EXPECT_EQ(error.toStdString(), c.error);
      EXPECT_EQ(readFile(install_), "the installed application, version 1.0.0");
    } else {
      EXPECT_EQ(error.toStdString(), "");
      EXPECT_EQ(readFile(install_), package_);
      EXPECT_TRUE(QFileInfo(install_).isExecutable());
    }
    EXPECT_EQ(installFolder(), QStringList{"nuvelo-hr"}) << "no staged file is left behind";
  }
}

TEST_F(UpdaterTest, ChecksAnswerWhatTheServerOffers) {
  LoopbackServer server;
  Updater updater(config(server.base()));

  // Nothing to offer: 204, or a release that is not newer.
  server.route(kEndpointPath, {204, {}, {}});
  auto [none, noneError] = check(updater);
  EXPECT_FALSE(none);
  EXPECT_TRUE(noneError.isEmpty());
  // The same version, a lower one, and a pre-release of the installed version, which ranks below
  // it. The signature "sig" is not a real one, but a check does not look at it.
  for (const char* version : {"1.0.0", "0.9.9", "1.0.0-beta.1"}) {
    offer(server, "sig", version);
    auto [same, sameError] = check(updater);
    EXPECT_FALSE(same) << version;
    EXPECT_TRUE(sameError.isEmpty()) << version;
  }

  offer(server, "sig", "1.1.0");
  auto [release, error] = check(updater);
  ASSERT_TRUE(release);
  EXPECT_EQ(release->version, "1.1.0");
  EXPECT_EQ(release->notes, "Faster payroll");
  EXPECT_EQ(release->url, server.url("/download/nuvelo-hr").toStdString());

  // The channel and the three placeholders end up in the address asked for.
  check(updater, "beta");
  // No beta route exists, so that check gets a 404. Its result is ignored, as just the requested
  // path matters here.
  EXPECT_EQ(server.requested().last(), "/api/software/updates/hr/beta/linux/x86_64/1.0.0");
}

TEST_F(UpdaterTest, ReportsServerAndAddressFailures) {
  LoopbackServer server;
  // The prefix goes into the updater's base address, so one server can give a different answer for
  // each case.
  server.route("/redirect-away" + QString(kEndpointPath),
               {302, {}, "http://updates.example.com/elsewhere"});
  server.route("/broken" + QString(kEndpointPath), {200, "{not json", {}});
  server.route(
      "/other-platform" + QString(kEndpointPath),
      {200, R"({"version":"2.0.0","platforms":{"windows-x86_64":{"url":"https://x"}}})", {}});

  struct Case {
    QString base;
    std::string error;
  };
  // The first case has no route and gets the server's 404. The second shows that a redirect target
  // must pass the address rule too, not just the first address. The 2.0.0 release is newer than
  // 1.0.0, so the missing platform is what stops it.
  const Case cases[] = {
      {server.base() + "/missing", "Download request failed with status: 404"},
      {server.base() + "/redirect-away", "Update addresses must use HTTPS"},
      {server.base() + "/broken", "The update server's release description could not be read"},
      {server.base() + "/other-platform", "The release has no package for linux-x86_64"},
      {"http://updates.example.com", "Update addresses must use HTTPS"},
      {"ftp://127.0.0.1", "Update addresses must use HTTPS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base.toStdString());
    Updater updater(config(c.base));
    auto [release, error] = check(updater);
    EXPECT_FALSE(release);
    EXPECT_EQ(error.toStdString(), c.error);
  }

  // Nobody listening: the network layer's own message.
  QTcpServer closed;
  // Listening briefly and closing again yields a port number on which nothing answers, so the
  // connection is refused.
  closed.listen(QHostAddress::LocalHost, 0);
  const quint16 port = closed.serverPort();
  closed.close();
  Updater unreachable(config(QStringLiteral("http://127.0.0.1:%1").arg(port)));
  auto [release, error] = check(unreachable);
  EXPECT_FALSE(release);
  EXPECT_THAT(error.toStdString(), HasSubstr("refused"));
}

TEST_F(UpdaterTest, DownloadFailuresReplaceNothing) {
  const QByteArray good = sign("release").toBase64();
  LoopbackServer server;
  offer(server, good);
  // The description is fine but the download fails, and the body of the error response must not
  // end up as the application.
  server.route("/download/nuvelo-hr", {500, "oops", {}});
  Updater updater(config(server.base()));
  auto [release, checkError] = check(updater);
  ASSERT_TRUE(release);
  EXPECT_EQ(install(updater, *release).toStdString(), "Download request failed with status: 500");

  // The address is checked again at install time, so a release that passed the check cannot send
  // the download to plain HTTP.
  Release plainHttp = *release;
  plainHttp.url = "http://downloads.example.com/nuvelo-hr";
  EXPECT_EQ(install(updater, plainHttp).toStdString(), "Update addresses must use HTTPS");
  EXPECT_EQ(readFile(install_), "the installed application, version 1.0.0");
  EXPECT_EQ(installFolder(), QStringList{"nuvelo-hr"});
}

TEST_F(UpdaterTest, UpdateMethodsAnswerTheRequestChannel) {
  LoopbackServer server;
  server.route("/download/nuvelo-hr", {200, package_, {}});
  Updater updater(config(server.base()));
  FixedClock clock;
  ScriptedDialogs dialogs;
  int restarts = 0, installs = 0;
  UpdateMethods methods(
      updater, clock, dialogs, [&] { ++restarts; }, [&] { ++installs; });
  // Sends one request and waits for its reply or for a restart or install callback; without a
  // reply it returns null JSON. The counters are not reset, so after the first install the wait
  // ends at once. Requests that need a reply over the network must therefore come earlier.
  auto call = [&](const std::string& method, const nlohmann::json& payload) {
    std::optional<std::string> envelope;
    methods.handle(method, payload, [&](std::string e) { envelope = std::move(e); });
    waitUntil([&] { return envelope.has_value() || restarts + installs > 0; });
    return envelope ? nlohmann::json::parse(*envelope) : nlohmann::json();
  };

  server.route(kEndpointPath, {204, {}, {}});
  EXPECT_EQ(call("checkForUpdates", nlohmann::json::object()),
            nlohmann::json::parse(R"({"ok":true,"data":{"available":false,
              "checkedAt":"2026-03-08T08:15:30+00:00","currentVersion":"1.0.0"}})"));
  // An unknown channel falls back to stable, whose 204 means there is nothing to install. That is
  // a successful reply, not an error.
  EXPECT_EQ(call("installUpdate", {{"channel", "nightly"}}),
            nlohmann::json::parse(R"({"ok":true,"data":{"installed":false}})"));

  offer(server, sign("release").toBase64());
  EXPECT_EQ(call("checkForUpdates", nullptr),
            nlohmann::json::parse(R"({"ok":true,"data":{"available":true,"version":"1.1.0",
              "notes":"Faster payroll","checkedAt":"2026-03-08T08:15:30+00:00",
              "currentVersion":"1.0.0"}})"));
  // A successful install sends no reply, hence the null JSON; the installs callback reports it
  // instead.
  EXPECT_EQ(call("installUpdate", nlohmann::json::object()), nlohmann::json());
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(readFile(install_), package_);

  call("restartApp", nlohmann::json::object());
  EXPECT_EQ(restarts, 1);
}

TEST_F(UpdaterTest, BackgroundCheckAsksBeforeInstalling) {
  const QByteArray signature = sign("release").toBase64();
  struct Case {
    const char* name;
    bool offerRelease;
    nlohmann::json answers;
    bool installed;
  };
  // The last case has a yes ready although nothing is offered, so a question asked by mistake
  // would be answered and noticed.
  const Case cases[] = {
      {"declined", true, {false}, false},
      {"accepted", true, {true}, true},
      {"nothing offered", false, {true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(install_, "the installed application, version 1.0.0");
    LoopbackServer server;
    server.route("/download/nuvelo-hr", {200, package_, {}});
    if (c.offerRelease)
      offer(server, signature);
    else
      server.route(kEndpointPath, {204, {}, {}});
    Updater updater(config(server.base()));
    FixedClock clock;
    ScriptedDialogs dialogs;
    dialogs.setAnswers(c.answers);
    int installs = 0;
    UpdateMethods methods(
        updater, clock, dialogs, [] {}, [&] { ++installs; });
    methods.startBackgroundCheck();
    // The question comes after the check's reply is read: wait for it too, not only the server.
    const std::size_t questions = c.offerRelease ? 1 : 0;
    // The accepted case makes two requests, the check and the download; the others stop after the
    // check.
    waitUntil([&] {
      return server.requested().size() == (c.installed ? 2 : 1) && installs == c.installed &&
             dialogs.shown().size() == questions;
    });
    // Runs events that are still queued, so that a surplus question or install shows up before the
    // assertions.
    QCoreApplication::processEvents();
    const auto shown = dialogs.shown();
    if (c.offerRelease) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].request.title, "Nuvelo HR update");
      EXPECT_EQ(shown[0].message, "Install version 1.1.0 now? Save your work before continuing.");
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(installs, c.installed ? 1 : 0);
    EXPECT_EQ(readFile(install_) == package_, c.installed);
  }

  // A failing check only writes to the error stream.
  Updater offline(config(QStringLiteral("http://updates.example.com")));
  FixedClock clock;
  ScriptedDialogs dialogs;
  UpdateMethods methods(
      offline, clock, dialogs, [] {}, [] {});
  ::testing::internal::CaptureStderr();
  // The output is read without running the event loop, so the refusal of a plain HTTP address has
  // to be written before this call returns.
  methods.startBackgroundCheck();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "HR update check could not complete: Update addresses must use HTTPS\n");
}

}  // namespace
}  // namespace nuvelo::desktop
