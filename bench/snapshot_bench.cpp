// Snapshot and change latency at S, M and L, side by side with the SQLite shell.
//
//   nuvelo-bench [--sizes S,M,L] [--runs N] [--dir DIR]
//
// For each size: the snapshot as the service builds it (queries + JSON text) against
// `sqlite3 -json` printing the same queries' rows, an `attendance` change through the whole
// request path (p50/p95), and peak resident memory. Then the growth from M to L against rows.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "nuvelo/host.h"
#include "nuvelo/scripted_dialogs.h"
#include "service/workspace.h"
#include "workload.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Stats {
  double median, min, max, p95;
};

// Takes a copy, so sorting leaves the caller's samples in run order. The vector must hold at least
// one value, since the index arithmetic and front() need an element.
Stats stats(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))]; };
  return {at(0.5), v.front(), v.back(), at(0.95)};
}

// The queries the snapshot runs, as the shell would print them.
const char* kShellQueries =
    "SELECT * FROM employees ORDER BY createdAt DESC,firstName;"
    "SELECT value FROM settings WHERE id=1;"
    "SELECT key, data FROM workspace_store;"
    "SELECT id FROM users WHERE role='Administrator' ORDER BY rowid ASC LIMIT 1;"
    "SELECT id,name,email,role FROM users ORDER BY rowid ASC;"
    "SELECT a.*,e.firstName||' '||e.lastName employeeName,e.department FROM attendance a JOIN "
    "employees e ON e.id=a.employeeId ORDER BY workDate DESC,clockIn DESC;"
    "SELECT l.*,e.firstName||' '||e.lastName employeeName,e.department FROM leaves l JOIN "
    "employees e ON e.id=l.employeeId ORDER BY CASE l.status WHEN 'Pending' THEN 0 ELSE 1 "
    "END,l.startDate DESC;"
    "SELECT * FROM shifts ORDER BY name;"
    "SELECT * FROM payroll ORDER BY period DESC;"
    "SELECT * FROM audit_logs ORDER BY id DESC LIMIT 200;";

