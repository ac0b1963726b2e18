// Time names.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "time_name.h"

namespace corvanel {
namespace {

// Nanoseconds per second, held as __int128 so that second counts times this stay exact past the
// 64-bit range.
constexpr __int128 kSeconds = 1'000'000'000;

TEST(TimeNames, AreUnpaddedDecimalNanosecondsInHundredNanosecondSteps) {
  TimeNames names;
  // The 89 nanoseconds below the last 100 ns step are dropped, so 123'456'789 becomes 123'456'700
  // in the name.
  EXPECT_EQ(names.next(1'734'000'000 * kSeconds + 123'456'789), "1734000000123456700");
}

TEST(TimeNames, BeyondSixtyFourBitsStillPrint) {
  TimeNames names;
  // 10'382'764'800 s × 1e9 ≈ 1.04e19 ns, more than a signed 64-bit value holds, so the name has 20
  // digits.
  const __int128 year_2300 = static_cast<__int128>(10'382'764'800LL) * kSeconds;
  EXPECT_EQ(names.next(year_2300), "10382764800000000000");
}

TEST(TimeNames, NeverRepeatWithinOneTickOrWhenTheClockGoesBack) {
  TimeNames names;
  const __int128 now = 1'734'000'000 * kSeconds;
  EXPECT_EQ(names.next(now), "1734000000000000000");
  // now + 50 falls in the same 100 ns step as the previous name, so the next name is one step past
  // it.
  EXPECT_EQ(names.next(now + 50), "1734000000000000100");
  // A clock five seconds behind still yields one step past the last name handed out.
  EXPECT_EQ(names.next(now - 5 * kSeconds), "1734000000000000200");
  // A time past the last name is used as it is, with no step added.
  EXPECT_EQ(names.next(now + kSeconds), "1734000001000000000");
}

TEST(TimeNames, AClockBefore1970StartsAtZero) {
  TimeNames names;
  // A negative time clamps to 0, and the same time asked again moves one step up, to 100.
  EXPECT_EQ(names.next(-5 * kSeconds), "0");
  EXPECT_EQ(names.next(-5 * kSeconds), "100");
}

TEST(NowNanosText, IsStrictlyIncreasingAcrossThreads) {
  std::vector<std::vector<std::string>> seen(4);
  std::vector<std::thread> threads;
  for (auto& list : seen) {
    threads.emplace_back([&list] {
      // All four threads draw from the one shared now_nanos_text, so names must stay unique across
      // threads.
      for (int i = 0; i < 2000; ++i) list.push_back(now_nanos_text());
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& list : seen) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].size(), 19u);
      EXPECT_TRUE(list[i].ends_with("00"));
      if (i > 0) {
        // Every name has 19 digits, so string order matches numeric order here.
        EXPECT_LT(list[i - 1], list[i]);
      }
      all.insert(list[i]);
    }
  }
  // 4 × 2000 names collapse to 8000 set entries only if no name was handed out twice.
  EXPECT_EQ(all.size(), 8000u);
}

}  // namespace
}  // namespace corvanel
