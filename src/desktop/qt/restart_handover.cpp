/*
 * Lets a restarted program wait until its predecessor has ended. The old process passes its pid to
 * the new one in an environment variable; the new one reads it, removes it and waits up to a
 * limit. The wait uses a process handle on Windows and a process descriptor where the system
 * offers one, with polling as the fallback elsewhere.
 */
#include "desktop/qt/restart_handover.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <iostream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <string>
#endif

namespace nuvelo::desktop {

namespace {

using Clock = std::chrono::steady_clock;

#ifdef _WIN32

bool waitForEnd(std::int64_t pid, std::chrono::milliseconds limit) {
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!process) return true;  // gone already
  const DWORD waited = ::WaitForSingleObject(process, static_cast<DWORD>(limit.count()));
  ::CloseHandle(process);
  return waited != WAIT_TIMEOUT;
}

#else

// An ended process waiting for its parent to reap it still answers kill(pid, 0).
bool endedByProc(std::int64_t pid) {
  // Signal 0 sends nothing and only checks the pid. Errors other than ESRCH, such as missing
  // permission, mean the process still exists.
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');  // the state follows the name, which may hold anything
  // In "12 (a) b) Z 1" the last parenthesis is the one after b, and the state Z, a zombie, stands
  // two characters further on.
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

bool pollForEnd(std::int64_t pid, Clock::time_point deadline) {
  for (;;) {
    if (endedByProc(pid)) return true;
    // Checked after looking, so even a zero limit gets one look.
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool waitForEnd(std::int64_t pid, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
#ifdef SYS_pidfd_open
  // A process descriptor becomes readable when the process ends, reaped or not.
  const Fd process(static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0)));
  // No such process, so it has ended. After other errors, such as a kernel without this call,
  // polling takes over.
  if (process.get() < 0 && errno == ESRCH) return true;
  if (process.get() >= 0) {
    for (;;) {
      // Worked out anew each round, so interrupted waits do not add up beyond the limit.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd ready{process.get(), POLLIN, 0};
      // A deadline already passed gives a negative number, which poll() would take as waiting
      // without limit; 0 makes it look once and return.
      const int got = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
      if (got > 0) return true;
      if (got == 0) return false;
      if (errno != EINTR) break;  // fall back to looking
    }
  }
#endif
  return pollForEnd(pid, deadline);
}

#endif

}  // namespace

bool waitForProcessEnd(std::int64_t pid, std::chrono::milliseconds limit) {
  // Zero and negative values name process groups to kill(), not one process.
  if (pid <= 0) return true;
  return waitForEnd(pid, limit);
}

bool startAfterThisProcess(const QString& program, const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Goes into a copy of the environment, so this process's own stays unchanged.
  environment.insert(QString::fromLatin1(kRestartedFromVariable),
                     QString::number(QCoreApplication::applicationPid()));
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessEnvironment(environment);
  return process.startDetached();
}

bool awaitPreviousProcess(std::chrono::milliseconds limit) {
  const QByteArray named = qgetenv(kRestartedFromVariable);
  if (named.isNull()) return true;
  qunsetenv(kRestartedFromVariable);
  bool number = false;
  const qint64 pid = named.toLongLong(&number);
  // Pids are unique among existing processes, so finding its own here means the earlier process is
  // gone; waiting for itself would use up the whole limit.
  if (!number || pid == QCoreApplication::applicationPid()) return true;
  if (waitForProcessEnd(pid, limit)) return true;
  std::cerr << "The previous process (" << pid << ") is still running; starting anyway"
            << std::endl;
  return false;
}

}  // namespace nuvelo::desktop
