// The relaunch service: "process:restart" starts a new instance, answers, then ends this one.
#include "bridge/command_table.h"
#include "platform.h"
#include "toolkit.h"
#include "updater/updater.h"

namespace corvanel::platform {
namespace {

class ProcessRelaunchService final : public Service {
 public:
  std::string_view area() const override { return "process"; }

  bool invoke(std::string_view name, const CommandArgs& args, Responder& respond, const AppHandle& app) override {
    return commands().run(name, args, respond, app);
  }

 private:
  using Commands = CommandTable<const AppHandle&>;

  static const Commands& commands() {
    static const Commands table = [] {
      Commands commands(ArgWording::brief, "process:");
      commands.add_answering("restart", [](Responder respond, const AppHandle& app) {
        // The path read at start-up: once an update has replaced the file, /proc/self/exe names the
        // deleted old one.
        if (auto started = start_executable(updater::running_executable()); !started) {
          return respond(std::unexpected("The program could not be restarted: " + started.error()));
        }
        respond(nlohmann::json(nullptr));
        app.exit();
      });
      return commands;
    }();
    return table;
  }
};

}  // namespace

std::unique_ptr<Service> process_relaunch_service() { return std::make_unique<ProcessRelaunchService>(); }

}  // namespace corvanel::platform
