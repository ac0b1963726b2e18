// A data text parsed once into a compact tree for the schema check and re-printing.
//
// It answers the same error texts and prints the same bytes as the library's own tree (the
// tests and the fuzz target compare the two), but keeps the values in flat arrays instead of the library's tree of
// maps, whose building and printing cost a large planner several times the writing of its file.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace corvanel {

class DataTree {
 public:
  // The parser's message with its position on failure.
  static std::expected<DataTree, std::string> parse(std::string_view text);

  // The four facts the host checks of a data file.
  std::expected<void, std::string> check() const;

  // Two-space layout with keys sorted by their bytes, without the final line feed.
  std::string print() const;

  enum class Kind : std::uint8_t { null, boolean, integer, unsigned_integer, floating, string, array, object };

  struct Node {
    Kind kind = Kind::null;
    // A string's length in bytes, an array's elements, an object's members.
    std::size_t size = 0;
    // A string's offset in `strings`, a container's first entry in `links`, a boolean or a
    // number's bits.
    std::uint64_t value = 0;
  };

 private:
  friend class TreeBuilder;

  DataTree() = default;

  std::string_view string_at(const Node& node) const;
  const Node* member(const Node& object, std::string_view key) const;
  void print_value(const Node& node, std::size_t indent, std::string& out) const;

  std::vector<Node> nodes_;         // in the order of the text; the first is the whole value
  std::vector<std::size_t> links_;  // per container its children; per object member a key, then its value
  std::string strings_;             // the unescaped bytes of every string and key
};

// The four facts the host checks of a data text: the parser's message or kMalformedDataText.
std::expected<void, std::string> check_data_json(std::string_view text);

// check_data_json and re-printing from one parse: the re-printed text without its final line feed.
std::expected<std::string, std::string> check_and_reprint(std::string_view text);

// The stored form ends with exactly one line feed.
std::string with_trailing_newline(std::string text);

}  // namespace corvanel
