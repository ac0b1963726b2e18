// A task runner that starts one detached worker thread per task.
#pragma once

#include "host_interfaces.h"

namespace corvanel {

class ThreadTaskRunner final : public TaskRunner {
 public:
  void spawn(std::function<void()> task) override;
};

}  // namespace corvanel
