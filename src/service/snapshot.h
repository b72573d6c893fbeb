#pragma once

#include <string>

#include "service/request.h"

namespace nuvelo::service {

// The workspace snapshot for the current session user, as JSON text: thirteen members in
// ascending order, lists shaped by the user's role. Requires a live session (session message
// otherwise); any failed query or unreadable settings fails the whole build.
std::string buildSnapshot(const Request& request);

}  // namespace nuvelo::service
