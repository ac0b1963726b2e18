// The reference tree's error texts and re-printing: the forms the compact tree is held to.
#include <gtest/gtest.h>

#include "data_tree.h"
#include "reference_tree.h"
#include "utf8.h"

namespace corvanel {
namespace {

using testing::parse_json_text;
using testing::reprint;

// The library's "json.exception" tag is stripped, and a line feed in the last-read text appears as
// <U+000A>.
TEST(JsonErrorText, IsTheParserMessageWithLineAndColumn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"a\":tru}", "syntax error while parsing value - invalid literal; last read: '\"a\":tru}' at line 1 column 9"},
      {"",
       "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal at line 1 "
       "column 0"},
      {"{}\nx",
       "syntax error while parsing value - invalid literal; last read: '{}<U+000A>x'; expected end of "
       "input at line 2 column 1"},
      {"{\n\"a\":\n}",
       "syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal at line 3 "
       "column 1"},
  };
  for (const auto& [text, expected] : cases) {
    const auto parsed = parse_json_text(text);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_EQ(parsed.error(), expected);
    EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos);
  }
}

// The parser stops on the first byte of a character of several; the message shows it whole and
// stays UTF-8, which the page needs to receive it as a text at all.
TEST(JsonErrorText, ShowsTheCharacterThatStoppedTheParserWhole) {
  const std::string after = "syntax error while parsing value - invalid literal; last read: '{}";
  const std::string expected_end = "'; expected end of input at line 1 column 3";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{}\xC2\xA0", after + "<U+00A0>" + expected_end},
      {"{}\xEF\xBB\xBF", after + "<U+FEFF>" + expected_end},
      {"{}\xC3\xA9", after + "<U+00E9>" + expected_end},
      {"{}\xE2\x80\xA8", after + "<U+2028>" + expected_end},
      {"{}\xF0\x9F\x98\x80", after + "<U+1F600>" + expected_end},
      {"{\"\xC3\xA9\":tr\xC3\xA9}",
       "syntax error while parsing value - invalid literal; last read: '\"\xC3\xA9\":tr<U+00E9>' at line 1 column 9"},
      {"[1,\n\xC2\xA0]",
       "syntax error while parsing value - invalid literal; last read: '1,<U+000A><U+00A0>' at line 2 column 1"},
      {"\xC2\xA0{}", "syntax error while parsing value - invalid literal; last read: '<U+00A0>' at line 1 column 1"},
      // The library skips a byte-order mark at the start; the data file's format does not allow one.
      {"\xEF\xBB\xBF{}",
       "syntax error while parsing value - invalid literal; last read: '<U+FEFF>' at line 1 column 1"},
      // Bytes that are no UTF-8 in the text itself.
      {"{}\xC2", after + "\xEF\xBF\xBD" + expected_end},
      {"\xEF\xBB{}",
       "syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if given; last read: "
       "'\xEF\xBF\xBD{' at line 1 column 3"},
  };
  // find_utf8_error finding nothing shows the message is valid UTF-8 even when the input was not.
  for (const auto& [text, expected] : cases) {
    const auto parsed = parse_json_text(text);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_EQ(parsed.error(), expected);
    EXPECT_FALSE(find_utf8_error(parsed.error()).has_value()) << parsed.error();
  }
}

// The overflowing number is named in the message without the library tag.
TEST(JsonErrorText, ANumberBeyondDoubleRangeIsAnErrorWithoutTheLibraryTag) {
  const auto parsed = parse_json_text("[2e2525]");
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error(), "number overflow parsing '2e2525'");
}

// 128 nested arrays parse; with 100,000 the error points at column 129, the first bracket past
// that depth.
TEST(JsonErrorText, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
  const std::string fine = std::string(128, '[') + std::string(128, ']');
  EXPECT_TRUE(parse_json_text(fine).has_value());
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const auto parsed = parse_json_text(deep);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error(), "recursion limit exceeded at line 1 column 129");
}

// Keys sort by bytes: "Z" precedes "a", and "é" follows "e" because its first byte is above every
// ASCII byte.
TEST(Reprint, SortsKeysByBytesAndUsesTheTwoSpaceLayout) {
  const std::string text =
      R"({"version":"v1.2","settings":{"b":[],"a":{},"Z":true},"schema":1,"characters":[{"name":"é","id":"x"}],)"
      R"("rankOverride":null,"focus":["x"],"é":1,"e":2})";
  const std::string expected = R"({
  "characters": [
    {
      "id": "x",
      "name": "é"
    }
  ],
  "e": 2,
  "focus": [
    "x"
  ],
  "rankOverride": null,
  "schema": 1,
  "settings": {
    "Z": true,
    "a": {},
    "b": []
  },
  "version": "v1.2",
  "é": 1
})";
  EXPECT_EQ(reprint(*parse_json_text(text)), expected);
}

TEST(Reprint, EscapesOnlyQuotesBackslashesAndControlCharacters) {
  const std::string text = "[\"q\\\" b\\\\ s/ \\u0001\\u001f\\b\\f\\n\\r\\t \x7f \\u00e9 \xF0\x9F\x98\x80\"]";
  const std::string expected =
      "[\n  \"q\\\" b\\\\ s/ \\u0001\\u001f\\b\\f\\n\\r\\t \x7f \xC3\xA9 \xF0\x9F\x98\x80\"\n]";
  EXPECT_EQ(reprint(*parse_json_text(text)), expected);
}

// Integers up to the largest unsigned 64-bit value stay plain; a double keeps a decimal point, so
// 1e2 prints as 100.0 and 1e300 as 1e+300.
TEST(Reprint, PrintsIntegersPlainAndOtherNumbersInTheirShortestForm) {
  const std::string text = "[0, -7, 120, 18446744073709551615, 0.1, 2.5, 1e2, 1.0, 123.456, 1e300]";
  EXPECT_EQ(
      reprint(*parse_json_text(text)),
      "[\n  0,\n  -7,\n  120,\n  18446744073709551615,\n  0.1,\n  2.5,\n  100.0,\n  1.0,\n  123.456,\n  1e+300\n]");
}

TEST(Reprint, ReprintingIsStable) {
  // with_trailing_newline appends one line feed; reprinting that output reproduces it byte for
  // byte, ending in exactly one line feed.
  const std::string once = with_trailing_newline(reprint(*parse_json_text(R"({"b":{"d":[1,{"f":2,"e":3}]},"a":""})")));
  EXPECT_EQ(with_trailing_newline(reprint(*parse_json_text(once))), once);
  EXPECT_EQ(once.back(), '\n');
  EXPECT_NE(once[once.size() - 2], '\n');
}

}  // namespace
}  // namespace corvanel
