/*
 * Gives timings as wall-clock and CPU milliseconds side by side, the CPU part coming from the
 * calling thread's clock or from the resource usage of a finished sqlite3 child. Samples collected
 * by a caller are reduced to order statistics, and memory and load figures are read from Linux's
 * /proc. A peak reset has to come before the work whose memory peak is wanted.
 */
#include "measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace nuvelo::bench {

namespace {

double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

}  // namespace

Stats statsOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  auto at = [&](double q) {
    // Picks an existing sample, never an average of two: with 7 values at(0.5) is index 3, the
    // middle one, and at(0.95) is index 6, the largest.
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
  };
  return {at(0.5), values.front(), values.back(), at(0.95)};
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Timing timeSqliteShell(const std::filesystem::path& db, const char* sql) {
  // posix_spawn, not fork: a fork would mark every page of this process copy-on-write, and
  // the next snapshot would pay a page fault on each page it writes.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string path = db.string();
  char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-readonly"),
                  const_cast<char*>("-json"),   const_cast<char*>(path.c_str()),
                  const_cast<char*>(sql),       nullptr};
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int rc = posix_spawnp(&child, "sqlite3", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("sqlite3 could not be started");
  int status = 0;
  rusage usage{};
  // wait4 returns the usage of this one child, whereas RUSAGE_CHILDREN would add up every child
  // waited for so far.
  wait4(child, &status, 0, &usage);
  auto wall = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sqlite3 failed");
  return {std::chrono::duration<double, std::milli>(wall).count(),
          ms(usage.ru_utime) + ms(usage.ru_stime)};
}

long peakRssKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void resetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

Load machineLoad() {
  Load load;
  load.cpus = static_cast<int>(std::thread::hardware_concurrency());
  std::ifstream("/proc/loadavg") >> load.oneMinute;
  return load;
}

}  // namespace nuvelo::bench
