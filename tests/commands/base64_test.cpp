// Strict standard Base64.
#include <gtest/gtest.h>
#include <sodium.h>

#include <random>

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
           "Zg",        // padding missing
           "Zg=",       // padding short
           "Zm8",       // padding missing
           "Zh==",      // spare bits of the last symbol not zero
           "Zm9=",      // spare bits not zero
           "Zm9v\n",    // line break
           "Zm 9v",     // space
           "Zg==Zg==",  // padding inside
           "Z===",      // too much padding
           "-_8A",      // URL-safe alphabet
           "Zm9v=",     // length not a multiple of four
           "Zm9v====",  // padding after a full group
           "Zm9\xFF",   // a byte outside ASCII
           "\xD2\xF5\xD5\xF5",
       }) {
    EXPECT_FALSE(base64_decode_strict(bad).has_value()) << bad;
  }
}

// libsodium's strict decoder as the reference: the same texts must pass and give the same bytes.
std::optional<std::string> sodium_decoding(std::string_view text) {
  for (unsigned char c : text) {
    if (c > 127) return std::nullopt;  // libsodium 1.0.18 reads these as "/"
  }
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

TEST(Base64, DecodesAsLibsodiumsStrictDecoderDoes) {
  std::mt19937 random(7);
  auto pick = [&random](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
  const std::string replacements = std::string("AZaz09+/=-_ \n\0", 15) + "\x80\xFF";
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(pick(40), '\0');
    for (char& byte : bytes) byte = static_cast<char>(pick(256));
    std::string text = base64_encode(bytes);
    ASSERT_EQ(base64_decode_strict(text), bytes);
    // One or two edits: a character replaced, dropped or added.
    for (int edits = 1 + static_cast<int>(pick(2)); edits > 0; --edits) {
      const std::size_t at = pick(text.size() + 1);
      const char c = replacements[pick(replacements.size())];
      switch (pick(3)) {
        case 0:
          if (at < text.size()) text[at] = c;
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default: text.insert(at, 1, c);
      }
    }
    const auto decoded = base64_decode_strict(text);
    ASSERT_EQ(decoded, sodium_decoding(text)) << text;
    accepted += decoded.has_value();
  }
  EXPECT_GT(accepted, 1000);  // the edits leave enough texts valid to compare the bytes too
}

}  // namespace
}  // namespace corvanel
