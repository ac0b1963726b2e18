// The relaunch service: "process:restart" starts a new instance, answers, then ends this one.
#include "platform.h"
#include "toolkit.h"
#include "updater/updater.h"

namespace corvanel::platform {
namespace {

class ProcessRelaunchService final : public Service {
 public:
  std::string_view area() const override { return "process"; }

  bool invoke(std::string_view name, const nlohmann::json&, Responder respond, const AppHandle& app) override {
    if (name != "restart") return false;
    // The path read at start-up: once an update has replaced the file, /proc/self/exe names the
    // deleted old one.
    if (auto started = start_executable(updater::running_executable()); !started) {
      respond(std::unexpected("The program could not be restarted: " + started.error()));
      return true;
    }
    respond(nlohmann::json(nullptr));
    app.exit();
    return true;
  }
};

}  // namespace

std::unique_ptr<Service> process_relaunch_service() { return std::make_unique<ProcessRelaunchService>(); }

}  // namespace corvanel::platform
