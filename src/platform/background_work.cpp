#include "background_work.h"

#include <cstdio>
#include <cstdlib>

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
  if (ended) std::exit(0);
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace corvanel::platform
