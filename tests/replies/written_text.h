// A reply's text as the service tells it while still writing it: the envelope's front blank.
#pragma once

#include <string>

#include "desktop/reply_delta.h"

namespace nuvelo::desktop {

inline std::string blankFront(std::string text) {
  text.replace(0, kDataReplyPrefix.size() - 1, kDataReplyPrefix.size() - 1, ' ');
  return text;
}

}  // namespace nuvelo::desktop
