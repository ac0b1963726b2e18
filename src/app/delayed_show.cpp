// The delayed show on its own detached thread.
#include "delayed_show.h"

#include <thread>

namespace corvanel {

platform::Result<void> setup_hook(const platform::AppHandle& app, std::chrono::milliseconds delay) {
  // std::thread throws when the system cannot start it; that ends start-up as a failure.
  std::thread(show_main_window_fallback, app, delay).detach();
  return {};
}

void show_main_window_fallback(platform::AppHandle app, std::chrono::milliseconds delay) {
  std::this_thread::sleep_for(delay);
  auto window = app.window("main");
  if (!window) return;
  auto visible = window->is_visible();
  if (!visible || *visible) return;
  (void)window->show();
}

}  // namespace corvanel
