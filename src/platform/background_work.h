// How the program ends: the background work that may still run when the event loop returns
// (transfers, file tasks, update threads) is brought to an end first, within one bounded wait.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace corvanel::platform {

using Deadline = std::chrono::steady_clock::time_point;

// Stops one kind of background work and waits for it until the deadline; true when it ended.
using BackgroundWorkEnd = std::function<bool(Deadline)>;

// Long enough for a file task to finish its write, short enough that closing never seems to hang.
inline constexpr std::chrono::seconds kBackgroundWorkWait{3};

// Ends each piece in turn (the worker pool last, so that work handed to it by the others is done
// too), all before one deadline, then exits with status 0. When something did not end in time it
// may still be inside a library, so the exit then skips the exit-time cleanup that would pull
// that library's state from under it; when everything ended the cleanup runs, cut short at the
// deadline.
[[noreturn]] void end_program(const std::vector<BackgroundWorkEnd>& ends,
                              std::chrono::milliseconds wait = kBackgroundWorkWait);

// Counts the pieces of one kind of work under way, so that the program's end can wait for them.
class RunningWork {
 public:
  // False once closed: the work must not start.
  bool begin();
  void finish();
  // Refuses new work and waits until the running pieces finished or the deadline passed.
  bool close_and_wait(Deadline deadline);

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t running_ = 0;
  bool closed_ = false;
};

}  // namespace corvanel::platform
