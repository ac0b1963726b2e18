// Test update packages: minisign key pairs and signature files made with libsodium, and gzip.
// The private keys it reads sign test packages and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace corvanel::test {

struct MinisignKeyPair {
  std::string public_key_file;  // "untrusted comment: …" and the key line
  std::string secret_key_file;  // unencrypted minisign secret key
};

MinisignKeyPair make_minisign_key_pair();

enum class SignatureForm { prehashed, legacy };

// The text of a .minisig file over `bytes`; throws when the secret key file is not one.
std::string minisign_sign(std::string_view secret_key_file, std::string_view bytes,
                          SignatureForm form = SignatureForm::prehashed,
                          std::string_view trusted_comment = "timestamp:0\tfile:corvanel.gz");

std::string base64(std::string_view bytes);
// One gzip member, as `gzip -c` writes it.
std::string gzip(std::string_view bytes);
std::string read_file(const std::string& path);

}  // namespace corvanel::test
