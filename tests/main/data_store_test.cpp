// The schema check, the JSON error text, re-printing and the folder payload.
#include <gtest/gtest.h>

#include "data_store.h"
#include "test_support.h"

namespace corvanel {
namespace {

using testing::minimal_data;

// Pairs an input text with the error expected for it.
struct CheckCase {
  std::string text;
  std::string expected_error;  // empty: passes
};

TEST(CheckDataJson, AcceptsTheFourFactsAndNothingElse) {
  const std::string malformed = kMalformedDataText;
  // Extra keys and surrounding whitespace pass. The schema must be the integer 1, so 1.0 and "1"
  // fail. The version must be a listed string and is case-sensitive. Characters must be an array,
  // settings an object, and the top level an object.
  const std::vector<CheckCase> cases = {
      {minimal_data(), ""},
      {R"({"schema":1,"version":"v0.1","characters":[],"settings":{},"extra":[1],"focus":"any"})", ""},
      {"  \n" + minimal_data("v1.1") + "\n\t ", ""},
      {R"({"schema":1.0,"version":"v1.2","characters":[],"settings":{}})", malformed},
      {R"({"schema":"1","version":"v1.2","characters":[],"settings":{}})", malformed},
      {R"({"schema":2,"version":"v1.2","characters":[],"settings":{}})", malformed},
      {R"({"version":"v1.2","characters":[],"settings":{}})", malformed},
      {R"({"schema":1,"version":"v1.3","characters":[],"settings":{}})", malformed},
      {R"({"schema":1,"version":"V1.2","characters":[],"settings":{}})", malformed},
      {R"({"schema":1,"version":1.2,"characters":[],"settings":{}})", malformed},
      {R"({"schema":1,"version":"v1.2","characters":{},"settings":{}})", malformed},
      {R"({"schema":1,"version":"v1.2","characters":[]})", malformed},
      {R"({"schema":1,"version":"v1.2","characters":[],"settings":[]})", malformed},
      {R"({"schema":1,"version":"v1.2","characters":[],"settings":null})", malformed},
      {R"([{"schema":1}])", malformed},
      {"null", malformed},
  };
  for (const auto& [text, expected_error] : cases) {
    const auto checked = check_data_json(text);
    if (expected_error.empty()) {
      // On an unexpected refusal, the failure message shows the error text.
      EXPECT_TRUE(checked.has_value()) << text << " -> " << checked.error();
    } else {
      ASSERT_FALSE(checked.has_value()) << text;
      EXPECT_EQ(checked.error(), expected_error) << text;
    }
  }
}

TEST(CheckDataJson, EveryKnownVersionPasses) {
  // The list jumps from v0.6 to v1.0, and v1.3 is refused in the cases above.
  for (const char* version : {"v0.1", "v0.2", "v0.3", "v0.4", "v0.5", "v0.6", "v1.0", "v1.1", "v1.2"}) {
    EXPECT_TRUE(check_data_json(minimal_data(version)).has_value()) << version;
  }
}

TEST(JsonErrorText, IsTheParserMessageWithLineAndColumn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"a\":tru}", "syntax error while parsing value - invalid literal; last read: '\"a\":tru}' at line 1 column 9"},
      {"", "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal at line 1 "
           "column 0"},
      {"{}\nx", "syntax error while parsing value - invalid literal; last read: '{}<U+000A>x'; expected end of "
                "input at line 2 column 1"},
      {"{\n\"a\":\n}", "syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal at line 3 "
                       "column 1"},
  };
  for (const auto& [text, expected] : cases) {
    const auto parsed = parse_json_text(text);
    ASSERT_FALSE(parsed.has_value()) << text;
    EXPECT_EQ(parsed.error(), expected);
    // The library's "json.exception" tag is stripped from every message.
    EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos);
  }
}

TEST(JsonErrorText, ANumberBeyondDoubleRangeIsAnErrorWithoutTheLibraryTag) {
  // An exponent whose value exceeds the double range is reported as an overflow of that literal.
  const auto parsed = parse_json_text("[2e2525]");
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error(), "number overflow parsing '2e2525'");
}

TEST(JsonErrorText, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
  // 128 levels of nesting are accepted; the 129th opening bracket is refused, hence column 129.
  const std::string fine = std::string(128, '[') + std::string(128, ']');
  EXPECT_TRUE(parse_json_text(fine).has_value());
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const auto parsed = parse_json_text(deep);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error(), "recursion limit exceeded at line 1 column 129");
}

// Keys sort by raw bytes: "Z" (0x5A) comes before "a", and "é" (0xC3 0xA9) comes after every ASCII
// key. Indentation is two spaces with `"key": value`, and empty containers print as {} and [].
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
  const std::string expected = "[\n  \"q\\\" b\\\\ s/ \\u0001\\u001f\\b\\f\\n\\r\\t \x7f \xC3\xA9 \xF0\x9F\x98\x80\"\n]";
  EXPECT_EQ(reprint(*parse_json_text(text)), expected);
}

TEST(Reprint, PrintsIntegersPlainAndOtherNumbersInTheirShortestForm) {
  // The integer 18446744073709551615 prints exactly, while 1e2 is a floating value and prints as
  // 100.0. A float 1.0 keeps its ".0", and 1e300 prints as 1e+300.
  const std::string text = "[0, -7, 120, 18446744073709551615, 0.1, 2.5, 1e2, 1.0, 123.456, 1e300]";
  EXPECT_EQ(reprint(*parse_json_text(text)),
            "[\n  0,\n  -7,\n  120,\n  18446744073709551615,\n  0.1,\n  2.5,\n  100.0,\n  1.0,\n  123.456,\n  1e+300\n]");
}

TEST(Reprint, ReprintingIsStable) {
  // with_trailing_newline must leave exactly one final line feed; the checks below test the last
  // two characters.
  const std::string once = with_trailing_newline(reprint(*parse_json_text(R"({"b":{"d":[1,{"f":2,"e":3}]},"a":""})")));
  // Reprinting its own output must give the same bytes.
  EXPECT_EQ(with_trailing_newline(reprint(*parse_json_text(once))), once);
  EXPECT_EQ(once.back(), '\n');
  EXPECT_NE(once[once.size() - 2], '\n');
}

TEST(FolderPayload, IsCompactWithFolderBeforeJson) {
  EXPECT_EQ(serialize_folder_payload(FolderPayload{}), R"({"folder":"","json":null})");
  EXPECT_EQ(serialize_folder_payload(FolderPayload{"/data/ü", std::string("{\"a\": 1}\n")}),
            R"({"folder":"/data/ü","json":"{\"a\": 1}\n"})");
}

TEST(PathText, ReplacesInvalidUtf8) {
  EXPECT_EQ(path_text(std::filesystem::path("/tmp/a\xFF" "b")), "/tmp/a\xEF\xBF\xBD" "b");
}

TEST(CheckManagedName, RefusesSeparatorsColonsAndDoubleDots) {
  for (const char* bad : {"", "a/b", "a\\b", "c:x.png", "..", "a..b.png", "../x.json", "x/"}) {
    ASSERT_FALSE(check_managed_name(bad).has_value()) << bad;
    EXPECT_EQ(check_managed_name(bad).error(), "Invalid managed filename");
  }
  for (const char* good : {"1734000000000000000.png", ".hidden", "a.b.c", "x"}) {
    EXPECT_TRUE(check_managed_name(good).has_value()) << good;
  }
}

}  // namespace
}  // namespace corvanel
