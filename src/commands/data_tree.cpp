// Parsing into the compact tree (simdjson for plain texts, the library's event parser for the
// rest), the schema check and the printer. Like the library's own tree, it sorts keys by
// their bytes and keeps the last of duplicate keys.
#include "data_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "data_schema.h"
#include "json_error.h"

namespace corvanel {

using nlohmann::json;
using Kind = DataTree::Kind;

// Receives the parser's events in text order. A container's children wait on a stack until it
// closes; an object's members are then sorted and copied to the tree's links in one piece.
class TreeBuilder {
 public:
  TreeBuilder(DataTree& tree, std::size_t text_size) : tree_(tree) {
    tree_.strings_.reserve(text_size);  // unescaped strings never grow
  }

  bool too_deep() const { return too_deep_; }

  bool null() { return add(Kind::null, 0); }
  bool boolean(bool value) { return add(Kind::boolean, value ? 1 : 0); }
  bool number_integer(json::number_integer_t value) { return add(Kind::integer, std::bit_cast<std::uint64_t>(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return add(Kind::unsigned_integer, value); }
  bool number_float(json::number_float_t value, const std::string&) {
    return add(Kind::floating, std::bit_cast<std::uint64_t>(value));
  }
  bool string(std::string& value) { return add_string(value); }
  bool key(std::string& value) { return add_string(value); }
  bool binary(json::binary_t&) { return true; }  // a JSON text holds none
  bool start_object(std::size_t) { return open(Kind::object); }
  bool start_array(std::size_t) { return open(Kind::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  // Thrown as the library's tree parser throws it, so both give one text.
  template <class Error>
  bool parse_error(std::size_t, const std::string&, const Error& error) {
    throw error;
  }

  // Forgets what was built, for a fresh parse of the same text.
  void reset() {
    tree_.nodes_.clear();
    tree_.links_.clear();
    tree_.strings_.clear();
    open_.clear();
    pending_.clear();
    too_deep_ = false;
  }

  bool add_string(std::string_view value) {
    if (too_deep_) return true;
    const std::size_t offset = tree_.strings_.size();
    tree_.strings_.append(value);
    return add(Kind::string, offset, value.size());
  }

 private:
  struct Open {
    std::size_t node;
    std::size_t first_child;  // in pending_
  };
  struct Member {
    std::string_view key;
    std::size_t key_node;
    std::size_t value_node;
  };

  bool add(Kind kind, std::uint64_t value, std::size_t size = 0) {
    if (too_deep_) return true;
    if (!open_.empty()) pending_.push_back(tree_.nodes_.size());
    tree_.nodes_.push_back({kind, size, value});
    return true;
  }

  bool open(Kind kind) {
    if (too_deep_) return true;
    // The library's tree parser refuses the container at this depth; the rest of the text
    // is still read so that a syntax error later on wins, as it does there.
    if (open_.size() >= static_cast<std::size_t>(kMaxNesting)) {
      too_deep_ = true;
      return true;
    }
    const std::size_t node = tree_.nodes_.size();
    add(kind, 0);
    open_.push_back({node, pending_.size()});
    return true;
  }

  bool close() {
    if (too_deep_) return true;
    const Open top = open_.back();
    open_.pop_back();
    DataTree::Node& node = tree_.nodes_[top.node];
    const auto first = pending_.begin() + static_cast<std::ptrdiff_t>(top.first_child);
    std::size_t entries = pending_.size() - top.first_child;
    if (node.kind == Kind::object) entries = sort_members(first, entries / 2) * 2;
    node.value = tree_.links_.size();
    node.size = node.kind == Kind::object ? entries / 2 : entries;
    tree_.links_.insert(tree_.links_.end(), first, first + static_cast<std::ptrdiff_t>(entries));
    pending_.resize(top.first_child);
    return true;
  }

  // Sorts the members by key, keeps the last of equal keys, and answers how many remain.
  std::size_t sort_members(std::vector<std::size_t>::iterator first, std::size_t count) {
    const auto key_at = [&](std::size_t i) { return tree_.string_at(tree_.nodes_[first[2 * i]]); };
    bool ascending = true;
    for (std::size_t i = 1; i < count && ascending; ++i) ascending = key_at(i - 1) < key_at(i);
    if (ascending) return count;

    members_.clear();
    for (std::size_t i = 0; i < count; ++i) members_.push_back({key_at(i), first[2 * i], first[2 * i + 1]});
    std::ranges::stable_sort(members_, {}, &Member::key);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (i + 1 < members_.size() && members_[i + 1].key == members_[i].key) continue;
      first[2 * kept] = members_[i].key_node;
      first[2 * kept + 1] = members_[i].value_node;
      ++kept;
    }
    return kept;
  }

  DataTree& tree_;
  bool too_deep_ = false;
  std::vector<Open> open_;
  std::vector<std::size_t> pending_;
  std::vector<Member> members_;
};

// Feeds a text simdjson has read to the builder. It gives up wherever the library's parser
// might answer otherwise, and the library's parser then reads the text from the start, so every
// error text and every rarer form stays the library's own.
class SimdReader {
 public:
  explicit SimdReader(TreeBuilder& builder) : builder_(builder) {}

  bool read(std::string_view text) {
    // The library alone decides on a broken byte-order mark and on "\u" escapes (lone surrogates
    // among them); any simdjson error, deeper nesting than the limit or a 65-bit integer
    // lands there too.
    if (text.starts_with('\xEF') || text.find("\\u") != std::string_view::npos) return false;
    // Kept for the thread's life: fresh buffers for a large text cost more than reading it.
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
    return value(root, 0);
  }

 private:
  bool value(simdjson::dom::element element, int depth) {
    using simdjson::dom::element_type;
    switch (element.type()) {
      case element_type::OBJECT: {
        if (depth >= kMaxNesting) return false;
        builder_.start_object(0);
        for (const auto [key, member] : simdjson::dom::object(element)) {
          builder_.add_string(key);
          if (!value(member, depth + 1)) return false;
        }
        return builder_.end_object();
      }
      case element_type::ARRAY: {
        if (depth >= kMaxNesting) return false;
        builder_.start_array(0);
        for (const simdjson::dom::element item : simdjson::dom::array(element)) {
          if (!value(item, depth + 1)) return false;
        }
        return builder_.end_array();
      }
      case element_type::STRING: return builder_.add_string(std::string_view(element));
      // Signed up to 2^63 - 1 whatever the sign, where the library makes unsigned what has no
      // minus sign; both kinds print alike and pass the check alike. Integers beyond 64 bits
      // are an error here, so the library reads them as it always has.
      case element_type::INT64: return builder_.number_integer(std::int64_t(element));
      case element_type::UINT64: return builder_.number_unsigned(std::uint64_t(element));
      // Correctly rounded, as the library's strtod is; an overflow is an error here.
      case element_type::DOUBLE: return builder_.number_float(double(element), kNoToken);
      case element_type::BOOL: return builder_.boolean(bool(element));
      case element_type::NULL_VALUE: return builder_.null();
    }
    return false;
  }

  static inline const std::string kNoToken;

  TreeBuilder& builder_;
};

std::expected<DataTree, std::string> DataTree::parse(std::string_view text) {
  if (auto refused = byte_order_mark_message(text)) return std::unexpected(std::move(*refused));
  DataTree tree;
  TreeBuilder builder(tree, text.size());
  if (SimdReader(builder).read(text)) {
    if (auto refused = nul_after_value_message(text)) return std::unexpected(std::move(*refused));
    return tree;
  }
  builder.reset();
  try {
    json::sax_parse(text, &builder);
  } catch (const json::exception& error) {
    return std::unexpected(json_error_message(text, error));
  }
  if (auto refused = nul_after_value_message(text)) return std::unexpected(std::move(*refused));
  if (builder.too_deep()) return std::unexpected(recursion_limit_message(text));
  return tree;
}

std::string_view DataTree::string_at(const Node& node) const {
  return std::string_view(strings_).substr(node.value, node.size);
}

const DataTree::Node* DataTree::member(const Node& object, std::string_view key) const {
  for (std::size_t i = 0; i < object.size; ++i) {
    const std::size_t entry = object.value + 2 * i;
    if (string_at(nodes_[links_[entry]]) == key) return &nodes_[links_[entry + 1]];
  }
  return nullptr;
}

std::expected<void, std::string> DataTree::check() const {
  const Node& root = nodes_.front();
  const auto holds = [&](std::string_view key, auto test) {
    const Node* value = root.kind == Kind::object ? member(root, key) : nullptr;
    return value != nullptr && test(*value);
  };
  const bool ok =
      root.kind == Kind::object &&
      holds("schema",
            [](const Node& v) {
              return (v.kind == Kind::integer || v.kind == Kind::unsigned_integer) &&
                     v.value == static_cast<std::uint64_t>(kDataSchema);
            }) &&
      holds("version", [&](const Node& v) { return v.kind == Kind::string && is_known_version(string_at(v)); }) &&
      holds("characters", [](const Node& v) { return v.kind == Kind::array; }) &&
      holds("settings", [](const Node& v) { return v.kind == Kind::object; });
  if (!ok) return std::unexpected(std::string(kMalformedDataText));
  return {};
}

namespace {

// JSON escapes for the quotation mark, the backslash and the control characters; every other
// byte, UTF-8 sequences included, is written as it is.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}();

void append_escaped(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t plain_from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!kNeedsEscape[byte]) continue;
    out.append(text.substr(plain_from, i - plain_from));
    plain_from = i + 1;
    switch (byte) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default: {
        const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
        out.append(escape, sizeof escape);
      }
    }
  }
  out.append(text.substr(plain_from));
  out.push_back('"');
}

template <class Integer>
void append_integer(Integer value, std::string& out) {
  std::array<char, 24> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

// The library's own shortest round-trip form, as its printer writes it ("1.0", "1e+300").
void append_float(double value, std::string& out) {
  std::array<char, 64> digits;
  const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace

void DataTree::print_value(const Node& node, std::size_t indent, std::string& out) const {
  switch (node.kind) {
    case Kind::null: out.append("null"); return;
    case Kind::boolean: out.append(node.value != 0 ? "true" : "false"); return;
    case Kind::integer: append_integer(std::bit_cast<std::int64_t>(node.value), out); return;
    case Kind::unsigned_integer: append_integer(node.value, out); return;
    case Kind::floating: append_float(std::bit_cast<double>(node.value), out); return;
    case Kind::string: append_escaped(string_at(node), out); return;
    case Kind::array:
    case Kind::object: break;
  }
  const bool object = node.kind == Kind::object;
  if (node.size == 0) {
    out.append(object ? "{}" : "[]");
    return;
  }
  out.append(object ? "{\n" : "[\n");
  const std::size_t inner = indent + 2;
  const std::size_t step = object ? 2 : 1;
  for (std::size_t i = 0; i < node.size; ++i) {
    if (i > 0) out.append(",\n");
    out.append(inner, ' ');
    const std::size_t entry = node.value + step * i;
    if (object) {
      append_escaped(string_at(nodes_[links_[entry]]), out);
      out.append(": ");
    }
    print_value(nodes_[links_[entry + step - 1]], inner, out);
  }
  out.push_back('\n');
  out.append(indent, ' ');
  out.push_back(object ? '}' : ']');
}

std::string DataTree::print() const {
  std::string out;
  out.reserve(strings_.size() + 16 * nodes_.size());
  print_value(nodes_.front(), 0, out);
  return out;
}

std::expected<void, std::string> check_data_json(std::string_view text) {
  auto tree = DataTree::parse(text);
  if (!tree) return std::unexpected(tree.error());
  return tree->check();
}

std::expected<std::string, std::string> check_and_reprint(std::string_view text) {
  auto tree = DataTree::parse(text);
  if (!tree) return std::unexpected(tree.error());
  if (auto checked = tree->check(); !checked) return std::unexpected(checked.error());
  return tree->print();
}

std::string with_trailing_newline(std::string text) {
  text.push_back('\n');
  return text;
}

}  // namespace corvanel
