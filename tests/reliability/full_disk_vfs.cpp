// Design notes: each file opened through the shim is a ShimFile whose first member is the
// sqlite3_file SQLite sees (with our method table) followed by the real VFS's own file object.
// Every method but xWrite just forwards to the real one. The counter is process-wide and atomic:
// writes may come from whatever thread runs the request under test.
#include "reliability/full_disk_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace nuvelo::testing {

namespace {

std::atomic<long> remaining{0};  // writes before the failing one; 0 = disarmed
std::atomic<long> counted{0};
std::atomic<bool> full{false};  // the disk has "filled up": later writes fail too

sqlite3_vfs* real = nullptr;
// Static storage is required, because SQLite keeps the pointer it is given at registration.
sqlite3_vfs shim;

struct ShimFile {
  sqlite3_file base;
  // The real file object starts directly after this struct. That memory exists only because
  // install() adds both sizes into szOsFile.
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* innerOf(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->inner(); }

// Armed with 3, the first two writes are forwarded; the third brings remaining to 0, sets full and
// returns SQLITE_FULL without touching the real file. From then on full alone keeps this branch
// active, so each later write is counted and refused until the shim is disarmed or armed again.
int shimWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (remaining.load() > 0 || full.load()) {
    ++counted;
    if (full.load() || --remaining == 0) {
      full = true;
      return SQLITE_FULL;
    }
  }
  return innerOf(file)->pMethods->xWrite(innerOf(file), data, amount, offset);
}

int shimClose(sqlite3_file* file) {
  sqlite3_file* inner = innerOf(file);
  int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
  return rc;
}

int xRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return innerOf(file)->pMethods->xRead(innerOf(file), data, amount, offset);
}
int xTruncate(sqlite3_file* file, sqlite3_int64 size) {
  return innerOf(file)->pMethods->xTruncate(innerOf(file), size);
}
// Nothing here is about power loss, and flushing every copy made at every k to the disk would
// make the tests take minutes: a sync only reaches the operating system's cache.
int xSync(sqlite3_file*, int) { return SQLITE_OK; }
int xFileSize(sqlite3_file* file, sqlite3_int64* size) {
  return innerOf(file)->pMethods->xFileSize(innerOf(file), size);
}
int xLock(sqlite3_file* file, int level) {
  return innerOf(file)->pMethods->xLock(innerOf(file), level);
}
int xUnlock(sqlite3_file* file, int level) {
  return innerOf(file)->pMethods->xUnlock(innerOf(file), level);
}
int xCheckReservedLock(sqlite3_file* file, int* out) {
  return innerOf(file)->pMethods->xCheckReservedLock(innerOf(file), out);
}
int xFileControl(sqlite3_file* file, int op, void* arg) {
  return innerOf(file)->pMethods->xFileControl(innerOf(file), op, arg);
}
int xSectorSize(sqlite3_file* file) { return innerOf(file)->pMethods->xSectorSize(innerOf(file)); }
int xDeviceCharacteristics(sqlite3_file* file) {
  return innerOf(file)->pMethods->xDeviceCharacteristics(innerOf(file));
}
int xShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  return innerOf(file)->pMethods->xShmMap(innerOf(file), page, size, extend, out);
}
int xShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return innerOf(file)->pMethods->xShmLock(innerOf(file), offset, n, flags);
}
void xShmBarrier(sqlite3_file* file) { innerOf(file)->pMethods->xShmBarrier(innerOf(file)); }
int xShmUnmap(sqlite3_file* file, int deleteFlag) {
  return innerOf(file)->pMethods->xShmUnmap(innerOf(file), deleteFlag);
}
int xFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return innerOf(file)->pMethods->xFetch(innerOf(file), offset, amount, out);
}
int xUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return innerOf(file)->pMethods->xUnfetch(innerOf(file), offset, page);
}

// Version 3 methods, with the shared-memory and memory-map ones only when the real file has them.
sqlite3_io_methods methodsFor(const sqlite3_io_methods* inner) {
  sqlite3_io_methods methods{};
  // Copying the real version stops SQLite from calling methods that the real file lacks; their
  // entries stay null from the zero initialization.
  methods.iVersion = inner->iVersion;
  methods.xClose = shimClose;
  methods.xRead = xRead;
  methods.xWrite = shimWrite;
  methods.xTruncate = xTruncate;
  methods.xSync = xSync;
  methods.xFileSize = xFileSize;
  methods.xLock = xLock;
  methods.xUnlock = xUnlock;
  methods.xCheckReservedLock = xCheckReservedLock;
  methods.xFileControl = xFileControl;
  methods.xSectorSize = xSectorSize;
  methods.xDeviceCharacteristics = xDeviceCharacteristics;
  if (inner->iVersion >= 2) {
    methods.xShmMap = xShmMap;
    methods.xShmLock = xShmLock;
    methods.xShmBarrier = xShmBarrier;
    methods.xShmUnmap = xShmUnmap;
  }
  if (inner->iVersion >= 3) {
    methods.xFetch = xFetch;
    methods.xUnfetch = xUnfetch;
  }
  return methods;
}

