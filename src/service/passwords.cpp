/*
 * Creates and checks Argon2id password hashes, kept as PHC strings that carry their own cost
 * parameters and salt. hashPassword writes such a string; verifyPassword takes it apart with
 * parseStoredHash, repeats the computation with the stored parameters and compares the results.
 * Because the costs travel with each hash, changing the constants below affects new hashes only,
 * as long as the old ones stay within the parser's bounds.
 */
#include "service/passwords.h"

#include <argon2.h>
#include <sodium.h>

#include <atomic>
#include <charconv>
#include <stdexcept>

#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/text.h"
#include "service/ids.h"

namespace nuvelo::service {

namespace {

constexpr std::uint32_t kMemoryKiB = 65536;
constexpr std::uint32_t kPasses = 3;
constexpr std::uint32_t kLanes = 1;
// Must stay 16, the number of bytes newUuidBytes writes into the salt buffer.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

// Bounds for stored strings: at most 256 MiB, at most four times the work of our own hashes,
// a handful of lanes (each may be a thread), and salts and outputs of sane length.
constexpr std::uint64_t kMaxMemoryKiB = 256 * 1024;
// This comes to 786432, so a hash using the full 262144 KiB may make at most 3 passes.
constexpr std::uint64_t kMaxWork = 4ull * kMemoryKiB * kPasses;  // KiB × passes
constexpr std::uint32_t kMaxLanes = 16;
constexpr std::size_t kMinSaltBytes = 8, kMaxSaltBytes = 64;
constexpr std::size_t kMinHashBytes = 4, kMaxHashBytes = 64;

constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;

std::string toBase64(const unsigned char* data, std::size_t size) {
  // The encoded length counts the terminating NUL: 32 bytes need 43 characters plus one.
  std::string out(sodium_base64_ENCODED_LEN(size, kBase64), '\0');
  sodium_bin2base64(out.data(), out.size(), data, size, kBase64);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// Canonical unpadded base64 of minBytes–maxBytes bytes (stray bits in the last character are
// refused, as the reference decoder does).
std::optional<std::vector<unsigned char>> fromBase64(std::string_view text, std::size_t minBytes,
                                                     std::size_t maxBytes) {
  // A coarse limit ahead of decoding; the exact one is the output buffer, which holds maxBytes and
  // makes the decoder fail when it overflows.
  if (text.empty() || text.size() > sodium_base64_ENCODED_LEN(maxBytes, kBase64)) {
    return std::nullopt;
  }
  std::vector<unsigned char> out(maxBytes);
  std::size_t size = 0;
  // With no end pointer given, libsodium fails unless the whole text was consumed, so trailing
  // characters are refused too.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &size, nullptr,
                        kBase64) != 0 ||
      size < minBytes) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

// `name=<decimal>` with no sign and no leading zeros, within 32 bits.
std::optional<std::uint32_t> parameter(std::string_view item, std::string_view name) {
  if (item.size() <= name.size() + 1 || item.substr(0, name.size()) != name ||
      item[name.size()] != '=') {
    return std::nullopt;
  }
  auto digits = item.substr(name.size() + 1);
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first non-digit, so the end check is what refuses "3x"; the
  // error code catches 4294967296, one past 32 bits.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Empty pieces are kept: the leading "$" of a PHC string gives an empty first part, which
// parseStoredHash requires.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// Returns nullopt for anything malformed or out of bounds, before any Argon2 memory is requested.
// `next` walks the parts, so the optional version shifts the later ones by one.
std::optional<StoredHash> parseStoredHash(std::string_view phc) {
  // "", "argon2id", optional "v=N", "m=..,t=..,p=..", salt, hash
  auto parts = split(phc, '$');
  if (parts.size() != 5 && parts.size() != 6) return std::nullopt;
  if (!parts[0].empty() || parts[1] != "argon2id") return std::nullopt;

  StoredHash stored;
  std::size_t next = 2;
  stored.version = ARGON2_VERSION_10;  // the reference encoding omits v= for version 16
  if (parts.size() == 6) {
    auto version = parameter(parts[next++], "v");
    if (!version) return std::nullopt;
    stored.version = *version;
  }
  if (stored.version != ARGON2_VERSION_10 && stored.version != ARGON2_VERSION_13) {
    return std::nullopt;
  }

  auto params = split(parts[next++], ',');
  if (params.size() != 3) return std::nullopt;
  auto memory = parameter(params[0], "m");
  auto passes = parameter(params[1], "t");
  auto lanes = parameter(params[2], "p");
  if (!memory || !passes || !lanes) return std::nullopt;
  if (*lanes < 1 || *lanes > kMaxLanes || *passes < 1) return std::nullopt;
  // Argon2 needs at least 8 KiB per lane, so p=4 requires m=32 or more.
  if (*memory < 8ull * *lanes || *memory > kMaxMemoryKiB) return std::nullopt;
  // Widened to 64 bits first, as a large pass count would wrap a 32-bit product and slip under the
  // limit.
  if (std::uint64_t{*memory} * *passes > kMaxWork) return std::nullopt;
  stored.memoryKiB = *memory;
  stored.passes = *passes;
  stored.lanes = *lanes;

  auto salt = fromBase64(parts[next++], kMinSaltBytes, kMaxSaltBytes);
  auto hash = fromBase64(parts[next], kMinHashBytes, kMaxHashBytes);
  if (!salt || !hash) return std::nullopt;
  stored.salt = std::move(*salt);
  stored.hash = std::move(*hash);
  return stored;
}

namespace testing {
namespace {
// Stays false unless the build defines NUVELO_FAULT_INJECTION, so other builds hash at full cost.
std::atomic<bool> cheap{false};
}
void useCheapHashes(bool on) {
#ifdef NUVELO_FAULT_INJECTION
  cheap = on;
#else
  (void)on;
#endif
}
}  // namespace testing

std::string hashPassword(std::string_view password) {
  const bool cheap = testing::cheap.load();
  // 8 KiB is the least Argon2 accepts for one lane.
  const std::uint32_t memoryKiB = cheap ? 8 : kMemoryKiB;
  const std::uint32_t passes = cheap ? 1 : kPasses;
  unsigned char salt[kSaltBytes];
  std::string saltText;
  try {
    newUuidBytes(salt);
    saltText = toBase64(salt, sizeof salt);
  } catch (const std::exception&) {
    // Turned into a ServiceError because WorkspaceHost::request treats a plain runtime_error as an
    // unexpected fault and refuses all later work.
    throw ServiceError("Unable to generate password salt");
  }
  unsigned char hash[kHashBytes];
  if (argon2id_hash_raw(passes, memoryKiB, kLanes, password.data(), password.size(), salt,
                        sizeof salt, hash, sizeof hash) != ARGON2_OK) {
    throw ServiceError("Unable to secure password");
  }
  // v=19 is 0x13, the version argon2id_hash_raw uses; parseStoredHash reads this same layout back.
  return "$argon2id$v=19$m=" + std::to_string(memoryKiB) + ",t=" + std::to_string(passes) +
         ",p=" + std::to_string(kLanes) + "$" + saltText + "$" + toBase64(hash, sizeof hash);
}

// An unreadable stored string or a failed Argon2 run gives false, just like a wrong password. The
// output buffer takes the stored hash's length, so both sides of the comparison are equally long,
// and sodium_memcmp takes the same time wherever they differ.
bool verifyPassword(std::string_view password, std::string_view phc) {
  auto stored = parseStoredHash(phc);
  if (!stored) return false;
  std::vector<unsigned char> computed(stored->hash.size());
  int rc = argon2_hash(stored->passes, stored->memoryKiB, stored->lanes, password.data(),
                       password.size(), stored->salt.data(), stored->salt.size(), computed.data(),
                       computed.size(), nullptr, 0, Argon2_id,
                       static_cast<argon2_version>(stored->version));
  return rc == ARGON2_OK &&
         sodium_memcmp(computed.data(), stored->hash.data(), computed.size()) == 0;
}

void verifyAgainstDummy(std::string_view password) {
  // The hash of a random text that was thrown away.
  static constexpr std::string_view kDummy =
      "$argon2id$v=19$m=65536,t=3,p=1$Yk1rOHh5MjlFM2p3WGRMag$"
      "XbRacBcBOVxeFX8XvQLyDcN9g7tLZOA7GhRk8RviRws";
  // Same cost as hashPassword's: change both together.
  static_assert(kDummy.substr(0, 31) == "$argon2id$v=19$m=65536,t=3,p=1$" && kMemoryKiB == 65536 &&
                kPasses == 3 && kLanes == 1);
  // Only the time spent matters, so the result is dropped. The dummy must remain parseable, or
  // verifyPassword would return before hashing anything; the assertion covers just its first 31
  // characters.
  verifyPassword(password, kDummy);
}

// The password is returned exactly as given, without trimming, so surrounding spaces are part of
// what gets hashed. The limit applies to text::scalarCount, not to the size in bytes.
std::string readPassword(const nlohmann::json& payload, std::string_view field) {
  const auto* value = fields::member(payload, field);
  if (!value || !value->is_string()) throw ServiceError("Password is required");
  const auto& password = value->get_ref<const std::string&>();
  auto length = text::scalarCount(password);
  if (length < 1 || length > 128) throw ServiceError("Password must contain 1\u2013128 characters");
  return password;
}

}  // namespace nuvelo::service
