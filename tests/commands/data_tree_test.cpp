// The compact data tree against the library's own tree: the same error texts, the same check
// and the same printed bytes, for a table of tricky texts and a generated corpus.
#include <gtest/gtest.h>

#include <random>

#include "data_tree.h"
#include "reprint_oracle.h"
#include "test_support.h"

namespace corvanel {
namespace {

using testing::minimal_data;
using testing::tree_difference;

// nested(3, "1") gives "[[[1]]]". With an empty inner part it gives empty arrays nested `depth`
// deep.
std::string nested(int depth, std::string_view inner = "") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

// The texts cover duplicate keys where the last one wins, including duplicates of the four checked
// keys. They also cover every escape, integers at both 64-bit limits and past them, overflowing
// and underflowing doubles, malformed UTF-8, a NUL after the value, and nesting at depths 127 to
// 129, some followed by syntax errors.
TEST(DataTree, AnswersTrickyTextsAsTheLibraryTreeDoes) {
  const std::vector<std::string> texts = {
      // Keys: order, duplicates (the last one wins), bytes beyond ASCII, escapes, the empty key.
      R"({"b":1,"a":2,"c":{"z":[],"y":{}}})",
      R"({"a":1,"a":2})",
      R"({"b":1,"a":2,"b":3,"a":[4],"c":5,"a":{"x":6}})",
      R"({"a":{"k":1,"k":{"j":2,"j":3}},"a":{"k":0}})",
      "{\"\xC3\xA9\":1,\"e\":2,\"Z\":3,\"\":4,\"\xF0\x9F\x98\x80\":5,\"\x7F\":6}",
      R"({"a\u0000b":1,"a":2,"a\nb":3,"a\"":4,"a\\":5,"\u00e9":6,"\u00e9":7})",
      R"({"schema":2,"version":"v1.2","characters":[],"settings":{},"schema":1})",
      R"({"schema":1,"version":"v1.2","characters":[],"settings":{},"schema":2})",
      R"({"schema":1,"version":"v1.2","characters":[],"settings":{},"settings":[]})",
      R"({"schema":1,"version":"v1.2","characters":{},"settings":{},"characters":[]})",
      R"({"schema":-1,"version":"v1.2","characters":[],"settings":{}})",
      R"({"schema":1e0,"version":"v1.2","characters":[],"settings":{}})",
      R"({"schema":1,"version":"v1\u002e2","characters":[],"settings":{}})",
      R"({"schema":18446744073709551617,"version":"v1.2","characters":[],"settings":{}})",
      minimal_data(),
      // Strings: every escape, control characters, delete, UTF-8 as it is.
      R"(["q\" b\\ s\/ \b\f\n\r\t", "\u0001\u001F\u007f\u0080\u00e9\uD83D\uDE00\uffff"])",
      "[\"\x7F \xC3\xA9 \xE2\x82\xAC \xEF\xBF\xBF \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\"]",
      // Numbers: integers at the edges of both integer types, and doubles in every form.
      "[0, -0, 0.0, -0.0, 1.0, 1e2, 1E2, 1e+2, 1e-2, 2.5, 0.1, 123.456, 1e300, -1.5e-7, 100e-2]",
      "[123456789012345678, -123456789012345678, 1234567890123456789, 9223372036854775807]",
      "[9223372036854775808, -9223372036854775808, -9223372036854775809, 18446744073709551615]",
      "[18446744073709551616, 123456789012345678901234567890, -99999999999999999999]",
      "[-9223372036854775809]",
      "[-9223372036854775808]",
      "[9999999999999999999]",
      "[-1000000000000000000]",
      "[1.7976931348623157e308, 4.9e-324, 2.2250738585072011e-308, 1e-400, -1e-400, 0.30000000000000004]",
      "[3.141592653589793238462643383279, 0.000001, 1e21, 1e22, 123e-20, 5e-324, 0e0, -0e-0]",
      // Literals, scalars at the top, white space, a byte-order mark.
      "[true, false, null, [], {}, [[]], [{}], {\"a\":[]}]",
      "  \t\r\n {\"a\" :\n1 ,\"b\":\t[ 1 , 2 ] }\n\t ",
      "null",
      "true",
      "-5",
      "\"text\"",
      "1.5",
      "\xEF\xBB\xBF{\"a\":1}",
      // Errors: syntax, strings, UTF-8, numbers, trailing text.
      "",
      " ",
      "{",
      "[",
      "{\"a\":1",
      "[1,]",
      "[,1]",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "{1:2}",
      "{\"a\"}",
      "01",
      "-01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "1e+",
      "0x10",
      "[1 2]",
      "tru",
      "nul",
      "falsy",
      "[True]",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\\ud800\\u0041\"",
      "\"a\nb\"",
      "\"a\tb\"",
      "\"\xC0\x80\"",
      "\"\xC1\xBF\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xF5\x80\x80\x80\"",
      "\"\xE2\x82\"",
      "\"\xE0\x80\xAF\"",
      "\"\xF0\x80\x80\x80\"",
      "\"\x80\"",
      "\"\xFF\"",
      "\"abc",
      "[2e2525]",
      "[-2e2525]",
      "[1e309]",
      "{}x",
      "{}\n{}",
      "[1]]",
      "\xEF\xBB{}",
      "[\"a\"\x00]",
      // A NUL byte after the value is text after it, on both parse paths and beyond the nesting limit.
      std::string("{}\0x", 4),
      minimal_data() + std::string("\0garbage{{{", 11),
      std::string("[1] \0 ", 6),
      std::string("\"a\0\"", 4),
      std::string("[\0]", 3),
      nested(129) + std::string("\0", 1),
      // Nesting at, beyond and beyond with a later syntax error.
      nested(128),
      nested(129),
      nested(200, "1"),
      nested(129) + ",",
      nested(300).substr(0, 450),
      "{\"a\":" + nested(127, "{\"b\":1}") + "}",
      "{\"a\":" + nested(128, "{}") + "}",
  };
  for (const std::string& text : texts) {
    const auto difference = tree_difference(text);
    // value_or keeps the failure message from dereferencing an empty optional when the texts
    // agree.
    EXPECT_FALSE(difference.has_value()) << "text: " << text << "\n" << difference.value_or("");
  }
}

