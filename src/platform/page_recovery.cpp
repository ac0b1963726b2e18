/*
 * Rate-limits page reloads with a one-minute sliding window that holds at most kMaxReloads reload
 * times.
 */
#include "page_recovery.h"

namespace corvanel::platform {

bool PageRecovery::should_reload(PageEnd end, Clock::time_point now) {
  if (end == PageEnd::ended_by_program) return false;
  while (!reloads_.empty() && now - reloads_.front() >= kWindow) reloads_.pop_front();
  // After three reloads within the last minute, a fourth end gets no reload.
  if (reloads_.size() >= static_cast<std::size_t>(kMaxReloads)) return false;
  reloads_.push_back(now);
  return true;
}

}  // namespace corvanel::platform
