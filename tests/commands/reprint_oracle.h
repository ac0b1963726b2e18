// The library's own tree as the oracle of the compact data tree: both must answer every text alike.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "data_tree.h"
#include "reference_tree.h"

namespace corvanel::testing {

inline bool same_outcome(const std::expected<void, std::string>& a, const std::expected<void, std::string>& b) {
  return a.has_value() == b.has_value() && (a.has_value() || a.error() == b.error());
}

// How the compact tree's answer for a text differs from the library tree's; none when alike.
inline std::optional<std::string> tree_difference(std::string_view text) {
  const auto library = parse_json_text(text);
  const auto tree = DataTree::parse(text);
  if (library.has_value() != tree.has_value()) {
    return library ? "only the library parsed it; the tree said: " + tree.error()
                   : "only the tree parsed it; the library said: " + library.error();
  }
  if (!library) {
    if (library.error() == tree.error()) return std::nullopt;
    return "error texts differ:\n  library: " + library.error() + "\n  tree:    " + tree.error();
  }
  const auto library_check = check_data_value(*library);
  if (!same_outcome(library_check, tree->check())) return std::string("the schema checks differ");
  const std::string expected = reprint(*library);
  const std::string printed = tree->print();
  if (printed != expected) return "printed texts differ:\n  library: " + expected + "\n  tree:    " + printed;
  const auto combined = check_and_reprint(text);
  const bool combined_alike = combined.has_value() == library_check.has_value() &&
                              (combined ? *combined == expected : combined.error() == library_check.error());
  if (!combined_alike || !same_outcome(check_data_json(text), library_check)) {
    return std::string("check_and_reprint or check_data_json differ from the library");
  }
  return std::nullopt;
}

}  // namespace corvanel::testing
