// A restart hands the workspace and the web profile over to a new process.
//
// The new process must not open them while the old one still has them open: the web engine
// closes its storage databases late in its shutdown, sometimes after the old process has
// already started the new one, and a web engine that finds its local storage locked runs with
// an empty one that is never saved (the remembered sign-in and every page preference gone for
// that run, and whatever it writes lost). So the old process tells the new one who it is, and
// the new one waits for it to end before anything opens.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>

namespace nuvelo::desktop {

// Names, in the started process's environment, the process it must wait for.
inline constexpr char kRestartedFromVariable[] = "NUVELO_RESTARTED_FROM";

// Starts `program` with `arguments`, detached, telling it to wait for this process to end.
// False when it could not be started.
bool startAfterThisProcess(const QString& program, const QStringList& arguments);

// In a process started by startAfterThisProcess: waits until the process that started it has
// ended, at most `limit`, and removes the variable so that nothing this process starts inherits
// it. False only when that process was still there after `limit`; true at once otherwise.
bool awaitPreviousProcess(std::chrono::milliseconds limit);

// Whether the process `pid` has ended (or never existed) within `limit`. A process that has
// ended but is not yet reaped by its parent counts as ended: it holds no files any more.
bool waitForProcessEnd(std::int64_t pid, std::chrono::milliseconds limit);

}  // namespace nuvelo::desktop
