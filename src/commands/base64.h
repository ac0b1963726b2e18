// Standard Base64 with padding, and its strict decoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvanel {

std::string base64_encode(std::string_view bytes);

// Nothing unless the text is canonical padded standard Base64 (no white space, zero spare bits).
std::optional<std::string> base64_decode_strict(std::string_view text);

}  // namespace corvanel
