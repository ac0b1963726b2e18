// Atomic writes and the input/output error text.
#include <gtest/gtest.h>

#include "test_support.h"
#include "write_atomic.h"

namespace corvanel {
namespace {

using testing::file_names;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

TEST(TemporaryPath, ReplacesTheExtensionWithTheTimeName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/d/corvanel.json", "/d/corvanel.123.tmp"},
      {"/d/data-folder.txt", "/d/data-folder.123.tmp"},
      {"/d/write-probe-99", "/d/write-probe-99.123.tmp"},
      {"/d/images/1.png", "/d/images/1.123.tmp"},
      {"/d/.hidden", "/d/.hidden.123.tmp"},
      {"/d/.window-state.json", "/d/.window-state.123.tmp"},
      {"/d/archive.tar.gz", "/d/archive.tar.123.tmp"},
      {"/d/trailing.", "/d/trailing.123.tmp"},
  };
  for (const auto& [target, expected] : cases) {
    EXPECT_EQ(temporary_path_for(target, "123").string(), expected) << target;
  }
}

TEST(WriteAtomic, CreatesAndReplacesTheTargetLeavingNoTemporaryFile) {
  TempDir dir;
  const auto target = dir.path() / "corvanel.json";
  ASSERT_TRUE(write_atomic(target, "first").has_value());
  EXPECT_EQ(read_file(target), "first");
  ASSERT_TRUE(write_atomic(target, std::string("se\0cond", 7)).has_value());
  EXPECT_EQ(read_file(target), std::string("se\0cond", 7));
  EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"corvanel.json"});
}

// A write in place would change the old file under every name it has; a new file moved over
// the target leaves a second link to the old one holding the old bytes.
TEST(WriteAtomic, ReplacesTheTargetWithANewFileInsteadOfWritingItInPlace) {
  TempDir dir;
  const auto target = dir.path() / "corvanel.json";
  ASSERT_TRUE(write_atomic(target, "old bytes").has_value());
  std::filesystem::create_hard_link(target, dir.path() / "old-link");
  ASSERT_TRUE(write_atomic(target, "new").has_value());
  EXPECT_EQ(read_file(target), "new");
  EXPECT_EQ(read_file(dir.path() / "old-link"), "old bytes");
}

TEST(WriteAtomic, AFailedMoveLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const auto target = dir.path() / "corvanel.json";
  write_file(target / "keep", "inside");  // the target is a folder that cannot be replaced by a file
  const auto written = write_atomic(target, "new");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), "Is a directory (os error 21)");
  EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"corvanel.json"});
  EXPECT_EQ(read_file(target / "keep"), "inside");
}

TEST(WriteAtomic, AMissingFolderGivesTheSystemText) {
  TempDir dir;
  const auto written = write_atomic(dir.path() / "missing" / "x.json", "x");
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error(), "No such file or directory (os error 2)");
}

TEST(IoErrorMessage, IsTheSystemMessageAndTheNumber) {
  EXPECT_EQ(io_error_message(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(io_error_message(std::make_error_code(std::errc::permission_denied)), "Permission denied (os error 13)");
}

}  // namespace
}  // namespace corvanel
