// Starting an executable through GLib, for the relaunch service.
#include "platform/gtk/app_core.h"

namespace corvanel::platform {

// Starts the file with no arguments and this process's environment, without waiting for it.
// Success means only that the spawn succeeded.
Result<void> start_executable(const std::filesystem::path& executable) {
  std::string path = executable.string();
  if (path.empty()) return std::unexpected(std::string("its executable was not found"));
  GError* error = nullptr;
  gchar* argv[] = {path.data(), nullptr};
  if (g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) return {};
  // Falls back to a fixed message when GLib gave no error.
  std::string reason = error != nullptr ? error->message : "its executable was not found";
  g_clear_error(&error);
  return std::unexpected(std::move(reason));
}

}  // namespace corvanel::platform
