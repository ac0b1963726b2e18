// One detached thread per task.
#include "task_runner.h"

#include <thread>

namespace corvanel {

void ThreadTaskRunner::spawn(std::function<void()> task) { std::thread(std::move(task)).detach(); }

}  // namespace corvanel
