// The desktop web-view host as the program sees it: a builder, the application context it
// is built from, the window "main" with its web view, host services and the command bridge.
// The GTK/WebKitGTK implementation lives in gtk/; nothing here names a toolkit type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/command_request.h"
#include "bridge/command_table.h"
#include "platform/background_work.h"

namespace corvanel::platform {

// ---- The application context: everything the platform reads while it builds and runs.

struct Identity {
  std::string product_name;
  std::string version;
  std::string identifier;  // also names the per-user data directory of the web view
  std::string description;
  std::string package_name;
};

struct Rgba {
  std::uint8_t red, green, blue, alpha;
};

struct WindowConfig {
  std::string label;
  std::string page;  // a path of the embedded files, without the leading slash
  std::string title;
  int width = 0, height = 0;          // inner size, logical pixels
  int min_width = 0, min_height = 0;  // logical pixels
  Rgba background{0, 0, 0, 255};
  bool visible = false;
};

// One embedded file: its path and its brotli-compressed bytes, referred to in place.
struct EmbeddedFile {
  const char* path;
  std::size_t path_length;
  const unsigned char* data;
  std::size_t data_length;

  std::string_view path_view() const { return {path, path_length}; }
};

// The file's bytes, decompressed.
std::expected<std::string, std::string> decompress(const EmbeddedFile& file);

struct EmbeddedFiles {
  const EmbeddedFile* (*find)(std::string_view path) = nullptr;  // nullptr when not embedded
  std::span<const EmbeddedFile> all;
};

// Which platform commands the page may call, from which window and origin.
struct AccessRules {
  std::string window_label;                   // the only window with grants
  std::vector<std::string> granted_commands;  // "area:name"
};

struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string public_key;
  std::string windows_install_mode;
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // red, green, blue, alpha per pixel, rows top to bottom
};

// PNG bytes as RGBA pixels, or the decoder's error.
std::expected<RgbaImage, std::string> decode_png(std::string_view bytes);

struct AppContext {
  Identity identity;
  WindowConfig window;
  std::string content_security_policy;  // the platform joins its style nonce to "style-src"
  AccessRules access;
  EmbeddedFiles files;
  std::vector<RgbaImage> default_window_icon;  // empty: the toolkit's default icon
  UpdaterSettings updater;
};

// ---- Window and application handles. Every call may come from any thread: the handle passes
// it to the event loop and waits for the answer.

struct PhysicalSize {
  int width = 0, height = 0;
};
struct PhysicalPosition {
  int x = 0, y = 0;
};
struct Monitor {
  std::string name;
  PhysicalSize size;
  PhysicalPosition position;
  double scale_factor = 1;
  PhysicalPosition work_area_position;
  PhysicalSize work_area_size;
};

template <class T>
using Result = std::expected<T, std::string>;

class AppCore;  // the toolkit side, defined in gtk/

class WindowHandle {
 public:
  WindowHandle(std::shared_ptr<AppCore> core, std::string label);
  const std::string& label() const { return label_; }

  Result<bool> is_visible() const;
  Result<void> show() const;
  Result<void> set_focus() const;
  Result<bool> is_focused() const;
  Result<void> request_close() const;  // as if the user closed it
  Result<void> destroy() const;
  Result<PhysicalSize> inner_size() const;
  Result<PhysicalSize> outer_size() const;
  Result<PhysicalPosition> outer_position() const;
  Result<double> scale_factor() const;
  Result<void> set_size(PhysicalSize inner) const;
  Result<void> set_min_size(PhysicalSize inner) const;
  Result<void> set_position(PhysicalPosition outer) const;
  Result<void> maximize() const;
  Result<void> unmaximize() const;
  Result<bool> is_maximized() const;
  Result<bool> is_fullscreen() const;
  Result<void> set_fullscreen(bool fullscreen) const;
  Result<bool> is_decorated() const;
  Result<void> set_decorated(bool decorated) const;
  Result<std::optional<Monitor>> current_monitor() const;
  Result<std::optional<Monitor>> primary_monitor() const;
  Result<std::vector<Monitor>> available_monitors() const;

 private:
  std::shared_ptr<AppCore> core_;
  std::string label_;
};

class AppHandle {
 public:
  explicit AppHandle(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}

  std::optional<WindowHandle> window(std::string_view label) const;
  const AppContext& context() const;