// The measured span covers starting the process, opening the database, running all of
// kShellQueries and formatting the rows, up to the moment the child is reaped.
double timeShell(const std::filesystem::path& db) {
  std::fflush(stdout);  // the child must not print our buffered lines again
  auto start = Clock::now();
  pid_t child = fork();
  if (child == 0) {
    FILE* sink = freopen("/dev/null", "w", stdout);
    (void)sink;
    // execlp returns only when the shell could not be started. _exit then ends the child without
    // running this program's exit handlers, and status 127 makes the parent throw.
    execlp("sqlite3", "sqlite3", "-readonly", "-json", db.c_str(), kShellQueries, nullptr);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sqlite3 failed");
  return ms(Clock::now() - start);
}

// The kernel keeps this high-water mark for the life of the process, so it includes generating the
// workspace, and a size measured later reports at least the peak of the sizes before it.
long peakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

struct Result {
  std::string size;
  std::int64_t rows;
  Stats snapshot, shell, change;
  bool changeMeasured;
  std::size_t snapshotBytes;
  long rssKiB;
};

// Builds a fresh workspace under root, then takes snapshot and shell samples in turn so that both
// meet similar machine conditions, and times the change requests last so that they cannot alter
// the data the snapshots read.
Result measure(const std::string& sizeName, const std::filesystem::path& root, int runs) {
  auto size = nuvelo::bench::sizeNamed(sizeName);
  auto dir = root / sizeName;
  std::filesystem::create_directories(dir);
  auto counts = nuvelo::bench::generate(dir / "nuvelo-human-resource.db", size, 7);

  nuvelo::SystemClock clock;
  nuvelo::ScriptedDialogs dialogs;
  nuvelo::WorkspaceHost host(dir, clock, dialogs);
  // The session is put in place directly, so no sign-in request with its costly password check is
  // needed before the first snapshot.
  host.workspaceForTesting().session =
      nuvelo::service::Session{json{{"id", "admin-0001"},
                                    {"name", "Bench Admin"},
                                    {"email", "admin@example.com"},
                                    {"role", "Administrator"}},
                               std::nullopt, clock.now() + std::chrono::hours(8)};

  Result result{sizeName, counts.total(), {}, {}, {}, false, 0, 0};
  std::vector<double> snapshot, shell, change;
  host.request("snapshot", json::object(), "main");  // warm the page cache
  // One unrecorded run for the shell too, so that its first sample does not pay for loading the
  // program from a cold cache.
  timeShell(dir / "nuvelo-human-resource.db");
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    auto envelope = host.request("snapshot", json::object(), "main");
    snapshot.push_back(ms(Clock::now() - start));
    // The length of the whole reply, wrapper included; the value from the last run is the one that
    // stays.
    result.snapshotBytes = envelope.size();
    shell.push_back(timeShell(dir / "nuvelo-human-resource.db"));
  }
  result.snapshot = stats(snapshot);
  result.shell = stats(shell);

  // A clock-in correction for one employee on a recent working day, through the request path.
  json payload = {{"employeeId", "emp-00000001-0000-4000-8000-000000000000"},
                  {"workDate", "2026-11-30"},
                  {"clockIn", "2026-11-30T03:20:00Z"},
                  {"clockOut", "2026-11-30T12:20:00Z"},
                  {"breakMinutes", 60},
                  {"reason", "Benchmark correction"}};
  // The probe is the first correction and stays out of the samples. If it is refused, its message
  // goes to stderr, changeMeasured stays false and the table shows n/a.
  auto probe = json::parse(host.request("attendance", payload, "main"));
  if (probe.value("ok", false)) {
    // The default of 7 runs gives max(20, 21) = 21 samples, so p95 is index 19, the second
    // largest. The floor of 20 keeps a small --runs from leaving too few samples for a percentile.
    for (int i = 0; i < std::max(20, runs * 3); ++i) {
      auto start = Clock::now();
      host.request("attendance", payload, "main");
      change.push_back(ms(Clock::now() - start));
    }
    result.change = stats(change);
    result.changeMeasured = true;
  } else {
    std::cerr << "attendance change not measured: " << probe.value("error", "") << "\n";
  }
  result.rssKiB = peakRssKiB();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> sizes = {"S", "M", "L"};
  int runs = 7;
  std::filesystem::path root = std::filesystem::temp_directory_path() / "nuvelo-bench";
  // Options are read as name and value pairs. An unknown name is skipped together with its value,
  // a last argument without a partner is ignored, and a repeated option takes its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    if (arg == "--runs") runs = std::stoi(argv[i + 1]);
    if (arg == "--dir") root = argv[i + 1];
    if (arg == "--sizes") {
      // The list replaces the defaults. Names are checked only when measure() reaches them, so a
      // wrong one throws after the earlier sizes have been printed.
      sizes.clear();
      std::stringstream list(argv[i + 1]);
      for (std::string s; std::getline(list, s, ',');) sizes.push_back(s);
    }
  }

  std::vector<Result> results;
  std::printf("%-4s %9s %10s | %-24s | %-24s | %6s | %-20s | %8s\n", "size", "rows", "snap MB",
              "snapshot ms med [min-max]", "sqlite3 -json ms med", "ratio", "change ms p50/p95",
              "peak RSS");
  for (const auto& size : sizes) {
    auto r = measure(size, root, runs);
    results.push_back(r);
    char change[64] = "n/a";
    if (r.changeMeasured)
      std::snprintf(change, sizeof change, "%.2f / %.2f", r.change.median, r.change.p95);
    // Snapshot size is in units of 1e6 bytes, while resident memory is KiB divided by 1024 and cut
    // to a whole number. A ratio below 1 means the snapshot's median was shorter than the shell's.
    std::printf(
        "%-4s %9lld %10.1f | %7.1f [%6.1f-%7.1f] | %7.1f [%6.1f-%7.1f] | %6.2f | %-20s | %5ld MB\n",
        r.size.c_str(), static_cast<long long>(r.rows), r.snapshotBytes / 1e6, r.snapshot.median,
        r.snapshot.min, r.snapshot.max, r.shell.median, r.shell.min, r.shell.max,
        r.snapshot.median / r.shell.median, change, r.rssKiB / 1024);
    std::fflush(stdout);
  }
  // The pointers lead into results, which must not grow while they are in use; nullptr means the
  // size was not measured.
  auto find = [&](const char* name) -> const Result* {
    for (const auto& r : results)
      if (r.size == name) return &r;
    return nullptr;
  };
  // Needs both sizes in the run. M has 63,024 rows and L has 280,524, a growth of ×4.45, so a
  // snapshot time that grew ×8.90 prints as 2.00 × the row growth, and 1.00 means time grew in
  // step with rows.
  if (auto m = find("M"), l = find("L"); m && l) {
    double rows = static_cast<double>(l->rows) / m->rows;
    double snap = l->snapshot.median / m->snapshot.median;
    std::printf("growth M→L: rows ×%.2f, snapshot time ×%.2f (%.2f × the row growth)", rows, snap,
                snap / rows);
    if (m->changeMeasured && l->changeMeasured) {
      double change = l->change.median / m->change.median;
      std::printf(", change time ×%.2f (%.2f × the row growth)", change, change / rows);
    }
    std::printf("\n");
  }
}
