// The request rule as the JSON library states it, the reference the fast reading must agree with:
// the same texts accepted, the same key and command, every argument of the same type and value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/command_args.h"

namespace corvanel::testing {

inline std::optional<nlohmann::json> library_reading(const std::string& text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (!value.is_object()) return std::nullopt;
  auto key = value.find("key");
  auto command = value.find("command");
  if (key == value.end() || !key->is_string() || command == value.end() || !command->is_string()) return std::nullopt;
  auto args = value.find("args");
  if (args != value.end() && !args->is_object()) return std::nullopt;
  return value;
}

// What differs between the two readings of `text`; nothing when they agree.
inline std::optional<std::string> request_difference(const std::string& text) {
  const auto expected = library_reading(text);
  const auto request = parse_request_envelope(request_text(text));
  if (request.has_value() != expected.has_value()) {
    return std::string(request ? "accepted" : "refused") + " where the library " + (request ? "refuses" : "accepts");
  }
  if (!request) return std::nullopt;
  if (request->key != (*expected)["key"] || request->command != (*expected)["command"]) return "key or command";
  const nlohmann::json args = expected->value("args", nlohmann::json::object());
  if (request->args.type() != ArgType::object) return "arguments not an object";
  for (const auto& [key, value] : args.items()) {
    const auto found = request->args.find(key);
    if (!found) return "no argument " + key;
    if (type_name(found->type) != value.type_name()) return "type of " + key;
    if (value.is_string() && found->text != value.get_ref<const std::string&>()) return "text of " + key;
    if (value.is_boolean() && found->boolean != value.get<bool>()) return "value of " + key;
    // The one reading that differs: "-0" is an unsigned zero here and a signed one in the library.
    // The page's JSON.stringify never writes it.
    const bool negative_zero =
        value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() == 0;
    if (value.is_number() && (found->number_value() != value.get<double>() ||
                              (!negative_zero && found->unsigned_value().has_value() != value.is_number_unsigned()))) {
      return "number " + key;
    }
  }
  return std::nullopt;
}

}  // namespace corvanel::testing
