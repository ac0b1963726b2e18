// Request texts read by simdjson into a document the arguments share.
#include "bridge/command_args.h"

#include <simdjson.h>

namespace corvanel {

static_assert(kRequestTextPadding >= simdjson::SIMDJSON_PADDING);

struct CommandArgs::Parsed {
  simdjson::dom::document document;
  simdjson::dom::element value;  // points into `document`, which therefore never moves
};

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

ArgType type_of(element value) {
  switch (value.type()) {
    case element_type::ARRAY: return ArgType::array;
    case element_type::OBJECT: return ArgType::object;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return ArgType::number;
    case element_type::STRING: return ArgType::string;
    case element_type::BOOL: return ArgType::boolean;
    case element_type::NULL_VALUE: return ArgType::null;
  }
  return ArgType::null;
}

ArgValue value_of(element value) {
  ArgValue result;
  result.type = type_of(value);
  switch (value.type()) {
    case element_type::STRING: result.text = std::string_view(value); break;
    case element_type::BOOL: result.boolean = bool(value); break;
    case element_type::INT64: result.number = std::int64_t(value); break;
    case element_type::UINT64: result.number = std::uint64_t(value); break;
    case element_type::DOUBLE: result.number = double(value); break;
    default: break;
  }
  return result;
}

// The last member of that key.
std::optional<element> member(element object, std::string_view key) {
  std::optional<element> found;
  for (const auto [name, value] : simdjson::dom::object(object)) {
    if (name == key) found = value;
  }
  return found;
}

// The text read in place when it has the padding, else from a padded copy. The parser's buffers
// are kept for the thread's life, the document goes with the arguments.
std::shared_ptr<CommandArgs::Parsed> parse_text(const std::string& text) {
  thread_local simdjson::dom::parser parser;
  auto parsed = std::make_shared<CommandArgs::Parsed>();
  auto error = parser.parse_into_document(parsed->document, text).get(parsed->value);
  if (error == simdjson::DEPTH_ERROR) {
    // The JSON library has no depth limit: a parser as deep as the text can nest reads it.
    simdjson::dom::parser deep;
    if (deep.allocate(text.size(), text.size() / 2 + 1) != simdjson::SUCCESS) return nullptr;
    error = deep.parse_into_document(parsed->document, text).get(parsed->value);
  }
  if (error != simdjson::SUCCESS) return nullptr;
  return parsed;
}

// simdjson refuses a few other texts the JSON library reads (integers beyond 64 bits, a
// byte-order mark); those are read by the library and its own printing of them by simdjson, so every
// request is accepted or refused as it always was.
std::shared_ptr<CommandArgs::Parsed> parse_as_library_reads(const std::string& text) {
  if (auto parsed = parse_text(text)) return parsed;
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) return nullptr;
  return parse_text(value.dump());
}

}  // namespace

std::string_view type_name(ArgType type) {
  switch (type) {
    case ArgType::null: return "null";
    case ArgType::boolean: return "boolean";
    case ArgType::number: return "number";
    case ArgType::string: return "string";
    case ArgType::array: return "array";
    case ArgType::object: return "object";
  }
  return "null";
}

std::optional<std::uint64_t> ArgValue::unsigned_value() const {
  if (type != ArgType::number) return std::nullopt;
  if (const auto* value = std::get_if<std::uint64_t>(&number)) return *value;
  if (const auto* value = std::get_if<std::int64_t>(&number); value != nullptr && *value >= 0) {
    return static_cast<std::uint64_t>(*value);
  }
  return std::nullopt;
}

double ArgValue::number_value() const {
  return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

CommandArgs::CommandArgs(const nlohmann::json& value) : parsed_(parse_text(value.dump())) {}

ArgType CommandArgs::type() const { return parsed_ ? type_of(parsed_->value) : ArgType::object; }

std::optional<ArgValue> CommandArgs::find(std::string_view key) const {
  if (!parsed_ || parsed_->value.type() != element_type::OBJECT) return std::nullopt;
  auto found = member(parsed_->value, key);
  if (!found) return std::nullopt;
  return value_of(*found);
}

std::string request_text(std::string_view text) {
  std::string padded;
  padded.reserve(text.size() + kRequestTextPadding);
  padded.assign(text);
  return padded;
}

std::optional<RequestEnvelope> parse_request_envelope(const std::string& text) {
  auto parsed = parse_as_library_reads(text);
  if (!parsed || parsed->value.type() != element_type::OBJECT) return std::nullopt;
  auto key = member(parsed->value, "key");
  auto command = member(parsed->value, "command");
  if (!key || !key->is_string() || !command || !command->is_string()) return std::nullopt;
  RequestEnvelope envelope{std::string(std::string_view(*key)), std::string(std::string_view(*command)), {}};
  if (auto args = member(parsed->value, "args")) {
    if (!args->is_object()) return std::nullopt;
    parsed->value = *args;
    envelope.args = CommandArgs(std::move(parsed));
  }
  return envelope;
}

}  // namespace corvanel
