// Parse error texts with their line and column, and the nesting limit's refusal.
#include "json_error.h"

#include <algorithm>
#include <cstdio>

#include "utf8.h"

namespace corvanel {

namespace {

std::string position_text(std::string_view text, std::size_t consumed) {
  consumed = std::min(consumed, text.size());
  const std::string_view read = text.substr(0, consumed);
  const auto lines = std::count(read.begin(), read.end(), '\n');
  const auto last_break = read.rfind('\n');
  const std::size_t column = last_break == std::string_view::npos ? consumed : consumed - last_break - 1;
  return " at line " + std::to_string(lines + 1) + " column " + std::to_string(column);
}

// The message without the tag, and for syntax errors without the library's own
// "parse error at line L, column C: " lead.
std::string library_message(const nlohmann::json::exception& error, bool has_position) {
  std::string message = error.what();
  if (const auto tag_end = message.find("] "); tag_end != std::string::npos) message.erase(0, tag_end + 2);
  if (const auto lead_end = message.find(": "); has_position && lead_end != std::string::npos) {
    message.erase(0, lead_end + 2);
  }
  return message;
}

// The library's notation for a character it does not show as it is.
std::string code_point_text(char32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "<U+%04X>", static_cast<unsigned>(code_point));
  return text;
}

// The library shows the token it stopped in byte by byte, so when it stops on the first byte of
// a character of several, its message holds that byte alone and is no longer UTF-8. That
// character is shown whole, in the library's notation, for it is the one to blame and is often
// one that cannot be seen (a no-break space, a byte-order mark, a line separator); any other
// byte that is not UTF-8 becomes U+FFFD.
std::string with_whole_characters(std::string message, std::string_view text, std::size_t consumed) {
  const auto error = find_utf8_error(message);
  if (!error) return message;
  consumed = std::min(consumed, text.size());
  for (std::size_t start = consumed; start > 0 && consumed - start < 4;) {
    const auto character = character_at(text, --start);
    if (!character) continue;
    const std::string_view read = text.substr(start, consumed - start);
    if (start + character->width > consumed && message.compare(error->valid_up_to, read.size(), read) == 0) {
      message.replace(error->valid_up_to, read.size(), code_point_text(character->code_point));
    }
    break;
  }
  return utf8_lossy(message);
}

// Where the first container beyond the nesting limit opens, in a text already known to parse.
std::size_t too_deep_offset(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// Takes every value and throws the parser's error as the tree parser does.
struct ErrorOnlySax {
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(nlohmann::json::number_integer_t) { return true; }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return true; }
  bool number_float(nlohmann::json::number_float_t, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(nlohmann::json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(std::string&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  template <class Error>
  bool parse_error(std::size_t, const std::string&, const Error& error) {
    throw error;
  }
};

// The parser's refusal of `text` with the byte at `at` replaced by U+0001, which takes the parser
// down the path any stray byte takes; the message then names `shown` where it names U+0001.
std::optional<std::string> refusal_of_stray_byte(std::string_view text, std::size_t at, std::string_view shown) {
  std::string stand_in(text);
  stand_in[at] = '\x01';
  try {
    ErrorOnlySax sax;
    nlohmann::json::sax_parse(stand_in, &sax);
  } catch (const nlohmann::json::exception& error) {
    std::string message = json_error_message(stand_in, error);
    // The parser stops at the stand-in, so its name is the last one in the message.
    if (const auto name = message.rfind("<U+0001>"); name != std::string::npos) message.replace(name, 8, shown);
    return message;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> nul_after_value_message(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return std::nullopt;
  return refusal_of_stray_byte(text, nul, "<U+0000>").value_or("syntax error: a NUL byte after the value");
}

std::optional<std::string> byte_order_mark_message(std::string_view text) {
  if (!text.starts_with(kByteOrderMark)) return std::nullopt;
  return refusal_of_stray_byte(text, 0, "<U+FEFF>").value_or("syntax error: a byte-order mark before the value");
}

std::string json_error_message(std::string_view text, const nlohmann::json::exception& error) {
  if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
    const std::size_t consumed = syntax->byte;
    return with_whole_characters(library_message(error, true), text, consumed) + position_text(text, consumed);
  }
  // Such as a number too large for a double; the library gives no position for it.
  return utf8_lossy(library_message(error, false));
}

std::string recursion_limit_message(std::string_view text) {
  return "recursion limit exceeded" + position_text(text, too_deep_offset(text));
}

}  // namespace corvanel
