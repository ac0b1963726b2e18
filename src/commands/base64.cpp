// Base64: libsodium's encoder and a strict decoder of our own.
#include "base64.h"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace corvanel {

std::string base64_encode(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();  // the terminating NUL
  return text;
}

namespace {

constexpr std::uint32_t kNotBase64 = 0xFFFFFFFF;

// Each character's six bits, shifted to where they sit in a group of three bytes; anything outside
// the alphabet (the padding "=" among it) is kNotBase64, whose high byte the OR of all groups keeps.
template <int Shift>
constexpr std::array<std::uint32_t, 256> kSextet = [] {
  std::array<std::uint32_t, 256> table{};
  table.fill(kNotBase64);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint32_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = i << Shift;
  return table;
}();

std::uint32_t group(const unsigned char* c) {
  return kSextet<18>[c[0]] | kSextet<12>[c[1]] | kSextet<6>[c[2]] | kSextet<0>[c[3]];
}

}  // namespace

// Table-driven rather than libsodium's decoder, which reads a pasted 10 MiB image several times
// slower than the bridge carries it. Canonical as before: groups of four, "=" only as the last one
// or two characters, and the bits the padding leaves over all zero.
std::optional<std::string> base64_decode_strict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::string();
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  const std::size_t groups = text.size() / 4 - 1;  // the last one is read apart
  std::string bytes(groups * 3 + 3 - padding, '\0');
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < groups; ++i, in += 4, out += 3) {
    const std::uint32_t value = group(in);
    seen |= value;
    out[0] = static_cast<unsigned char>(value >> 16);
    out[1] = static_cast<unsigned char>(value >> 8);
    out[2] = static_cast<unsigned char>(value);
  }
  // The last group with its padding read as "A", which adds zero bits.
  const unsigned char last[4] = {in[0], in[1], padding == 2 ? static_cast<unsigned char>('A') : in[2],
                                 padding >= 1 ? static_cast<unsigned char>('A') : in[3]};
  const std::uint32_t value = group(last);
  if (((seen | value) & ~0xFFFFFFu) != 0) return std::nullopt;
  const std::uint32_t spare = padding == 2 ? 0xFFFF : padding == 1 ? 0xFF : 0;
  if ((value & spare) != 0) return std::nullopt;
  out[0] = static_cast<unsigned char>(value >> 16);
  if (padding < 2) out[1] = static_cast<unsigned char>(value >> 8);
  if (padding < 1) out[2] = static_cast<unsigned char>(value);
  return bytes;
}

}  // namespace corvanel
