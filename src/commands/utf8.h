// UTF-8 validation with the decoder's own error texts, and lossy conversion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvanel {

struct Utf8Error {
  std::size_t valid_up_to;
  std::optional<std::size_t> error_len;  // none: the text ends inside a sequence
};

std::optional<Utf8Error> find_utf8_error(std::string_view bytes);

struct Utf8Character {
  char32_t code_point;
  std::size_t width;  // in bytes
};

// The character whose sequence starts at `at`; none when no valid sequence starts there.
std::optional<Utf8Character> character_at(std::string_view bytes, std::size_t at);

// "invalid utf-8 sequence of N bytes from index I" or "incomplete utf-8 byte sequence from index I".
std::string utf8_error_message(const Utf8Error& error);

// Each invalid sequence becomes U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// Whether a UTF-8 text holds a control character: U+0000 to U+001F, U+007F or U+0080 to U+009F.
// The system's calls end a name at NUL, and no name of ours needs the others.
bool contains_control_character(std::string_view text);

}  // namespace corvanel
