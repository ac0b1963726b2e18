// Time names: decimal nanoseconds since 1970, naming snapshots, managed images and temporary files.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace corvanel {

// Hands out strictly increasing time names, so two files made within one clock tick
// never share a name.
class TimeNames {
 public:
  // `nanos_since_1970` is the clock's reading (negative before 1970, which counts as 0).
  std::string next(__int128 nanos_since_1970);

 private:
  std::mutex mutex_;
  __int128 last_ = -1;
};

// The system clock in 100 ns steps, unpadded decimal; strictly increasing within the process.
std::string now_nanos_text();

// Whether a text is a time name as this program makes them with a clock past 2001: 19 or more
// digits, no leading zero, ending in "00". Shorter numbers are as likely a user's own names
// ("2024"), so files named so are never taken for ours.
bool is_time_name(std::string_view text);

// Whether a time name was made before this process started; a forked child counts as started
// at the fork.
bool made_before_this_process(std::string_view time_name);

}  // namespace corvanel
