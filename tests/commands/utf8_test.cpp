// UTF-8 validation texts and lossy conversion.
#include <gtest/gtest.h>

#include "utf8.h"

namespace corvanel {
namespace {

TEST(Utf8, ValidTextHasNoError) {
  // Two-, three- and four-byte sequences all pass.
  EXPECT_FALSE(find_utf8_error("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80").has_value());
}

TEST(Utf8, ErrorTextsNameTheSequenceAndIndex) {
  // The byte count is the length of the valid prefix before the bad byte: E2 82 then 'A' gives 2.
  // Overlong C0, a surrogate after ED and F4 90 above U+10FFFF fail at the second byte, so each
  // counts 1. "Incomplete" applies only when the text ends inside a sequence.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ab\xFF", "invalid utf-8 sequence of 1 bytes from index 2"},
      {"\xC0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // overlong lead
      {"x\xE2\x82"
       "A",
       "invalid utf-8 sequence of 2 bytes from index 1"},                  // third byte missing
      {"\xED\xA0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // surrogate
      {"\xF0\x9F\x98"
       "A",
       "invalid utf-8 sequence of 3 bytes from index 0"},
      {"\xF4\x90\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // above U+10FFFF
      {"ok\xE2\x82", "incomplete utf-8 byte sequence from index 2"},
      {"\xF0", "incomplete utf-8 byte sequence from index 0"},
  };
  for (const auto& [bytes, expected] : cases) {
    const auto error = find_utf8_error(bytes);
    ASSERT_TRUE(error.has_value()) << expected;
    EXPECT_EQ(utf8_error_message(*error), expected);
  }
}

TEST(Utf8, LossyReplacesEachBadSequenceOnce) {
  // Each bad prefix, including a truncated one at the end such as F0 9F, becomes exactly one
  // U+FFFD (EF BF BD).
  EXPECT_EQ(utf8_lossy("a\xFF"
                       "b\xE2\x82"
                       "c\xF0\x9F"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD"
            "c\xEF\xBF\xBD");
  // Valid text passes through unchanged.
  EXPECT_EQ(utf8_lossy("\xC3\xA9"), "\xC3\xA9");
}

}  // namespace
}  // namespace corvanel
