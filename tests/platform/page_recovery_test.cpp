/*
 * Checks when a page whose process ended gets reloaded. A crash or running out of memory leads to
 * a reload, and an end the program itself caused never does. At most kMaxReloads reloads are
 * granted within any sliding minute.
 */
#include "platform/page_recovery.h"

#include <gtest/gtest.h>

namespace corvanel::platform {
namespace {

using std::chrono::seconds;
const PageRecovery::Clock::time_point t0{};

TEST(PageRecovery, ReloadsAfterACrashOrRunningOutOfMemory) {
  PageRecovery recovery;
  EXPECT_TRUE(recovery.should_reload(PageEnd::crashed, t0));
  EXPECT_TRUE(recovery.should_reload(PageEnd::out_of_memory, t0 + seconds(1)));
}

TEST(PageRecovery, NeverReloadsAPageTheProgramEnded) {
  PageRecovery recovery;
  EXPECT_FALSE(recovery.should_reload(PageEnd::ended_by_program, t0));
}

TEST(PageRecovery, StopsAfterThreeReloadsInAMinuteAndResumesOnceTheyAge) {
  PageRecovery recovery;
  for (int i = 0; i < PageRecovery::kMaxReloads; ++i)
    EXPECT_TRUE(recovery.should_reload(PageEnd::crashed, t0 + seconds(i)));
  EXPECT_FALSE(recovery.should_reload(PageEnd::crashed, t0 + seconds(59)));
  // A refused end is not counted: the first reload ages out one minute after it.
  EXPECT_TRUE(recovery.should_reload(PageEnd::crashed, t0 + seconds(60)));
  // At 60s the reload from t0 has aged out, so a fourth is granted, giving reloads at 1s, 2s and
  // 60s. That fills the window again, so a second request at the same instant is refused.
  EXPECT_FALSE(recovery.should_reload(PageEnd::crashed, t0 + seconds(60)));
}

}  // namespace
}  // namespace corvanel::platform
