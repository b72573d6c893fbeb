// Timing helpers of the benchmark programs: wall-clock and CPU time side by side (the machine
// is shared, so CPU time shows the work when the wall clock also shows waiting), order
// statistics, the SQLite shell as a reference, and resident memory.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace nuvelo::bench {

struct Timing {
  double wallMs = 0;
  double cpuMs = 0;  // user + system of the measured thread (or the child process)
};

// Runs `work` once on this thread and times it.
template <class Work>
Timing timeOnThread(Work&& work);

struct Stats {
  double median = 0, min = 0, max = 0, p95 = 0;
};
Stats statsOf(std::vector<double> values);

// Runs `sqlite3 -readonly -json DB SQL` with its output sent to /dev/null and times the child
// process. Throws std::runtime_error when the shell fails.
Timing timeSqliteShell(const std::filesystem::path& db, const char* sql);

// The CPU time this thread has used so far, in ms.
double threadCpuMs();

// Peak resident memory of this process since the last reset, in KiB (VmHWM).
long peakRssKiB();
// Starts a new peak at the current resident memory (Linux 4.0+; ignored elsewhere).
void resetPeakRss();

// The 1-minute load average and the number of processors, for the report header.
struct Load {
  double oneMinute = 0;
  int cpus = 0;
};
Load machineLoad();

template <class Work>
Timing timeOnThread(Work&& work) {
  using Clock = std::chrono::steady_clock;
  double cpu = threadCpuMs();
  auto start = Clock::now();
  work();
  auto wall = Clock::now() - start;
  return {std::chrono::duration<double, std::milli>(wall).count(), threadCpuMs() - cpu};
}

}  // namespace nuvelo::bench
