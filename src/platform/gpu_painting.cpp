/*
 * Picks where the engine paints from the names in /dev/dri: a name starting "renderD" counts as a
 * render node. choose_painting then writes the resulting value into the environment, and a value
 * the user already set is kept as it is.
 */
#include "gpu_painting.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace corvanel::platform {

bool has_render_node(const std::vector<std::string>& device_entries) {
  return std::ranges::any_of(device_entries, [](const std::string& name) { return name.starts_with("renderD"); });
}

// With no user value, {"card0"} gives "1" and {"card0", "renderD128"} gives none.
std::optional<std::string> cpu_painting_value(const char* user_value, const std::vector<std::string>& device_entries) {
  if (user_value != nullptr) return user_value;
  if (has_render_node(device_entries)) return std::nullopt;
  return "1";
}

void choose_painting() {
  if (const auto value = cpu_painting_value(std::getenv(kCpuPaintingVariable), folder_entries("/dev/dri"))) {
    ::setenv(kCpuPaintingVariable, value->c_str(), 1);
  }
}

std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An error stops the listing and keeps the names read so far. A missing /dev/dri gives no names,
  // which means CPU painting.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace corvanel::platform