// The later "schema":1 replaces the earlier 2, so the check passes. The reprint sorts keys by
// name, indents by two spaces and ends without a newline.
TEST(DataTree, KeepsTheLastOfDuplicateKeys) {
  const auto printed = check_and_reprint(R"({"schema":2,"version":"v1.2","characters":[],"settings":{},"schema":1})");
  ASSERT_TRUE(printed.has_value()) << printed.error();
  EXPECT_EQ(*printed, "{\n  \"characters\": [],\n  \"schema\": 1,\n  \"settings\": {},\n  \"version\": \"v1.2\"\n}");
}

// Random texts of every kind of value, printed compactly or spaced, with keys often repeated
// and out of order, and broken copies of them for the error paths.
class TextGenerator {
 public:
  // A fixed seed makes the corpus the same on every run, so a failure can be reproduced.
  explicit TextGenerator(unsigned seed) : random_(seed) {}

  std::string value(int depth) {
    // Past depth 6 only cases 0 to 5 can be chosen, which excludes arrays and objects and ends the
    // recursion. Cases 4 and 5 both give strings, doubling their weight. Case 6 is a scalar padded
    // with white space.
    switch (pick(depth > 6 ? 6 : 9)) {
      case 0: return "null";
      case 1: return pick(2) ? "true" : "false";
      case 2: return integer();
      case 3: return floating();
      case 4:
      case 5: return string();
      case 6: return space() + (pick(4) ? "\"" + key() + "\"" : integer()) + space();
      case 7: return array(depth);
      default: return object(depth);
    }
  }

  // A copy cut short, with a byte changed, or with a byte dropped.
  std::string broken(std::string text) {
    if (text.empty()) return "[";
    // pick(size) stays below size, so `at` is always a valid index.
    const std::size_t at = pick(static_cast<int>(text.size()));
    switch (pick(3)) {
      case 0: return text.substr(0, at);
      case 1: text[at] = "{}[]\",:\\0e.-x \x80\xC3"[pick(16)]; return text;
      default: return text.erase(at, 1);
    }
  }

 private:
  // The result is uniform in [0, below), so `below` must be at least 1.
  int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

