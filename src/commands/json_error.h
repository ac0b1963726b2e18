// The text of a JSON parse error, shared by every parser of data texts so they answer alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvanel {

// Re-printing recurses once per level; deeper texts are refused rather than risk the stack.
inline constexpr int kMaxNesting = 128;

// The library's message without its "[json.exception.<kind>] " tag, followed by
// " at line L column C" when the library knows where the text went wrong. Always UTF-8: a
// character the parser stopped inside is shown whole as "<U+XXXX>".
std::string json_error_message(std::string_view text, const nlohmann::json::exception& error);

// The library's parser takes a NUL byte between tokens for the end of the text and ignores what
// follows it. Asked after a parse succeeded: the refusal of a text with a NUL after its value,
// in the words and with the position the parser gives any other byte there; none without one.
std::optional<std::string> nul_after_value_message(std::string_view text);

// The library's parser skips a byte-order mark at the start of a text; the page's parser does
// not, and neither does the data file's format allow one. Asked before parsing: the refusal of a
// text that starts with the mark, in the words the parser gives any other character there.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
std::optional<std::string> byte_order_mark_message(std::string_view text);

// The refusal of a text that parses but nests deeper than kMaxNesting.
std::string recursion_limit_message(std::string_view text);

}  // namespace corvanel
