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

}  // namespace nuvelo::service::methods
