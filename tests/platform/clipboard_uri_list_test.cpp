// The clipboard's file-list texts.
#include <gtest/gtest.h>

#include "platform/clipboard_uri_list.h"

namespace corvanel {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Only file URIs whose host is empty or "localhost" come back, percent-decoded; the comment line,
// the https URI, the URI for another host and the blank line all drop out.
TEST(UriList, DecodesLocalFileUrisAndSkipsTheRest) {
  EXPECT_EQ(paths_from_uri_list("file:///tmp/a%20b.png\r\n# comment\r\nhttps://example.org/x.png\r\n"
                                "file://localhost/tmp/c.png\r\nfile://otherhost/tmp/d.png\r\n\r\n"),
            (Paths{"/tmp/a b.png", "/tmp/c.png"}));
  // Each escape decodes to one raw byte, so the two escapes become the two UTF-8 bytes of a single
  // character.
  EXPECT_EQ(paths_from_uri_list("file:///tmp/%C3%A9.gif"), (Paths{"/tmp/\xC3\xA9.gif"}));
  EXPECT_TRUE(paths_from_uri_list("just some text").empty());
  EXPECT_TRUE(paths_from_uri_list("").empty());
}

TEST(GnomeCopiedFiles, SkipsTheActionLine) {
  EXPECT_EQ(paths_from_gnome_copied_files("copy\nfile:///tmp/a.png\nfile:///tmp/b.png"),
            (Paths{"/tmp/a.png", "/tmp/b.png"}));
  // The explicit length of 23 keeps the trailing NUL byte in the string, and that NUL adds no
  // path.
  EXPECT_EQ(paths_from_gnome_copied_files(std::string("cut\nfile:///tmp/a.png\n\0", 23)), (Paths{"/tmp/a.png"}));
  EXPECT_TRUE(paths_from_gnome_copied_files("copy\n").empty());
}

}  // namespace
}  // namespace corvanel
