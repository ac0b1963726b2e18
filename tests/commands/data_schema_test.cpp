// The four facts the host checks of a data text.
#include <gtest/gtest.h>

#include "data_schema.h"
#include "data_tree.h"
#include "test_support.h"

namespace corvanel {
namespace {

using testing::minimal_data;

// An empty expected_error means the text must pass.
struct CheckCase {
  std::string text;
  std::string expected_error;  // empty: passes
};

// Passing takes the integer 1 as schema, a known version string, an array of characters and an
// object of settings. Extra keys and white space around the value are allowed. Every refused text
// gets the same kMalformedDataText, including 1.0 and "1" for schema, "v1.3" and "V1.2" for
// version, and a top-level array or null.
TEST(CheckDataJson, AcceptsTheFourFactsAndNothingElse) {
  const std::string malformed = kMalformedDataText;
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
      // On an unexpected refusal the error text is printed after the input.
      EXPECT_TRUE(checked.has_value()) << text << " -> " << checked.error();
    } else {
      ASSERT_FALSE(checked.has_value()) << text;
      EXPECT_EQ(checked.error(), expected_error) << text;
    }
  }
}

// Each listed version must pass with the minimal data. "v1.3" is refused in the test above.
TEST(CheckDataJson, EveryKnownVersionPasses) {
  for (const char* version : {"v0.1", "v0.2", "v0.3", "v0.4", "v0.5", "v0.6", "v1.0", "v1.1", "v1.2"}) {
    EXPECT_TRUE(check_data_json(minimal_data(version)).has_value()) << version;
  }
}

}  // namespace
}  // namespace corvanel
