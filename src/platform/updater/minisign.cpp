// minisign key and signature parsing and verification.
#include "minisign.h"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

#include "bridge/matched_texts.h"

namespace corvanel::platform::updater {
namespace {

// hash_state_ is a 384-byte buffer aligned to 64 that holds libsodium's hashing state; the build
// fails if that state would not fit in it.
static_assert(sizeof(crypto_generichash_state) <= 384 && alignof(crypto_generichash_state) <= 64);

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// Strips spaces, tabs, CR and LF from both ends; an all-space text becomes empty, which
// parse_public_key reports as a missing key.
std::string_view trim(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> decode_base64(std::string_view text) {
  // Room for the decoded bytes with slack: a 56-character key line gets 56/4*3+3 = 45 bytes, and
  // the resize below cuts it to the 42 actually written.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // The end check refuses text with characters left after the point where the decoder stopped, so
  // a valid prefix followed by other characters does not pass.
  if (sodium_init() < 0 ||
      sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  // Splits on LF and drops one CR at the end of each line; a final newline adds no empty line, so
  // "a\nb\n" gives two lines while "a\n\nb" gives three.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

template <std::size_t N>
void copy_bytes(std::array<std::uint8_t, N>& to, std::string_view from) {
  std::memcpy(to.data(), from.data(), N);
}

std::string malformed_signature(std::string_view what) {
  return kUpdateSignatureMalformedPrefix + std::string(what) + ".";
}

}  // namespace

std::string key_id_text(const KeyId& id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (auto byte = id.rbegin(); byte != id.rend(); ++byte) {  // minisign prints the id as a little-endian number
    // Each byte yields its high then its low nibble, so an id stored as 01 02 03 04 05 06 07 08
    // prints as 0807060504030201.
    text += kDigits[*byte >> 4];
    text += kDigits[*byte & 15];
  }
  return text;
}

std::expected<MinisignPublicKey, std::string> parse_public_key_file(std::string_view text) {
  const std::string invalid = kUpdateKeyInvalidText;
  auto lines = lines_of(text);
  if (lines.size() < 2 || !lines[0].starts_with(kUntrustedPrefix)) return std::unexpected(invalid);
  auto bytes = decode_base64(trim(lines[1]));
  // The decoded key line is 42 bytes: the two-byte algorithm tag, which must be Ed, an 8-byte key
  // id at offset 2 and the 32-byte Ed25519 key at offset 10.
  if (!bytes || bytes->size() != 42 || bytes->compare(0, 2, "Ed") != 0) return std::unexpected(invalid);
  MinisignPublicKey key;
  copy_bytes(key.key_id, std::string_view(*bytes).substr(2, 8));
  copy_bytes(key.key, std::string_view(*bytes).substr(10, 32));
  return key;
}

std::expected<MinisignPublicKey, std::string> parse_public_key(std::string_view base64_text) {
  base64_text = trim(base64_text);
  if (base64_text.empty()) {
    return std::unexpected(std::string(kUpdateKeyMissingText));
  }
  auto text = decode_base64(base64_text);
  if (!text) return std::unexpected(std::string(kUpdateKeyNotBase64Text));
  return parse_public_key_file(*text);
}

std::expected<MinisignSignature, std::string> parse_signature_file(std::string_view text) {
  auto lines = lines_of(text);
  if (lines.size() < 4) return std::unexpected(malformed_signature("it has fewer than four lines"));
  if (!lines[0].starts_with(kUntrustedPrefix)) return std::unexpected(malformed_signature("no untrusted comment"));
  if (!lines[2].starts_with(kTrustedPrefix)) return std::unexpected(malformed_signature("no trusted comment"));
  auto signature = decode_base64(trim(lines[1]));
  // The signature line decodes to 74 bytes laid out as the key line: a two-byte tag, the 8-byte
  // key id, then 64 signature bytes; the global line is the bare 64 bytes.
  if (!signature || signature->size() != 74) return std::unexpected(malformed_signature("bad signature line"));
  auto global = decode_base64(trim(lines[3]));
  if (!global || global->size() != 64) return std::unexpected(malformed_signature("bad global signature line"));

  MinisignSignature parsed;
  if (signature->compare(0, 2, "ED") == 0) {
    parsed.prehashed = true;
  } else if (signature->compare(0, 2, "Ed") == 0) {
    parsed.prehashed = false;
  } else {
    return std::unexpected(std::string(kUpdateSignatureAlgorithmText));
  }
  copy_bytes(parsed.key_id, std::string_view(*signature).substr(2, 8));
  copy_bytes(parsed.signature, std::string_view(*signature).substr(10, 64));
  // The trusted comment is kept exactly as written after the prefix, not trimmed, because the
  // global signature covers these bytes; only a trailing CR is dropped by lines_of.
  parsed.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  copy_bytes(parsed.global_signature, *global);
  return parsed;
}

std::expected<MinisignSignature, std::string> parse_signature(std::string_view base64_text) {
  auto text = decode_base64(trim(base64_text));
  if (!text) return std::unexpected(malformed_signature("not valid Base64"));
  return parse_signature_file(*text);
}

SignatureCheck::SignatureCheck(const MinisignPublicKey& key, const MinisignSignature& signature)
    : key_(key), signature_(signature) {
  // Only the prehashed form needs the BLAKE2b state, set up for the 64-byte maximum digest; the
  // legacy form leaves it untouched and collects bytes in legacy_message_ instead.
  if (signature_.prehashed) {
    crypto_generichash_init(reinterpret_cast<crypto_generichash_state*>(hash_state_.data()), nullptr, 0,
                            crypto_generichash_BYTES_MAX);
  }
}

std::expected<SignatureCheck, std::string> SignatureCheck::start(const MinisignPublicKey& key,
                                                                 const MinisignSignature& signature) {
  if (sodium_init() < 0) return std::unexpected(std::string(kSignatureLibraryText));
  // Comparing ids first gives an error naming both ids when the package was signed with another
  // key, instead of a bare mismatch at the end.
  if (signature.key_id != key.key_id) {
    return std::unexpected(kUpdateSignatureOtherKeyPrefix + key_id_text(signature.key_id) + ", expected " +
                           key_id_text(key.key_id) + ").");
  }
  // The global signature covers the file's signature and the trusted comment together.
  std::string global_message(reinterpret_cast<const char*>(signature.signature.data()), signature.signature.size());
  // The signed message is the 64 raw signature bytes followed directly by the trusted comment
  // text, with no separator.
  global_message += signature.trusted_comment;
  if (crypto_sign_verify_detached(signature.global_signature.data(),
                                  reinterpret_cast<const unsigned char*>(global_message.data()), global_message.size(),
                                  key.key.data()) != 0) {
    return std::unexpected(std::string(kUpdateSignatureCommentText));
  }
  return SignatureCheck(key, signature);
}

void SignatureCheck::update(std::string_view bytes) {
  if (signature_.prehashed) {
    crypto_generichash_update(reinterpret_cast<crypto_generichash_state*>(hash_state_.data()),
                              reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  } else {
    // The legacy form keeps every byte in memory until finish, so its size grows with the package.
    legacy_message_.append(bytes);
  }
}

std::expected<void, std::string> SignatureCheck::finish() {
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  // Defaults to the collected legacy bytes; for the prehashed form the pointer moves to the
  // 64-byte digest, so the Ed25519 check runs over the digest instead of the file.
  const unsigned char* message = reinterpret_cast<const unsigned char*>(legacy_message_.data());
  std::size_t length = legacy_message_.size();
  if (signature_.prehashed) {
    crypto_generichash_final(reinterpret_cast<crypto_generichash_state*>(hash_state_.data()), digest.data(),
                             digest.size());
    message = digest.data();
    length = digest.size();
  }
  if (crypto_sign_verify_detached(signature_.signature.data(), message, length, key_.key.data()) != 0) {
    return std::unexpected(std::string(kUpdateSignatureMismatchText));
  }
  return {};
}

}  // namespace corvanel::platform::updater
