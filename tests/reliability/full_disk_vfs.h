// A SQLite VFS for tests that makes the disk fill up: once armed, the k-th write to any file
// (database, write-ahead log, journal, a copy being made) fails with SQLITE_FULL, as does every
// write after it until the test disarms, the way a full disk keeps refusing. It wraps the
// default VFS and becomes the default itself, so every connection opened after
// `FullDiskVfs::install()` goes through it; disarmed it only passes calls on. Syncs are not
// passed on (the tests are about a full disk, not power loss, and they copy a lot).
#pragma once

namespace nuvelo::testing {

class FullDiskVfs {
 public:
  // Registers the shim as the default VFS (once per process).
  static void install();
  // Fails the `k`-th write from now on and every later one (k >= 1).
  static void armAfter(long k);
  static void disarm();
  // Writes seen since the last armAfter, the failed ones included.
  static long writesSinceArmed();
};

}  // namespace nuvelo::testing
