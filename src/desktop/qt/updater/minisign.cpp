/*
 * Decodes minisign key and signature files and checks them with libsodium. Both parsers undo the
 * Base64 around the file, split it into lines, then decode the inner Base64 and cut it at fixed
 * offsets. Blake2b512 hashes a download piece by piece, and its digest goes with the parsed key
 * and signature into verifySignature. Failures are thrown as UpdateError, so a normal return from
 * verifySignature means that its checks passed.
 */
#include "desktop/qt/updater/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace nuvelo::desktop {

namespace {

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  // An upper bound: the 56 characters of a 42-byte key give 45 bytes of room. Skipped whitespace
  // only leaves more unused.
  std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium stops at the first foreign character and still reports
  // success; comparing the pointer rejects such text.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  out.resize(length);
  return out;
}

// The results are views into `text`, which must outlive them. Empty lines at the end are dropped
// but inner ones stay, so they still count against the expected number of lines.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

constexpr std::string_view kUntrusted = "untrusted comment:";
// The closing space belongs to the prefix, because the global signature covers just the text after
// it.
constexpr std::string_view kTrusted = "trusted comment: ";

// Does no bounds check: callers compare the exact size first.
template <std::size_t N>
void take(std::array<std::uint8_t, N>& out, const std::vector<std::uint8_t>& bytes,
          std::size_t offset) {
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), N, out.begin());
}

}  // namespace

MinisignKey parsePublicKey(std::string_view base64OfKeyFile) {
  const UpdateError invalid("The update key is not a valid minisign public key");
  const auto file = decodeBase64(base64OfKeyFile);
  if (!file) throw invalid;
  const auto fileLines =
      lines(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  if (fileLines.size() != 2 || !fileLines[0].starts_with(kUntrusted)) throw invalid;
  const auto key = decodeBase64(fileLines[1]);
  // 2 bytes of algorithm, 8 of key id and 32 of key make 42.
  if (!key || key->size() != 42 || (*key)[0] != 'E' || (*key)[1] != 'd') throw invalid;
  MinisignKey out;
  take(out.id, *key, 2);
  take(out.key, *key, 10);
  return out;
}

MinisignSignature parseSignature(std::string_view signature) {
  const UpdateError invalid("The update signature is not a valid minisign signature");
  while (!signature.empty() && (signature.front() == ' ' || signature.front() == '\n' ||
                                signature.front() == '\r' || signature.front() == '\t'))
    signature.remove_prefix(1);
  if (signature.empty()) throw UpdateError("The update has no signature");
  std::string text(signature);
  // The prefix tells the two forms apart: its colon cannot occur in Base64.
  if (!signature.starts_with(kUntrusted)) {
    const auto decoded = decodeBase64(signature);
    if (!decoded) throw invalid;
    text.assign(decoded->begin(), decoded->end());
  }
  const auto sigLines = lines(text);
  if (sigLines.size() != 4 || !sigLines[0].starts_with(kUntrusted) ||
      !sigLines[2].starts_with(kTrusted))
    throw invalid;
  const auto sig = decodeBase64(sigLines[1]);
  const auto global = decodeBase64(sigLines[3]);
  // 2 + 8 + 64 bytes make 74; the global signature is a bare 64.
  if (!sig || sig->size() != 74 || !global || global->size() != 64) throw invalid;
  MinisignSignature out;
  take(out.algorithm, *sig, 0);
  take(out.keyId, *sig, 2);
  take(out.signature, *sig, 10);
  out.trustedComment = std::string(sigLines[2].substr(kTrusted.size()));
  std::copy(global->begin(), global->end(), out.globalSignature.begin());
  return out;
}

void verifySignature(const MinisignKey& key, const MinisignSignature& signature,
                     const Blake2bDigest& digest) {
  // Differs from the key's tag "Ed" on purpose: "ED" marks a signature over the digest, and the
  // digest is all there is to check here.
  if (signature.algorithm != std::array<std::uint8_t, 2>{'E', 'D'})
    throw UpdateError("The update signature uses an unsupported algorithm");
  // Gives a clearer message than the signature check, which another key would fail too.
  if (signature.keyId != key.id)
    throw UpdateError("The update was signed with a key other than the update key");
  if (crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(),
                                  key.key.data()) != 0)
    throw UpdateError("The update signature does not match the downloaded file");
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trustedComment.begin(), signature.trustedComment.end());
  if (crypto_sign_verify_detached(signature.globalSignature.data(), global.data(), global.size(),
                                  key.key.data()) != 0)
    throw UpdateError("The update signature's trusted comment has been altered");
}

Blake2b512::Blake2b512() {
  // A repeated sodium_init returns 1, so only negative values are failures.
  if (sodium_init() < 0) throw UpdateError("The signature library could not start");
  // BLAKE2b mixes the output length into its start state, so finish has to ask for the same 64
  // bytes.
  crypto_generichash_init(&state_, nullptr, 0, crypto_generichash_BYTES_MAX);
}

void Blake2b512::update(std::span<const std::uint8_t> bytes) {
  crypto_generichash_update(&state_, bytes.data(), bytes.size());
}

Blake2bDigest Blake2b512::finish() {
  Blake2bDigest out;
  crypto_generichash_final(&state_, out.data(), out.size());
  return out;
}

}  // namespace nuvelo::desktop
