/*
 * Turns termination signals into a normal quit of the event loop. The handler only writes a byte
 * to a socket pair, since few calls are allowed inside a signal handler; a notifier on the other
 * end then calls quit() from the event loop.
 */
#include "desktop/qt/quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

#include "desktop/qt/make_child.h"

namespace nuvelo::desktop {

#ifndef _WIN32
namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void quitOnTerminationSignals() {
  // Comes before the handlers are installed; on failure the signals keep their existing handling.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = makeChild<QSocketNotifier>(QCoreApplication::instance(), qintptr(signalPipe[0]),
                                              QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte;
    // Takes the byte out, or the notifier would fire again.
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}
#else
void quitOnTerminationSignals() {}
#endif

}  // namespace nuvelo::desktop
