// The folder payload, path texts and managed names.
#include <gtest/gtest.h>

#include "data_folder.h"

namespace corvanel {
namespace {

TEST(FolderPayload, IsCompactWithFolderBeforeJson) {
  EXPECT_EQ(serialize_folder_payload(FolderPayload{}), R"({"folder":"","json":null})");
  EXPECT_EQ(serialize_folder_payload(FolderPayload{"/data/ü", std::string("{\"a\": 1}\n")}),
            R"({"folder":"/data/ü","json":"{\"a\": 1}\n"})");
}

// The lone 0xFF byte becomes U+FFFD, which is EF BF BD in UTF-8, and the bytes around it are kept.
TEST(PathText, ReplacesInvalidUtf8) {
  EXPECT_EQ(path_text(std::filesystem::path("/tmp/a\xFF"
                                            "b")),
            "/tmp/a\xEF\xBF\xBD"
            "b");
}

TEST(CheckManagedName, RefusesSeparatorsColonsAndDoubleDots) {
  using namespace std::string_literals;
  // Refused: empty names, both slash kinds, a colon, any "..", NUL, C0 controls, DEL, and the C1
  // controls U+0080 and U+009F (C2 80 and C2 9F). Each refusal gives the same text.
  for (const std::string& bad :
       {""s, "a/b"s, "a\\b"s, "c:x.png"s, ".."s, "a..b.png"s, "../x.json"s, "x/"s, "a\0.png"s, "\0"s, "a\x01"s,
        "a\x1F.png"s, "a\n.png"s, "a\x7F.png"s, "a\xC2\x80.png"s, "a\xC2\x9F"s}) {
    ASSERT_FALSE(check_managed_name(bad).has_value()) << bad;
    EXPECT_EQ(check_managed_name(bad).error(), "Invalid managed filename");
  }
  // Beyond the controls, other characters pass: U+00A0, U+00E9, U+2028.
  for (const char* good : {"a\xC2\xA0.png", "\xC3\xA9.png", "a\xE2\x80\xA8.png"}) {
    EXPECT_TRUE(check_managed_name(good).has_value()) << good;
  }
  // A leading dot, several dots, a single letter and a long digit name all pass.
  for (const char* good : {"1734000000000000000.png", ".hidden", "a.b.c", "x"}) {
    EXPECT_TRUE(check_managed_name(good).has_value()) << good;
  }
}

}  // namespace
}  // namespace corvanel
