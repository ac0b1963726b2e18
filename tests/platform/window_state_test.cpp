// The window-state file: round trip, merging by flags, and what a restore applies.
#include <gtest/gtest.h>

#include "platform/window_state.h"

namespace corvanel::platform {
namespace {

// Width 1200 and height 800 at x 40, y 30; the maximized-window test relies on these as the normal
// placement.
const WindowState kNormal{1200, 800, 40, 30, false, true, true, false};

TEST(WindowStateFile, RoundTrips) {
  WindowStates states{{"main", kNormal}, {"other", WindowState{.maximized = true}}};
  EXPECT_EQ(parse_window_states(print_window_states(states)), states);
}

TEST(WindowStateFile, ToleratesDamage) {
  EXPECT_TRUE(parse_window_states("").empty());
  EXPECT_TRUE(parse_window_states("{not json").empty());
  EXPECT_TRUE(parse_window_states("[1,2]").empty());
  // A field of the wrong type is dropped on its own: a string width, or a number for `maximized`.
  // An entry that is not an object ("x": 3) is dropped as well, which leaves "main" with only its
  // height.
  WindowStates states = parse_window_states(R"({"main":{"width":"wide","height":700,"maximized":1},"x":3})");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states["main"], (WindowState{.height = 700}));
}

TEST(WindowStateMerge, TakesOnlyTheFlaggedParts) {
  WindowState now{900, 640, 5, 6, false, false, false, false};
  WindowState merged =
      merge_window_state(kNormal, now, kStateSize | kStatePosition | kStateMaximized | kStateFullscreen);
  // The four flagged parts come from `now`. The two fields that are true in kNormal and false in
  // `now` are not flagged, so they keep kNormal's true values.
  EXPECT_EQ(merged, (WindowState{900, 640, 5, 6, false, true, true, false})) << "39 keeps visibility and decorations";
  EXPECT_EQ(merge_window_state(kNormal, now, kStateAll), now);
}

TEST(WindowStateMerge, KeepsTheNormalPlacementOfAMaximizedWindow) {
  WindowState maximized{1920, 1040, 0, 0, true, true, true, false};
  // The maximized size, 1920x1040 at 0,0, is not stored. Width and x stay at kNormal's 1200 and
  // 40, so unmaximizing returns the window to its normal placement, while the maximized flag
  // itself is taken.
  WindowState merged = merge_window_state(kNormal, maximized, kStateAll);
  EXPECT_EQ(merged.width, 1200);
  EXPECT_EQ(merged.x, 40);
  EXPECT_EQ(merged.maximized, true);
}

TEST(WindowStateRestore, NeverTheVisibility) {
  // Whatever flags are asked for, visibility is left unset.
  WindowState restored = restorable_part(kNormal, 55);
  EXPECT_FALSE(restored.visible.has_value());
  EXPECT_EQ(restored.width, 1200);
  EXPECT_EQ(restored.decorated, true);
  EXPECT_FALSE(restorable_part(kNormal, kStateAll).visible.has_value());
  // With only the size flag given, the position stays unset.
  EXPECT_FALSE(restorable_part(kNormal, kStateSize).x.has_value());
}

}  // namespace
}  // namespace corvanel::platform
