// The worker pool behind spawn_worker_task: a GLib thread pool of four threads.
#include "platform/gtk/app_core.h"

namespace corvanel::platform {

void spawn_worker_task(std::function<void()> task) {
  static GThreadPool* pool = g_thread_pool_new(
      [](gpointer data, gpointer) {
        std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
        (*work)();
      },
      nullptr, 4, FALSE, nullptr);
  g_thread_pool_push(pool, new std::function<void()>(std::move(task)), nullptr);
}

}  // namespace corvanel::platform
