// Time names: decimal nanoseconds since 1970, naming snapshots, managed images and temporary files.
#pragma once

#include <mutex>
#include <string>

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

}  // namespace corvanel