  // State added with AppBuilder::manage; the type must have been added.
  template <class T>
  T& state() const {
    return *static_cast<T*>(state_of(typeid(T)));
  }

  // Sends an event to the listeners of the page ("window:close_requested" and the like).
  void emit(std::string_view event, const nlohmann::json& payload) const;
  // Runs work on the event loop's thread, later.
  void run_on_main(std::function<void()> work) const;
  // Ends the event loop; the process then exits with status 0.
  void exit() const;

 private:
  void* state_of(std::type_index type) const;
  std::shared_ptr<AppCore> core_;
};

// ---- Host services: each serves the platform commands of one area and may act when the
// window is created.

class Service {
 public:
  explicit Service(std::string area) : area_(std::move(area)), commands_(ArgWording::brief, area_ + ":") {}
  virtual ~Service() = default;
  std::string_view area() const { return area_; }
  virtual void window_created(const WindowHandle&) {}
  // Stops what the service still runs in the background and waits for it until the deadline,
  // once the event loop has ended; true when nothing of it runs any more.
  virtual bool end_background_work(Deadline) { return true; }
  // A granted command of this area; false, leaving `respond` alone, when the service does not
  // implement it.
  bool invoke(std::string_view name, const CommandArgs& args, Responder& respond, const AppHandle& app) const {
    return commands_.run(name, args, respond, app);
  }

 protected:
  // Where a service declares its commands, in its constructor.
  CommandTable<const AppHandle&>& commands() { return commands_; }

 private:
  std::string area_;
  CommandTable<const AppHandle&> commands_;
};

struct WindowStateOptions {
  unsigned restore_flags = 0;
  std::string file_name;
  std::function<Result<std::filesystem::path>()> config_dir;
  std::function<Result<void>(const std::filesystem::path&, std::string_view)> write_file;
};

std::unique_ptr<Service> message_dialog_service();
std::unique_ptr<Service> process_relaunch_service();
std::unique_ptr<Service> window_state_service(WindowStateOptions options);
// Checks the context's update endpoint and installs signed releases over the running executable.
std::unique_ptr<Service> updater_service();

// ---- Native pickers (blocking, on the event loop's thread).

std::optional<std::filesystem::path> pick_folder(const std::string& title);
struct PickerFilter {
  std::string name;
  std::vector<std::string> extensions;  // lower case, without dots
};
std::optional<std::filesystem::path> pick_file(const std::string& title, const PickerFilter& filter);

// Runs tasks on a small pool of worker threads; answers go back through thread-safe responders.
void spawn_worker_task(std::function<void()> task);
// Takes no more tasks and waits until those handed over already have run, or the deadline passed.
bool end_worker_tasks(Deadline deadline);

// ---- The builder and the built application.

using SetupHook = std::function<Result<void>(const AppHandle&)>;
using InvokeHandler = std::function<bool(CommandRequest, const AppHandle&)>;

class App {
 public:
  explicit App(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}
  AppHandle handle() const { return AppHandle(core_); }
  // Runs the event loop until the last window has been destroyed or exit() was called, ends the
  // background work (end_program), then exits the process with 0.
  [[noreturn]] void run();

 private:
  std::shared_ptr<AppCore> core_;
};

class AppBuilder {
 public:
  // The platform's defaults, among them a fresh invoke key from the system's random source.
  static AppBuilder with_defaults();

  AppBuilder& setup(SetupHook hook);
  template <class T>
  AppBuilder& manage(std::shared_ptr<T> state) {
    states_[typeid(T)] = std::move(state);
    return *this;
  }
  AppBuilder& service(std::unique_ptr<Service> service);
  AppBuilder& invoke_handler(InvokeHandler handler);
  // Background work of the program's own that must end before the process does, in this order,
  // before that of the services and the worker pool.
  AppBuilder& before_exit(BackgroundWorkEnd end);

  // Opens the display, creates the configured window hidden, starts the web view on its page
  // and calls the set-up hook. Errors are the toolkit's diagnostics.
  Result<App> build(AppContext context) &&;

 private:
  AppBuilder() = default;
  std::string invoke_key_;
  SetupHook setup_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  std::vector<std::unique_ptr<Service>> services_;
  InvokeHandler invoke_handler_;
  std::vector<BackgroundWorkEnd> background_work_;
};

}  // namespace corvanel::platform