  std::string space() {
    // Three of the seven choices are empty, so no white space is most common.
    static const char* spaces[] = {"", "", "", " ", "\n  ", "\t", "\r\n"};
    return spaces[pick(7)];
  }

  std::string digits(int most) {
    // The first digit is 1 to 9, which avoids a leading zero. Then 0 to `most` more digits follow,
    // so digits(24) reaches 25 digits, past the 64-bit range.
    std::string text(1, static_cast<char>('1' + pick(9)));
    for (int n = pick(most + 1); n > 0; --n) text.push_back(static_cast<char>('0' + pick(10)));
    return text;
  }

  std::string integer() {
    static const char* edges[] = {"0",
                                  "-0",
                                  "9223372036854775807",
                                  "9223372036854775808",
                                  "-9223372036854775808",
                                  "-9223372036854775809",
                                  "18446744073709551615",
                                  "18446744073709551616"};
    // One in five integers is an edge value just inside or just past the int64 and uint64 limits.
    if (pick(5) == 0) return edges[pick(8)];
    return (pick(3) == 0 ? "-" : "") + digits(pick(2) ? 3 : 24);
  }

  std::string floating() {
    // The integer part is "0" one time in three. A fraction follows two times in three, and an
    // exponent half the time with "-", "+" or no sign. The exponent is mostly under 25, and one
    // time in four under 400, which reaches overflow and underflow.
    std::string text = (pick(3) == 0 ? "-" : "") + (pick(3) == 0 ? std::string("0") : digits(pick(2) ? 2 : 20));
    if (pick(3) != 0)
      text += "." + std::string(1, static_cast<char>('0' + pick(10))) + (pick(2) ? digits(pick(18)) : "");
    if (pick(2) == 0) {
      text += pick(2) ? "e" : "E";
      text += std::string(pick(3) == 0 ? "-"
                          : pick(2)    ? "+"
                                       : "") +
              std::to_string(pick(4) == 0 ? pick(400) : pick(25));
    }
    return text;
  }

  std::string key() {
    static const char* pieces[] = {
        "a",   "b",    "B",    "id",  "name",    "\xC3\xA9", "\xE2\x80\x94", "\xF0\x9F\x98\x80",
        "\\n", "\\\"", "\\\\", "\\/", "\\u00e9", "\\u0001",  "\\t",          "\x7F",
        " ",   "z"};
    std::string text;
    // pick(3) gives 0 to 2 and the loop runs while n >= 0, so a key has 1 to 3 pieces. These are
    // mostly from the first eight; one time in four they come from all 18, including JSON escapes,
    // DEL and a space. The small vocabulary makes repeated keys common.
    for (int n = pick(3); n >= 0; --n) text += pieces[pick(pick(4) == 0 ? 18 : 8)];
    return text;
  }

  std::string string() { return "\"" + (pick(2) ? key() : key() + key() + key()) + "\""; }

  std::string array(int depth) {
    std::string text = "[" + space();
    // An array gets 0 to 4 elements, each one level deeper. The comma goes before every element
    // but the first.
    for (int n = pick(5), i = 0; i < n; ++i) text += (i ? "," : "") + space() + value(depth + 1) + space();
    return text + "]";
  }

  std::string object(int depth) {
    std::string text = "{" + space();
    // An object gets 0 to 5 members with keys drawn from key(), so duplicate keys within one
    // object are frequent.
    for (int n = pick(6), i = 0; i < n; ++i) {
      text += (i ? "," : "") + space() + "\"" + key() + "\"" + space() + ":" + space() + value(depth + 1);
    }
    return text + space() + "}";
  }

  std::mt19937 random_;
};

// Each of the 4000 generated values is compared as written and as a broken copy. ASSERT stops at
// the first disagreement, and the fixed seed lets it be reproduced.
TEST(DataTree, AnswersAGeneratedCorpusAsTheLibraryTreeDoes) {
  TextGenerator generator(20261215);
  for (int i = 0; i < 4000; ++i) {
    const std::string text = generator.value(0);
    for (const std::string& sample : {text, generator.broken(text)}) {
      const auto difference = tree_difference(sample);
      ASSERT_FALSE(difference.has_value()) << "text: " << sample << "\n" << *difference;
    }
  }
}

}  // namespace
}  // namespace corvanel
