// UTF-8 validation by the maximal-subpart rule, so error lengths match the usual decoders.
#include "utf8.h"

namespace corvanel {

namespace {

// C0 and C1 could only start overlong two-byte forms and F5 to FF only code points past U+10FFFF,
// so they, like stray continuation bytes 80 to BF, get width 0.
int sequence_width(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF4) return 4;
  return 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The allowed range of the second byte, which rules out overlong forms, surrogates and
// code points above U+10FFFF.
bool second_byte_fits(unsigned char first, unsigned char second) {
  // E0 needs A0 or more (no overlong three-byte form), ED at most 9F (no surrogates), F0 at least
  // 90 (no overlong four-byte form), F4 at most 8F (nothing above U+10FFFF).
  switch (first) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return is_continuation(second);
  }
}

// Length of the valid sequence at `at`, or the error found there.
std::optional<Utf8Error> check_at(std::string_view bytes, std::size_t at, std::size_t& width_out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const int width = sequence_width(byte(at));
  width_out = static_cast<std::size_t>(width);
  if (width == 1) return std::nullopt;
  // A byte that cannot start a sequence is an error of length 1.
  if (width == 0) return Utf8Error{at, 1};
  for (int i = 1; i < width; ++i) {
    // Running out of bytes mid-sequence leaves error_len empty, the incomplete case.
    if (at + i >= bytes.size()) return Utf8Error{at, std::nullopt};
    const bool fits = i == 1 ? second_byte_fits(byte(at), byte(at + 1)) : is_continuation(byte(at + i));
    // The length is the count of bytes accepted before the bad one: for E2 82 41 the third byte
    // fails at i = 2, so the error covers 2 bytes.
    if (!fits) return Utf8Error{at, static_cast<std::size_t>(i)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Utf8Error> find_utf8_error(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t width = 0;
    if (auto error = check_at(bytes, at, width)) return error;
    at += width;
  }
  return std::nullopt;
}

std::optional<Utf8Character> character_at(std::string_view bytes, std::size_t at) {
  if (at >= bytes.size()) return std::nullopt;
  std::size_t width = 0;
  if (check_at(bytes, at, width)) return std::nullopt;
  // Indexed by width; entry 0 is never used because a width-0 byte fails the check above. For C3
  // A9: 0x03 << 6 | 0x29 gives U+00E9.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code_point = static_cast<unsigned char>(bytes[at]) & kLeadBits[width];
  for (std::size_t i = 1; i < width; ++i) {
    code_point = (code_point << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
  }
  return Utf8Character{code_point, width};
}

std::string utf8_error_message(const Utf8Error& error) {
  if (error.error_len) {
    return "invalid utf-8 sequence of " + std::to_string(*error.error_len) + " bytes from index " +
           std::to_string(error.valid_up_to);
  }
  return "incomplete utf-8 byte sequence from index " + std::to_string(error.valid_up_to);
}

std::string utf8_lossy(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t width = 0;
    if (auto error = check_at(bytes, at, width)) {
      text += "\xEF\xBF\xBD";
      // An incomplete tail yields a single U+FFFD and ends the text.
      if (!error->error_len) break;
      // Skipping just the maximal subpart keeps the next byte: E2 82 41 becomes U+FFFD followed by
      // "A".
      at += *error->error_len;
      continue;
    }
    text.append(bytes.substr(at, width));
    at += width;
  }
  return text;
}

bool contains_control_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A byte scan suffices because bytes below 0x80 never occur inside a multi-byte sequence.
    if (byte < 0x20 || byte == 0x7F) return true;
    // C1 controls are encoded as C2 80 to C2 9F.
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      return true;
    }
  }
  return false;
}

}  // namespace corvanel
