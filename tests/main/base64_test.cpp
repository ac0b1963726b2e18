// Strict standard Base64.
#include <gtest/gtest.h>

#include "base64.h"

namespace corvanel {
namespace {

TEST(Base64, EncodesWithPadding) {
  EXPECT_EQ(base64_encode(""), "");
  EXPECT_EQ(base64_encode("f"), "Zg==");
  EXPECT_EQ(base64_encode("fo"), "Zm8=");
  EXPECT_EQ(base64_encode("foo"), "Zm9v");
  EXPECT_EQ(base64_encode(std::string("\xFB\xFF\x00", 3)), "+/8A");
}

TEST(Base64, DecodesCanonicalText) {
  EXPECT_EQ(base64_decode_strict(""), std::string());
  EXPECT_EQ(base64_decode_strict("Zg=="), "f");
  EXPECT_EQ(base64_decode_strict("Zm8="), "fo");
  EXPECT_EQ(base64_decode_strict("Zm9vYmFy"), "foobar");
  EXPECT_EQ(base64_decode_strict("+/8A"), std::string("\xFB\xFF\x00", 3));
}

TEST(Base64, RefusesEverythingThatIsNotCanonical) {
  for (const char* bad : {
           "Zg",         // padding missing
           "Zg=",        // padding short
           "Zm8",        // padding missing
           "Zh==",       // spare bits of the last symbol not zero
           "Zm9=",       // spare bits not zero
           "Zm9v\n",     // line break
           "Zm 9v",      // space
           "Zg==Zg==",   // padding inside
           "Z===",       // too much padding
           "-_8A",       // URL-safe alphabet
           "Zm9v=",      // length not a multiple of four
           "Zm9v====",   // padding after a full group
           "Zm9\xFF",    // a byte outside ASCII
           "\xD2\xF5\xD5\xF5",
       }) {
    EXPECT_FALSE(base64_decode_strict(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace corvanel
