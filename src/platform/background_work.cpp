#include "background_work.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform.h"

namespace corvanel::platform {

bool RunningWork::begin() {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  ++running_;
  return true;
}

void RunningWork::finish() {
  std::lock_guard lock(mutex_);
  --running_;
  // Under the lock: the waiter may go on, and the object with it, as soon as it is released.
  if (running_ == 0) idle_.notify_all();
}

bool RunningWork::close_and_wait(Deadline deadline) {
  std::unique_lock lock(mutex_);
  closed_ = true;
  return idle_.wait_until(lock, deadline, [&] { return running_ == 0; });
}

void end_program(const std::vector<BackgroundWorkEnd>& ends, std::chrono::milliseconds wait) {
  const Deadline deadline = std::chrono::steady_clock::now() + wait;
  bool ended = true;
  for (const BackgroundWorkEnd& end : ends) ended = end(deadline) && ended;
  ended = end_worker_tasks(deadline) && ended;
  std::fflush(nullptr);
  if (!ended) std::_Exit(0);
  // Nothing of ours runs, so the libraries may clean up; but their exit-time cleanup has no
  // bound of its own (it may wait for threads of theirs), and the end keeps its bound.
  try {
    std::thread([deadline] {
      std::this_thread::sleep_until(deadline);
      std::_Exit(0);
    }).detach();
  } catch (const std::system_error&) {
    // Without a thread to cut it short, the cleanup runs unbounded, as it would anyway.
  }
  std::exit(0);
}

}  // namespace corvanel::platform
