// What the window does when the process drawing its page ends on its own: it loads the page
// again, so a crash of the web engine (seen in software GL drivers) does not leave an empty
// window. A page that keeps ending is not reloaded without end.
#pragma once

#include <chrono>
#include <deque>

namespace corvanel::platform {

enum class PageEnd { crashed, out_of_memory, ended_by_program };

class PageRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMaxReloads = 3;
  static constexpr Clock::duration kWindow = std::chrono::minutes(1);

  // Whether to reload after the page ended at `now`; counts the reload it allows.
  bool should_reload(PageEnd end, Clock::time_point now);

 private:
  std::deque<Clock::time_point> reloads_;
};

}  // namespace corvanel::platform
