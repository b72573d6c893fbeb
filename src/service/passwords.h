// Password hashing: Argon2id PHC strings, and the payload rule for passwords typed at sign-in.
//
// New hashes are always $argon2id$v=19$m=65536,t=3,p=1$<salt>$<hash> (16-byte salt, 32-byte
// output, PHC base64 without padding). Verification takes version and parameters from the
// stored string, so older or foreign Argon2id hashes still verify, but only within bounds that
// keep one check to a few hundred MiB and about a second of work: the stored string comes from
// a database file that may have been tampered with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace nuvelo::service {

// A stored Argon2id hash this service is willing to check.
struct StoredHash {
  std::uint32_t version = 0;  // 0x10 or 0x13
  std::uint32_t memoryKiB = 0;
  std::uint32_t passes = 0;
  std::uint32_t lanes = 0;
  std::vector<unsigned char> salt;
  std::vector<unsigned char> hash;
};

// Parses a PHC string. nullopt when it is not an Argon2id PHC string, or its parameters,
// salt or output are out of bounds. Never throws.
std::optional<StoredHash> parseStoredHash(std::string_view phc);

// A new PHC string for `password`. Throws ServiceError "Unable to generate password salt" or
// "Unable to secure password".
std::string hashPassword(std::string_view password);

// Test builds only (NUVELO_FAULT_INJECTION): new hashes use the smallest Argon2id cost
// (m=8, t=1) so that tests which hash on every run stay quick. Verification is unaffected; in
// other builds this does nothing.
namespace testing {
void useCheapHashes(bool on);
}

// True when `password` matches `phc`; false for any string parseStoredHash refuses. Never throws.
bool verifyPassword(std::string_view password, std::string_view phc);

// Checks `password` against a fixed hash with the parameters of new hashes, which nothing
// matches: a sign-in whose address has no account (or no usable hash) then takes as long as a
// wrong password for one that has, so its timing does not tell which addresses exist.
void verifyAgainstDummy(std::string_view password);

// The sign-in password rule: `payload[field]` must be a JSON string ("Password is required") of
// 1–128 characters counted untrimmed ("Password must contain 1–128 characters"). Returns it as
// typed.
std::string readPassword(const nlohmann::json& payload, std::string_view field);

}  // namespace nuvelo::service
