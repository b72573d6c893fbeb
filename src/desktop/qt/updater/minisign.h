// Verification of minisign signatures over update packages.
//
// Only prehashed signatures ("ED": Ed25519 over the BLAKE2b-512 digest of the file) are
// accepted, which lets a download be hashed while it streams to disk. A signature verifies when
// its key id is the key's id, the file signature checks against the digest, and the global
// signature checks over the file signature followed by the trusted comment.
#pragma once

#include <sodium.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "nuvelo/platform.h"

namespace nuvelo::desktop {

// An update could not be found, fetched, verified or installed. The text is shown to the user.
class UpdateError : public SystemError {
 public:
  using SystemError::SystemError;
};

struct MinisignKey {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  std::array<std::uint8_t, 2> algorithm{};
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 64> signature{};
  std::string trustedComment;
  std::array<std::uint8_t, 64> globalSignature{};
};

using Blake2bDigest = std::array<std::uint8_t, 64>;

// Reads the Base64 text of a minisign public-key file (comment line and key line).
// Throws UpdateError when it is not one.
MinisignKey parsePublicKey(std::string_view base64OfKeyFile);

// Reads a minisign signature file, given as its text or as the Base64 of its text.
// Throws UpdateError when it is missing or malformed.
MinisignSignature parseSignature(std::string_view signature);

// Throws UpdateError unless `signature` by `key` covers the file whose digest is `digest`.
void verifySignature(const MinisignKey& key, const MinisignSignature& signature,
                     const Blake2bDigest& digest);

// Streaming BLAKE2b-512 of a file's bytes.
class Blake2b512 {
 public:
  Blake2b512();
  void update(std::span<const std::uint8_t> bytes);
  Blake2bDigest finish();

 private:
  crypto_generichash_state state_{};
};

}  // namespace nuvelo::desktop
