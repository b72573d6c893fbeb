#pragma once

#include <string>

namespace nuvelo::service {

// A new UUID version 4 in lower-case hyphenated form, from the OS cryptographic source.
std::string newUuid();

// 16 random bytes shaped as a UUID v4 (version and variant bits set).
void newUuidBytes(unsigned char out[16]);

}  // namespace nuvelo::service
