#pragma once

#include <stdexcept>
#include <string>

namespace nuvelo {

// A refusal or failure whose text is meant for the user and is shown exactly as it stands
// (validation, permission, session, not-found and conflict messages).
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nuvelo
