// minisign public keys and signatures, checked with libsodium: the prehashed "ED" form
// (Ed25519 over the BLAKE2b-512 of the file) and the legacy "Ed" form (over the file itself).
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace corvanel::platform::updater {

using KeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  bool prehashed = true;  // "ED"; false for the legacy "Ed"
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // without the "trusted comment: " prefix
  std::array<std::uint8_t, 64> global_signature{};
};

// The text of a minisign public key file (a comment line and the key line).
std::expected<MinisignPublicKey, std::string> parse_public_key_file(std::string_view text);
// The configured form: that file's text in Base64. An empty text is a missing key.
std::expected<MinisignPublicKey, std::string> parse_public_key(std::string_view base64_text);

// The text of a minisign signature file (untrusted comment, signature, trusted comment, global signature).
std::expected<MinisignSignature, std::string> parse_signature_file(std::string_view text);
// The manifest's form: that file's text in Base64.
std::expected<MinisignSignature, std::string> parse_signature(std::string_view base64_text);

// The key id as minisign prints it: 16 upper-case hex digits.
std::string key_id_text(const KeyId& id);

// Checks one file against a signature as its bytes arrive. The key id and the global signature
// over the trusted comment are checked before any byte is read, so a wrong key fails at once.
class SignatureCheck {
 public:
  static std::expected<SignatureCheck, std::string> start(const MinisignPublicKey& key,
                                                          const MinisignSignature& signature);
  void update(std::string_view bytes);
  // The signature over everything given to update().
  std::expected<void, std::string> finish();

 private:
  SignatureCheck(const MinisignPublicKey& key, const MinisignSignature& signature);
  MinisignPublicKey key_;
  MinisignSignature signature_;
  alignas(64) std::array<std::uint8_t, 384> hash_state_{};  // crypto_generichash_state, kept opaque here
  std::string legacy_message_;                              // the "Ed" form signs the bytes themselves
};

}  // namespace corvanel::platform::updater