// SQLite compares method-table pointers, so each distinct inner table gets one stable copy.
const sqlite3_io_methods* shimMethods(const sqlite3_io_methods* inner) {
  static std::mutex mutex;
  // Slots fill from the front and are never released, so the first null entry marks the end of the
  // search. Being static, the copies outlive every open file that points to them.
  static const sqlite3_io_methods* seen[8] = {};
  static sqlite3_io_methods copies[8];
  std::lock_guard guard(mutex);
  for (int i = 0; i < 8; ++i) {
    if (seen[i] == inner) return &copies[i];
    if (!seen[i]) {
      seen[i] = inner;
      copies[i] = methodsFor(inner);
      return &copies[i];
    }
  }
  // A ninth distinct table finds no slot; shimOpen turns this into a failed open.
  return nullptr;
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<ShimFile*>(file);
  sqlite3_file* inner = wrapper->inner();
  int rc = real->xOpen(real, name, inner, flags, outFlags);
  // After a failed open SQLite calls xClose only if pMethods is set. It therefore stays null until
  // the wrapper is complete, and the error return just below leaves SQLite nothing to close.
  wrapper->base.pMethods = nullptr;
  if (rc != SQLITE_OK || !inner->pMethods) return rc;
  const sqlite3_io_methods* methods = shimMethods(inner->pMethods);
  if (!methods) {
    // The real file is already open here, and SQLite will not close it because the wrapper has no
    // methods yet.
    inner->pMethods->xClose(inner);
    return SQLITE_CANTOPEN;
  }
  wrapper->base.pMethods = methods;
  return SQLITE_OK;
}

// The last argument asks for the directory to be synced after the delete. Passing 0 skips that, in
// line with xSync doing nothing.
int xDelete(sqlite3_vfs*, const char* name, int) { return real->xDelete(real, name, 0); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void xDlError(sqlite3_vfs*, int size, char* out) { real->xDlError(real, size, out); }
void (*xDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return real->xDlSym(real, handle, symbol);
}
void xDlClose(sqlite3_vfs*, void* handle) { real->xDlClose(real, handle); }
int xRandomness(sqlite3_vfs*, int size, char* out) { return real->xRandomness(real, size, out); }
int xSleep(sqlite3_vfs*, int micros) { return real->xSleep(real, micros); }
int xCurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int xGetLastError(sqlite3_vfs*, int size, char* out) {
  // The method may be missing from the real VFS, in which case 0 is reported.
  return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return real->xCurrentTimeInt64(real, out);
}

}  // namespace

void FullDiskVfs::install() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The default VFS must be looked up before the shim is registered as the default. A second run
    // would find the shim itself, and every forwarded call would then recurse without end;
    // call_once rules that out.
    real = sqlite3_vfs_find(nullptr);
    shim = sqlite3_vfs{};
    // Version 2 is what makes SQLite use xCurrentTimeInt64; the system-call methods of version 3
    // are not offered.
    shim.iVersion = 2;
    // SQLite allocates this many bytes per file, enough for the wrapper and the real file object
    // behind it.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.mxPathname = real->mxPathname;
    shim.zName = "nuvelo-full-disk";
    shim.xOpen = shimOpen;
    shim.xDelete = xDelete;
    shim.xAccess = xAccess;
    shim.xFullPathname = xFullPathname;
    shim.xDlOpen = xDlOpen;
    shim.xDlError = xDlError;
    shim.xDlSym = xDlSym;
    shim.xDlClose = xDlClose;
    shim.xRandomness = xRandomness;
    shim.xSleep = xSleep;
    shim.xCurrentTime = xCurrentTime;
    shim.xGetLastError = xGetLastError;
    shim.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes the shim the default, so it serves connections opened from now on without a
    // named VFS. Those already open keep the VFS they started with.
    sqlite3_vfs_register(&shim, 1);
  });
}

// Makes the k-th write from now fail, with k starting at 1, since 0 means disarmed. The counter
// and the full flag are cleared before remaining is set, because a positive remaining is what
// starts the counting.
void FullDiskVfs::armAfter(long k) {
  full = false;
  counted = 0;
  remaining = k;
}

// The count is left alone, so it can still be read afterwards; writes made while disarmed do not
// add to it.
void FullDiskVfs::disarm() {
  remaining = 0;
  full = false;
}

// Refused writes are included. A result below k means the failure was never reached: armed with 5,
// an operation of four writes gives 4.
long FullDiskVfs::writesSinceArmed() { return counted.load(); }

}  // namespace nuvelo::testing
