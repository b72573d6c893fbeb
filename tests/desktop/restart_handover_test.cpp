#include "desktop/qt/restart_handover.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace nuvelo::desktop {
namespace {

using namespace std::chrono_literals;

// A child that sleeps for `lifetime` and exits; the caller reaps it.
pid_t childLiving(std::chrono::milliseconds lifetime) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::this_thread::sleep_for(lifetime);
    ::_exit(0);
  }
  return pid;
}

// Whether `pid` has ended by now (it is reaped here if so).
bool endedNow(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == pid; }

TEST(RestartHandover, WaitsForTheProcessToEndAndNoLongerThanTheLimit) {
  struct Case {
    const char* what;
    std::chrono::milliseconds lifetime;
    std::chrono::milliseconds limit;
    bool ended;
  };
  const Case cases[] = {
      {"ends within the limit", 300ms, 10s, true},
      {"outlives the limit", 10s, 200ms, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pid_t pid = childLiving(c.lifetime);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitForProcessEnd(pid, c.limit), c.ended);
    // Not reaped by its parent yet, the child still counted as ended once it had exited.
    EXPECT_EQ(endedNow(pid), c.ended);
    if (!c.ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
}

TEST(RestartHandover, AProcessThatIsGoneIsNotWaitedFor) {
  const pid_t pid = childLiving(0ms);
  ASSERT_GT(pid, 0);
  ::waitpid(pid, nullptr, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(waitForProcessEnd(pid, 10s));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(RestartHandover, TheStartedProgramIsToldThisProcessAndWaitsForIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString told = dir.filePath(QStringLiteral("told"));
  ASSERT_TRUE(startAfterThisProcess(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"),
       QStringLiteral("printf %s \"$%1\" > \"$0.part\" && mv \"$0.part\" \"$0\"")
           .arg(kRestartedFromVariable),
       told}));
  for (int i = 0; i < 1000 && !QFile::exists(told); ++i) std::this_thread::sleep_for(10ms);
  QFile file(told);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toLongLong(), QCoreApplication::applicationPid());

  // The started side: waits for the one named, then forgets it.
  const pid_t previous = childLiving(300ms);
  ASSERT_GT(previous, 0);
  ::setenv(kRestartedFromVariable, std::to_string(previous).c_str(), 1);
  EXPECT_TRUE(awaitPreviousProcess(10s));
  EXPECT_TRUE(endedNow(previous));
  EXPECT_EQ(std::getenv(kRestartedFromVariable), nullptr);
  EXPECT_TRUE(awaitPreviousProcess(10s));  // nothing named: at once
}

}  // namespace
}  // namespace nuvelo::desktop
