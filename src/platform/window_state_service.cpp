// The window-state service: restores the saved placement when the window is created and
// saves it on "window_state:save_window_state", through window handles.
#include <cmath>

#include "platform.h"
#include "window_state.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

// A file that cannot be opened gives empty text, which parse_window_states turns into no states.
std::string read_text(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Each monitor is a half-open rectangle. With a monitor at (0,0) of 1920×1080, (1919,1079) is
// inside and (1920,0) is not. Only the single given point is tested.
bool inside_some_monitor(const std::vector<Monitor>& monitors, int x, int y) {
  for (const Monitor& monitor : monitors) {
    if (x >= monitor.position.x && y >= monitor.position.y && x < monitor.position.x + monitor.size.width &&
        y < monitor.position.y + monitor.size.height) {
      return true;
    }
  }
  return false;
}

class WindowStateService final : public Service {
 public:
  // Without a flags argument, the command saves every part (kStateAll).
  explicit WindowStateService(WindowStateOptions options) : Service("window_state"), options_(std::move(options)) {
    commands().add("save_window_state", arguments(arg::unsigned_integer("flags", kStateAll)),
                   [this](const AppHandle& app, std::uint64_t flags) -> CommandResult {
                     auto saved = save(app, static_cast<unsigned>(flags));
                     if (!saved) return std::unexpected(saved.error());
                     return json(nullptr);
                   });
  }

  // Without a state path, or without a saved entry for this window's label, the window keeps its
  // created placement.
  void window_created(const WindowHandle& window) override {
    auto path = state_path();
    if (!path) return;
    WindowStates states = parse_window_states(read_text(*path));
    auto saved = states.find(window.label());
    if (saved == states.end()) return;
    restore(window, restorable_part(saved->second, options_.restore_flags));
  }

 private:
  Result<std::filesystem::path> state_path() const {
    // config_dir is a callable that may be empty; either case, or its own failure, gives an error
    // instead of a path.
    if (!options_.config_dir) return std::unexpected(std::string("no configuration directory"));
    auto directory = options_.config_dir();
    if (!directory) return std::unexpected(directory.error());
    return *directory / options_.file_name;
  }

  static void restore(const WindowHandle& window, const WindowState& state) {
    // Saved values are logical pixels, and the scale converts them to physical ones; a failed
    // scale query falls back to 1. Example: width 800 at scale 1.5 becomes 1200.
    double scale = window.scale_factor().value_or(1);
    // A saved size is applied only when both parts are present and positive.
    if (state.width && state.height && *state.width > 0 && *state.height > 0) {
      (void)window.set_size(
          {static_cast<int>(std::lround(*state.width * scale)), static_cast<int>(std::lround(*state.height * scale))});
    }
    // A placement on a monitor that is gone would leave the window out of sight.
    if (state.x && state.y) {
      int x = static_cast<int>(std::lround(*state.x * scale));
      int y = static_cast<int>(std::lround(*state.y * scale));
      if (inside_some_monitor(window.available_monitors().value_or(std::vector<Monitor>{}), x, y)) {
        (void)window.set_position({x, y});
      }
    }
    // Size and position are applied before maximize and fullscreen, so they become the normal
    // placement behind those states. Every setter's failure is ignored, and the remaining steps
    // still run.
    if (state.decorated) (void)window.set_decorated(*state.decorated);
    if (state.maximized.value_or(false)) (void)window.maximize();
    if (state.fullscreen.value_or(false)) (void)window.set_fullscreen(true);
  }

  // The existing file is read first, so entries for other labels are written back unchanged. When
  // the window is gone, the file is rewritten with no change to this label.
  Result<void> save(const AppHandle& app, unsigned flags) const {
    auto path = state_path();
    if (!path) return std::unexpected(path.error());
    WindowStates states = parse_window_states(read_text(*path));
    const std::string& label = app.context().window.label;
    if (auto window = app.window(label)) {
      auto now = current_state(*window);
      if (!now) return std::unexpected(now.error());
      // states[label] creates an all-unset entry when none was saved, so the merge starts from
      // nothing.
      states[label] = merge_window_state(states[label], *now, flags);
    }
    std::error_code ignored;
    // A failure to create the directory is ignored here; if the directory is missing, write_file
    // reports the error.
    std::filesystem::create_directories(path->parent_path(), ignored);
    return options_.write_file(*path, print_window_states(states));
  }

  static Result<WindowState> current_state(const WindowHandle& window) {
    // Every query fails only when the window has gone; the first failure answers.
    auto scale = window.scale_factor();
    auto inner = window.inner_size();
    auto position = window.outer_position();
    auto maximized = window.is_maximized();
    auto visible = window.is_visible();
    auto decorated = window.is_decorated();
    auto fullscreen = window.is_fullscreen();
    if (!scale) return std::unexpected(scale.error());
    if (!inner || !position || !maximized || !visible || !decorated || !fullscreen) {
      return std::unexpected(std::string("The window \"") + window.label() + "\" no longer exists.");
    }
    // Divides by the scale to convert back to logical pixels. Example: inner width 1200 at scale
    // 1.5 is saved as 800.
    auto logical = [&](int physical) { return static_cast<int>(std::lround(physical / *scale)); };
    // The values follow the member order: width, height, x, y, maximized, visible, decorated,
    // fullscreen.
    return WindowState{logical(inner->width),
                       logical(inner->height),
                       logical(position->x),
                       logical(position->y),
                       *maximized,
                       *visible,
                       *decorated,
                       *fullscreen};
  }

  WindowStateOptions options_;
};

}  // namespace

std::unique_ptr<Service> window_state_service(WindowStateOptions options) {
  return std::make_unique<WindowStateService>(std::move(options));
}

}  // namespace corvanel::platform
