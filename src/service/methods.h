// Every workspace method, one family per source file. Each takes the request and returns the
// JSON text of its result, or throws (ServiceError, db::DatabaseError, SystemError).
#pragma once

#include <string>

#include "service/request.h"

namespace nuvelo::service::methods {

std::string boot(Request& request);      // boot.cpp
std::string snapshot(Request& request);  // boot.cpp

std::string settings(Request& request);   // settings_method.cpp
std::string saveStore(Request& request);  // store.cpp

// leave.cpp
std::string requestLeave(Request& request);
std::string reviewLeave(Request& request);

// payroll.cpp
std::string payroll(Request& request);
std::string lockPayroll(Request& request);

// export.cpp: the method `export`
std::string exportReport(Request& request);

// employees.cpp
std::string saveEmployee(Request& request);
std::string archiveEmployee(Request& request);

// shifts.cpp
std::string saveShift(Request& request);

// attendance.cpp
std::string attendance(Request& request);

// Signing up, in and out (accounts.cpp).
std::string signup(Request& request);
std::string login(Request& request);
std::string resumeSession(Request& request);
std::string logout(Request& request);

// User administration (users.cpp).
std::string createUser(Request& request);
std::string updateUser(Request& request);
std::string deleteUser(Request& request);
std::string changeOwnPassword(Request& request);

// backup.cpp: verified backups and restore
std::string backup(Request& request);
std::string restore(Request& request);

// sample.cpp: the separate sample workspace
std::string demo(Request& request);

// files.cpp: the page's file dialogs
std::string saveFile(Request& request);
std::string pickTextFile(Request& request);

}  // namespace nuvelo::service::methods
