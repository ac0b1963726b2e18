// The library's own tree, the reference that the compact DataTree must answer like; only the
// tests, the fuzz target and the save benchmark use it.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace corvanel::testing {

// Parses a data text; the parser's message with its position on failure.
std::expected<nlohmann::json, std::string> parse_json_text(std::string_view text);
// The four facts of the data file on a parsed value.
std::expected<void, std::string> check_data_value(const nlohmann::json& value);
// Two-space layout with sorted keys, without the final line feed.
std::string reprint(const nlohmann::json& value);

}  // namespace corvanel::testing
