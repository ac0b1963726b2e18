// Parsing, checking and printing with the library's tree, the slow form of DataTree.
#include "reference_tree.h"

#include "data_schema.h"
#include "json_error.h"

namespace corvanel::testing {

using nlohmann::json;

// Returning false from the callback at a container start makes the parser discard that container
// instead of descending into it; the flag records that this happened.
std::expected<json, std::string> parse_json_text(std::string_view text) {
  bool too_deep = false;
  const json::parser_callback_t limit_depth = [&too_deep](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxNesting) {
      too_deep = true;
      return false;
    }
    return true;
  };
  // The byte-order mark is checked before parsing because the library would skip it silently.
  if (auto refused = byte_order_mark_message(text)) return std::unexpected(std::move(*refused));
  try {
    json value = json::parse(text, limit_depth);
    // Both checks run only after a successful parse, so a syntax error anywhere in the text is
    // reported with the parser's own message first.
    if (auto refused = nul_after_value_message(text)) return std::unexpected(std::move(*refused));
    if (too_deep) return std::unexpected(recursion_limit_message(text));
    return value;
  } catch (const json::exception& error) {
    return std::unexpected(json_error_message(text, error));
  }
}

// A missing key makes holds false; every failed fact gives the same kMalformedDataText.
std::expected<void, std::string> check_data_value(const json& value) {
  const auto holds = [&](const char* key, auto test) {
    const auto it = value.find(key);
    return it != value.end() && test(*it);
  };
  const bool ok =
      value.is_object() &&
      holds("schema", [](const json& v) { return v.is_number_integer() && v.get<std::int64_t>() == kDataSchema; }) &&
      holds("version",
            [](const json& v) { return v.is_string() && is_known_version(v.get_ref<const std::string&>()); }) &&
      holds("characters", [](const json& v) { return v.is_array(); }) &&
      holds("settings", [](const json& v) { return v.is_object(); });
  if (!ok) return std::unexpected(std::string(kMalformedDataText));
  return {};
}

// The library's object keeps its keys sorted, so dump gives sorted keys with no final line feed.
std::string reprint(const json& value) { return value.dump(2); }

}  // namespace corvanel::testing
