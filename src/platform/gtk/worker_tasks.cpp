// The worker pool behind spawn_worker_task: a GLib thread pool of four threads, whose tasks the
// program's end waits for.
#include "platform/gtk/app_core.h"

namespace corvanel::platform {
namespace {

RunningWork& worker_tasks() {
  static RunningWork* tasks = new RunningWork();  // never destroyed: workers may outlive main
  return *tasks;
}

}  // namespace

void spawn_worker_task(std::function<void()> task) {
  static GThreadPool* pool = g_thread_pool_new(
      [](gpointer data, gpointer) {
        {
          std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
          (*work)();
        }
        worker_tasks().finish();
      },
      nullptr, 4, FALSE, nullptr);
  // Once the program ends, a task is dropped unrun; its responder then has nobody to answer.
  if (!worker_tasks().begin()) return;
  g_thread_pool_push(pool, new std::function<void()>(std::move(task)), nullptr);
}

bool end_worker_tasks(Deadline deadline) { return worker_tasks().close_and_wait(deadline); }

}  // namespace corvanel::platform
