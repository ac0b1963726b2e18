// The folder payload, path texts and managed names.
#include <gtest/gtest.h>

#include "data_folder.h"

namespace corvanel {
namespace {

// Keys are printed with folder first and no spaces; json carries the file text as an escaped
// string rather than parsed JSON, and a default payload gives "" and null.
TEST(FolderPayload, IsCompactWithFolderBeforeJson) {
  EXPECT_EQ(serialize_folder_payload(FolderPayload{}), R"({"folder":"","json":null})");
  EXPECT_EQ(serialize_folder_payload(FolderPayload{"/data/ü", std::string("{\"a\": 1}\n")}),
            R"({"folder":"/data/ü","json":"{\"a\": 1}\n"})");
}

TEST(PathText, ReplacesInvalidUtf8) {
  // Path bytes that are not valid UTF-8 turn into U+FFFD in the text.
  EXPECT_EQ(path_text(std::filesystem::path("/tmp/a\xFF" "b")), "/tmp/a\xEF\xBF\xBD" "b");
}

TEST(CheckManagedName, RefusesSeparatorsColonsAndDoubleDots) {
  // Every refused name gets the same error text.
  for (const char* bad : {"", "a/b", "a\\b", "c:x.png", "..", "a..b.png", "../x.json", "x/"}) {
    ASSERT_FALSE(check_managed_name(bad).has_value()) << bad;
    EXPECT_EQ(check_managed_name(bad).error(), "Invalid managed filename");
  }
  // Leading and single inner dots pass; only a ".." run is refused, as "a..b.png" shows.
  for (const char* good : {"1734000000000000000.png", ".hidden", "a.b.c", "x"}) {
    EXPECT_TRUE(check_managed_name(good).has_value()) << good;
  }
}

}  // namespace
}  // namespace corvanel
