// minisign's formats, written for tests.
#include "test_packages.h"

#include <sodium.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace corvanel::test {
namespace {

// Writes the 8 id bytes as 16 uppercase hex digits starting from the last byte. An id of 01
// followed by seven zero bytes gives "0000000000000001".
std::string key_id_hex(const unsigned char* id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 7; i >= 0; --i) {
    text += kDigits[id[i] >> 4];
    text += kDigits[id[i] & 15];
  }
  return text;
}

// Decodes standard Base64, skipping CR and LF, into a buffer as long as the text, which is always
// enough. It trims to the decoded length and throws on any other character.
std::string unbase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), "\r\n",
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    throw std::runtime_error("not Base64");
  }
  bytes.resize(length);
  return bytes;
}

std::string_view bytes_of(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

// ENCODED_LEN counts a terminating NUL, which the resize drops: 3 bytes give a 5-byte buffer and a
// 4-character string.
std::string base64(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Compresses in one call at level 1. Window bits 15 + 16 make zlib write a gzip header and
// trailer, and deflateBound sizes the output so Z_FINISH can finish at once; otherwise it throws.
std::string gzip(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("zlib could not compress");
  return out;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes an unencrypted minisign key pair. The public key is "Ed", a random 8-byte id and the
// 32-byte key, 42 bytes in all, under a comment naming the id in hex.
MinisignKeyPair make_minisign_key_pair() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES], id[8];
  crypto_sign_keypair(pk, sk);
  randombytes_buf(id, sizeof id);

  std::string public_key = "Ed";
  public_key += bytes_of(id, 8);
  public_key += bytes_of(pk, sizeof pk);

  // sig alg, kdf alg (none), checksum alg, salt, opslimit, memlimit, then key id, key and checksum.
  std::string secret = "Ed";
  // With no KDF, the salt, opslimit and memlimit stay zero. That puts 2 + 2 + 2 + 48 = 54 bytes
  // before the key id, the offset minisign_sign reads it from.
  secret += std::string(2, '\0');
  secret += "B2";
  secret += std::string(32 + 8 + 8, '\0');
  // keynum is the id followed by libsodium's 64-byte secret key, and the checksum is BLAKE2b-256
  // of "Ed" plus keynum. The secret becomes 54 + 8 + 64 + 32 = 158 bytes, the size minisign_sign
  // requires.
  std::string keynum = std::string(bytes_of(id, 8)) + std::string(bytes_of(sk, sizeof sk));
  unsigned char checksum[32];
  std::string checked = "Ed" + keynum;
  crypto_generichash(checksum, sizeof checksum, reinterpret_cast<const unsigned char*>(checked.data()), checked.size(),
                     nullptr, 0);
  secret += keynum;
  secret += bytes_of(checksum, sizeof checksum);

  return {"untrusted comment: minisign public key " + key_id_hex(id) + "\n" + base64(public_key) + "\n",
          "untrusted comment: minisign encrypted secret key\n" + base64(secret) + "\n"};
}

std::string minisign_sign(std::string_view secret_key_file, std::string_view bytes, SignatureForm form,
                          std::string_view trusted_comment) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  std::size_t line = secret_key_file.find('\n');
  if (line == std::string_view::npos) throw std::runtime_error("not a minisign secret key file");
  std::string secret = unbase64(secret_key_file.substr(line + 1));
  // Accepts only the unencrypted layout written above; the id sits at offset 54 and the secret key
  // at 62.
  if (secret.size() != 158 || secret.compare(0, 2, "Ed") != 0 || secret[2] != 0 || secret[3] != 0) {
    throw std::runtime_error("not an unencrypted minisign secret key");
  }
  const auto* id = reinterpret_cast<const unsigned char*>(secret.data() + 54);
  const auto* sk = reinterpret_cast<const unsigned char*>(secret.data() + 62);

  unsigned char signature[crypto_sign_BYTES];
  // The prehashed form signs a 64-byte BLAKE2b digest and is tagged "ED"; the legacy form signs
  // the raw bytes and is tagged "Ed".
  if (form == SignatureForm::prehashed) {
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    crypto_sign_detached(signature, nullptr, digest, sizeof digest, sk);
  } else {
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sk);
  }
  std::string signature_line = form == SignatureForm::prehashed ? "ED" : "Ed";
  signature_line += bytes_of(id, 8);
  signature_line += bytes_of(signature, sizeof signature);

  // The global signature covers the 64-byte package signature followed by the trusted comment, so
  // changing either breaks it.
  std::string global_message = std::string(bytes_of(signature, sizeof signature)) + std::string(trusted_comment);
  unsigned char global[crypto_sign_BYTES];
  crypto_sign_detached(global, nullptr, reinterpret_cast<const unsigned char*>(global_message.data()),
                       global_message.size(), sk);

  // Writes four lines: the untrusted comment, Base64 of tag, id and signature (74 bytes), the
  // trusted comment, and Base64 of the global signature.
  return "untrusted comment: signature from minisign secret key\n" + base64(signature_line) +
         "\ntrusted comment: " + std::string(trusted_comment) + "\n" + base64(bytes_of(global, sizeof global)) + "\n";
}

}  // namespace corvanel::test
