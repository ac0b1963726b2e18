// Strictly increasing time names from the system clock.
#include "time_name.h"

#include <pthread.h>

#include <algorithm>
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

__int128 clock_nanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // A clock before 1970 has a negative tv_sec (tv_nsec is always 0..999999999).
  return static_cast<__int128>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The clock's reading when the process started, as a time name.
std::string process_start = [] {
  pthread_atfork(nullptr, nullptr, [] { process_start = TimeNames().next(clock_nanos()); });
  return TimeNames().next(clock_nanos());
}();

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
  return names.next(clock_nanos());
}

bool is_time_name(std::string_view text) {
  return text.size() >= 19 && text.front() != '0' && text.ends_with("00") &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool made_before_this_process(std::string_view time_name) {
  // Unpadded decimals: the shorter is the smaller, and equal lengths compare by their bytes.
  if (time_name.size() != process_start.size()) return time_name.size() < process_start.size();
  return time_name < process_start;
}

}  // namespace corvanel
