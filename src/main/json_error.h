// The text of a JSON parse error, shared by every parser of data texts so they answer alike.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvanel {

// Re-printing recurses once per level; deeper texts are refused rather than risk the stack.
inline constexpr int kMaxNesting = 128;

// The library's message without its "[json.exception.<kind>] " tag, followed by
// " at line L column C" when the library knows where the text went wrong.
std::string json_error_message(std::string_view text, const nlohmann::json::exception& error);

// The refusal of a text that parses but nests deeper than kMaxNesting.
std::string recursion_limit_message(std::string_view text);

}  // namespace corvanel
