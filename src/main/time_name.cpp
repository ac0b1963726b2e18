// Strictly increasing time names from the system clock.
#include "time_name.h"

#include <ctime>

namespace corvanel {

namespace {

// The clock is read in 100 ns steps, so names keep their usual form ending in "00".
constexpr __int128 kStep = 100;

std::string decimal(__int128 value) {
  if (value == 0) return "0";
  std::string digits;
  while (value > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  }
  return digits;
}

}  // namespace

std::string TimeNames::next(__int128 nanos_since_1970) {
  __int128 value = nanos_since_1970 < 0 ? 0 : nanos_since_1970 / kStep * kStep;
  std::lock_guard guard(mutex_);
  if (value <= last_) value = last_ + kStep;
  last_ = value;
  return decimal(value);
}

std::string now_nanos_text() {
  static TimeNames names;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // A clock before 1970 has a negative tv_sec (tv_nsec is always 0..999999999).
  const __int128 nanos = static_cast<__int128>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  return names.next(nanos);
}

}  // namespace corvanel
