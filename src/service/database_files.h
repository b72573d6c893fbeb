// The files of a SQLite database on disk, and the one check that keeps every writer of the
// program (saved files, exports, backups) away from the live workspace's.
//
// A database is its main file and the -wal, -shm and -journal companions SQLite keeps beside it;
// replacing any of them destroys or damages the database. A path names one of those files when
// it reaches the same file: after following symbolic links (in its folders and at the file
// itself, also a link that points to a file that does not exist yet) and `..`, through a hard
// link, or by a name that differs only in letter case in a folder whose file system ignores it.
#pragma once

#include <filesystem>

#include "service/request.h"

namespace nuvelo::service {

inline constexpr const char* kOutsideLiveDatabase = "Choose a location outside the live database";

// True when `candidate` names the database file `database` or one of its companions.
bool namesDatabaseFile(const std::filesystem::path& database,
                       const std::filesystem::path& candidate);

// True when `candidate` names a file of a workspace database of the data directory `dataDir`:
// the organization's workspace, or the sample workspace (live whenever it is open, and a file
// put in its place would stop the next `demo`). For writers outside a request (printing to a
// file), which cannot ask which one is open.
bool namesWorkspaceFile(const std::filesystem::path& dataDir,
                        const std::filesystem::path& candidate);

// Refuses a destination that names a file of a live database: the open workspace's or another
// workspace database of the data directory (the organization's data stays there also while the
// sample is open). Throws ServiceError `message`; call it before anything is written.
void refuseLiveDestination(const Request& request, const std::filesystem::path& destination,
                           const char* message = kOutsideLiveDatabase);

// Removes the database file `path` and the companions SQLite may have left beside it (an
// unfinished copy can leave a journal). Errors are ignored.
void removeDatabaseFile(const std::filesystem::path& path);

}  // namespace nuvelo::service
