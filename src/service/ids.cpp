/*
 * Makes random version 4 UUIDs, as raw bytes or as text, and starts libsodium before the first
 * random byte is drawn.
 */
#include "service/ids.h"

#include <sodium.h>

#include <stdexcept>

namespace nuvelo::service {

namespace {
void ensureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("The cryptographic library could not start");
}
}  // namespace

void newUuidBytes(unsigned char out[16]) {
  ensureSodium();
  randombytes_buf(out, 16);
  // Byte 6 keeps its low nibble and byte 8 its low six bits: 0xAB becomes 0x4B here, and 0xFF
  // becomes 0xBF below.
  out[6] = static_cast<unsigned char>((out[6] & 0x0f) | 0x40);
  out[8] = static_cast<unsigned char>((out[8] & 0x3f) | 0x80);
}

std::string newUuid() {
  unsigned char bytes[16];
  newUuidBytes(bytes);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[bytes[i] >> 4]);
    out.push_back(hex[bytes[i] & 0x0f]);
  }
  return out;
}

}  // namespace nuvelo::service
