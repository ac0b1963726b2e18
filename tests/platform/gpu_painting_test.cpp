/*
 * Checks how the choice between GPU and CPU painting follows from a folder's entry names. It tests
 * whether a render node is among the names and what CPU-painting value results when the user's own
 * value is combined with those names. It also tests reading the entry names of a real temporary
 * folder, and of one that no longer exists.
 */
#include "platform/gpu_painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace corvanel::platform {
namespace {

TEST(GpuPainting, NeedsARenderNode) {
  struct Case {
    std::vector<std::string> entries;
    bool render_node;
  };
  // Only a name that begins with "renderD" counts, so "xrenderD128" does not qualify as a render
  // node.
  const Case cases[] = {
      {{}, false},
      {{"card0", "by-path"}, false},
      {{"card0", "renderD128"}, true},
      {{"by-path", "renderD129"}, true},
      {{"xrenderD128"}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(has_render_node(c.entries), c.render_node) << ::testing::PrintToString(c.entries);
}

TEST(GpuPainting, PaintsOnTheCpuWithoutARenderNodeUnlessTheUserChose) {
  struct Case {
    const char* user_value;
    std::vector<std::string> entries;
    // std::nullopt means that the case expects no value to be set at all.
    std::optional<std::string> value;
  } cases[] = {
      {nullptr, {"card0"}, "1"},  {nullptr, {"card0", "renderD128"}, std::nullopt}, {"0", {"card0"}, "0"}, {"", {}, ""},
      {"1", {"renderD128"}, "1"},
  };
  // A value the user set, even an empty one, comes back unchanged; only when it is unset does the
  // absence of a render node force "1".
  for (const Case& c : cases) {
    EXPECT_EQ(cpu_painting_value(c.user_value, c.entries), c.value)
        << (c.user_value != nullptr ? c.user_value : "unset") << " " << ::testing::PrintToString(c.entries);
  }
}

TEST(GpuPainting, ReadsTheNamesOfAFolderAndNoneOfAMissingOne) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "corvanel-dri-test";
  // Removing the folder first clears anything an earlier interrupted run left there, so the
  // listing holds only the two entries made here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "by-path");
  std::ofstream(folder / "renderD128").put('\n');
  auto names = folder_entries(folder.string());
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"by-path", "renderD128"}));
  std::filesystem::remove_all(folder);
  // Once the folder is removed, reading it yields an empty list rather than failing.
  EXPECT_TRUE(folder_entries(folder.string()).empty());
}

}  // namespace
}  // namespace corvanel::platform
