// The relaunch service: "process:restart" starts a new instance, answers, then ends this one.
#include "platform.h"
#include "running_executable.h"
#include "toolkit.h"

namespace corvanel::platform {
namespace {

class ProcessRelaunchService final : public Service {
 public:
  ProcessRelaunchService() : Service("process") {
    commands().add_answering("restart", [](Responder respond, const AppHandle& app) {
      // The path read at start-up: once an update has replaced the file, /proc/self/exe names the
      // deleted old one.
      if (auto started = start_executable(running_executable()); !started) {
        return respond(std::unexpected("The program could not be restarted: " + started.error()));
      }
      respond(nlohmann::json(nullptr));
      app.exit();
    });
  }
};

}  // namespace

std::unique_ptr<Service> process_relaunch_service() { return std::make_unique<ProcessRelaunchService>(); }

}  // namespace corvanel::platform
