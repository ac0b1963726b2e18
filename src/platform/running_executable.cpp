/*
 * Caches the /proc/self/exe link target on first call; an unreadable link gives every later call
 * an empty path.
 */
#include "running_executable.h"

#include <system_error>

namespace corvanel::platform {

const std::filesystem::path& running_executable() {
  static const std::filesystem::path path = [] {
    std::error_code error;
    auto found = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : found;
  }();
  return path;
}

}  // namespace corvanel::platform
