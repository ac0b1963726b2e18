// Adapters from the commands' desktop interfaces to the platform, and the long-lived context.
#include "desktop_commands.h"

#include <memory>

#include "commands/config_dir.h"
#include "commands/invoke_handler.h"
#include "commands/store.h"
#include "platform/clipboard.h"
#include "portraits/fetch_ranking_portrait.h"

namespace corvanel {
namespace {

class DesktopFolderPicker final : public FolderPicker {
 public:
  std::optional<std::filesystem::path> pick_folder(const std::string& title) override {
    return platform::pick_folder(title);
  }
};

class DesktopImagePicker final : public ImageFilePicker {
 public:
  std::optional<std::filesystem::path> pick_image_file(const FileFilter& filter) override {
    return platform::pick_file("", {filter.name, filter.extensions});
  }
};

class WorkerTasks final : public TaskRunner {
 public:
  void spawn(std::function<void()> task) override { platform::spawn_worker_task(std::move(task)); }
};

// The compiled endpoints and the system's CA store; transfers on the process's network thread,
// file steps on the worker pool.
class RankingPortraits final : public PortraitLookup {
 public:
  RankingPortraits(Store& store, TaskRunner& files) : store_(store), files_(files) {}
  void fetch(const std::string& name, const std::optional<std::string>& current, Responder done) override {
    fetch_ranking_portrait(store_, name, current, std::move(done), settings_, RankingNetwork::shared(), files_);
  }

 private:
  Store& store_;
  TaskRunner& files_;
  const RankingSettings settings_ = compiled_ranking_settings();
};

// Lives for the rest of the process: portrait tasks may still run while the program ends.
struct DesktopDevices {
  DesktopFolderPicker folder_picker;
  DesktopImagePicker image_picker;
  std::unique_ptr<ClipboardFiles> clipboard = platform::clipboard_files();
  WorkerTasks tasks;
  RankingPortraits portraits;
  CommandContext context;

  explicit DesktopDevices(Store& store)
      : portraits(store, tasks),
        context{store, config_dir, folder_picker, image_picker, *clipboard, tasks, portraits} {}
};

}  // namespace

bool handle_desktop_command(CommandRequest request, const platform::AppHandle& app) {
  // Made on the first request, on the main loop's thread, after the toolkit is up.
  static DesktopDevices* devices = new DesktopDevices(app.state<Store>());
  return invoke_handler(std::move(request), devices->context);
}

}  // namespace corvanel
