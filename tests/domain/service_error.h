#pragma once

#include <string>

#include "domain/errors.h"

namespace nuvelo::testing {

// The message of the ServiceError that `f` throws, or "(no error)" when it returns.
template <class F>
std::string serviceErrorOf(F&& f) {
  try {
    f();
  } catch (const ServiceError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace nuvelo::testing
