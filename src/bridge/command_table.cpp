// The argument kinds and the bridge's wording of a refused argument.
#include "bridge/command_table.h"

namespace corvanel {

// `command` is the shown name, including the family's prefix. The brief wording stops after the
// command name, so the problem's detail is dropped. For example, it gives "invalid args `width`
// for command `window:set_size`" whatever was wrong.
std::string argument_error(ArgWording wording, std::string_view command, const ArgProblem& problem) {
  std::string text = "invalid args `" + problem.key + "` for command `" + std::string(command) + "`";
  if (wording == ArgWording::detailed) text += ": " + problem.detail;
  return text;
}

// For arguments that are an array this reads "invalid args for command `x`: expected an object,
// found array".
std::string not_an_object_error(std::string_view command, ArgType found) {
  return "invalid args for command `" + std::string(command) + "`: expected an object, found " +
         std::string(type_name(found));
}

namespace arg {

std::string missing(std::string_view key) { return "missing required key `" + std::string(key) + "`"; }

// For example, a number given for a string key gives "invalid type: number, expected a string".
std::string mistyped(const ArgValue& found, std::string_view expected) {
  return "invalid type: " + std::string(type_name(found.type)) + ", expected " + std::string(expected);
}

namespace {

ArgProblem problem(std::string_view key, std::string detail) { return {std::string(key), std::move(detail)}; }

}  // namespace

// The returned view points into the parsed request text. It must not outlive `args`.
std::expected<String::Value, ArgProblem> String::decode(const CommandArgs& args) const {
  auto found = args.find(key);
  if (!found) return std::unexpected(problem(key, missing(key)));
  if (found->type != ArgType::string) return std::unexpected(problem(key, mistyped(*found, "a string")));
  return found->text;
}

std::expected<Boolean::Value, ArgProblem> Boolean::decode(const CommandArgs& args) const {
  auto found = args.find(key);
  if (!found) return std::unexpected(problem(key, missing(key)));
  if (found->type != ArgType::boolean) return std::unexpected(problem(key, mistyped(*found, "a boolean")));
  return found->boolean;
}

// An absent key and a null value both give nothing. Any other non-string is refused with the "a
// string or null" wording.
std::expected<OptionalString::Value, ArgProblem> OptionalString::decode(const CommandArgs& args) const {
  auto found = args.find(key);
  if (!found || found->type == ArgType::null) return std::nullopt;
  if (found->type != ArgType::string) return std::unexpected(problem(key, mistyped(*found, "a string or null")));
  return found->text;
}

// Never yields an ArgProblem: any type other than string simply reads as nothing.
std::expected<StringIfAny::Value, ArgProblem> StringIfAny::decode(const CommandArgs& args) const {
  auto found = args.find(key);
  if (!found || found->type != ArgType::string) return std::nullopt;
  return found->text;
}

// Negative integers, fractions and exponents all fail unsigned_value and share one wording. For
// example, -1 gives "invalid type: number, expected an unsigned integer". With max 100, a value of
// 250 gives "invalid value: 250, expected at most 100".
std::expected<Unsigned::Value, ArgProblem> Unsigned::decode(const CommandArgs& args) const {
  auto found = args.find(key);
  if (!found) return std::unexpected(problem(key, missing(key)));
  auto value = found->unsigned_value();
  if (!value) return std::unexpected(problem(key, mistyped(*found, "an unsigned integer")));
  if (*value > max) {
    return std::unexpected(
        problem(key, "invalid value: " + std::to_string(*value) + ", expected at most " + std::to_string(max)));
  }
  return *value;
}

// Unlike Unsigned, no upper bound is checked here.
std::expected<OptionalUnsigned::Value, ArgProblem> OptionalUnsigned::decode(const CommandArgs& args) const {
  auto found = args.find(key);
  if (!found || found->type == ArgType::null) return std::nullopt;
  auto value = found->unsigned_value();
  if (!value) return std::unexpected(problem(key, mistyped(*found, "an unsigned integer or null")));
  return *value;
}

}  // namespace arg
}  // namespace corvanel
