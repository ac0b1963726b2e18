// A request's arguments as the fast parser read them. A string argument is a view into the parsed
// text, which the arguments keep alive, so a pasted image reaches its command without a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace corvanel {

enum class ArgType { null, boolean, number, string, array, object };

// The type's name as the argument errors show it ("null", "boolean", "number", …).
std::string_view type_name(ArgType type);

// One member of the arguments; arrays and objects only by their type.
struct ArgValue {
  ArgType type = ArgType::null;
  bool boolean = false;
  std::string_view text;  // a string's characters, valid while its CommandArgs lives
  // A number as the text wrote it: signed (it may have a minus sign), beyond the signed range, or
  // with a fraction or exponent.
  std::variant<std::int64_t, std::uint64_t, double> number;

  // An integer written without a minus sign and without fraction or exponent.
  std::optional<std::uint64_t> unsigned_value() const;
  double number_value() const;
};

struct RequestEnvelope;

class CommandArgs {
 public:
  // No arguments: an empty object.
  CommandArgs() = default;
  // The arguments of a value the host holds (an object, normally).
  explicit CommandArgs(const nlohmann::json& value);

  ArgType type() const;
  // The member of that key; of a repeated key the last one, as JSON.parse and the JSON library read it.
  // Nothing when the arguments are not an object.
  std::optional<ArgValue> find(std::string_view key) const;

  struct Parsed;

 private:
  explicit CommandArgs(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}
  friend std::optional<RequestEnvelope> parse_request_envelope(const std::string& text);

  std::shared_ptr<const Parsed> parsed_;  // null: an empty object
};

// Spare capacity a request text needs beyond its end to be read in place.
inline constexpr std::size_t kRequestTextPadding = 64;

// A message's text with that spare capacity.
std::string request_text(std::string_view text);

struct RequestEnvelope {
  std::string key;
  std::string command;
  CommandArgs args;
};

// The page's request text {"key": string, "command": string, "args"?: object}; nothing when it is
// anything else. Read in place when `text` has kRequestTextPadding bytes of spare capacity.
std::optional<RequestEnvelope> parse_request_envelope(const std::string& text);

}  // namespace corvanel
