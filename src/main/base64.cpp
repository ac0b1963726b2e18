// Base64 through libsodium, whose original-variant decoder is strict about padding and spare bits.
#include "base64.h"

#include <sodium.h>

#include <array>

namespace corvanel {

std::string base64_encode(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();  // the terminating NUL
  return text;
}

namespace {

// A table rather than find_first_not_of, which searches the 65 characters once for every
// character of the text: for a pasted 10 MiB image that cost more than the decoding.
constexpr std::array<bool, 256> kInAlphabet = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=")) {
    table[c] = true;
  }
  return table;
}();

bool only_alphabet(std::string_view text) {
  bool all = true;
  for (unsigned char c : text) all &= kInAlphabet[c];
  return all;
}

}  // namespace

std::optional<std::string> base64_decode_strict(std::string_view text) {
  // libsodium 1.0.18 reads every byte above 127 as "/", so the alphabet is checked first.
  if (!only_alphabet(text)) return std::nullopt;
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  // No characters are ignored, and without an end pointer trailing garbage fails the call.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                        nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace corvanel
