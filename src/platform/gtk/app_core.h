// The toolkit side of the application: the GTK main loop, the window "main" with its web view,
// the application scheme and the command bridge. Only src/platform/gtk/ includes this.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <type_traits>

#include "platform/page_recovery.h"
#include "platform/platform.h"
#include "platform/platform_commands.h"
#include "platform/toolkit.h"

namespace corvanel::platform {

// The GObject data key under which a GtkWindow carries its WindowEntry.
inline constexpr const char* kWindowEntryKey = "corvanel-window-entry";

struct WindowEntry {
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content_manager = nullptr;
  ListenedEvents listened_events;  // what the page listens to now
  // What was asked of a window that is not on screen yet; the window manager applies it
  // when the window is mapped, and only then does the toolkit report it.
  std::optional<bool> pending_maximized;
  std::optional<bool> pending_fullscreen;
  PageRecovery page_recovery;
  bool reloading_after_end = false;  // a reload after the page's process ended is under way
};

class AppCore : public HostParts, public std::enable_shared_from_this<AppCore> {
 public:
  explicit AppCore(HostParts parts) : HostParts(std::move(parts)) {}

  std::thread::id main_thread = std::this_thread::get_id();
  WebKitWebContext* web_context = nullptr;
  std::map<std::string, std::unique_ptr<WindowEntry>, std::less<>> windows;

  // Creates the web context and the configured window; the builder calls the set-up hook.
  Result<void> start();

  WindowEntry* find_window(std::string_view label);
  AppHandle handle() { return AppHandle(shared_from_this()); }
  void emit(std::string_view event, const nlohmann::json& payload);

  // Runs `work` on the main loop's thread and waits for its value.
  template <class Work>
  auto call_on_main(Work work) -> std::invoke_result_t<Work> {
    if (std::this_thread::get_id() == main_thread) return work();
    using Value = std::invoke_result_t<Work>;
    auto task = std::make_shared<std::packaged_task<Value()>>(std::move(work));
    std::future<Value> answer = task->get_future();
    post_to_main([task] { (*task)(); });
    return answer.get();
  }
  // Never runs `work` on another thread: once the loop has ended, the work is kept unrun.
  static void post_to_main(std::function<void()> work);
  // Runs in post_to_main between its check that the loop still runs and the hand-over to GLib;
  // tests widen that gap with it.
  static inline std::function<void()> checked_post_hook;

  // What ends when the loop has, in order: the page's processes, the program's own background
  // work, then each service's.
  std::vector<BackgroundWorkEnd> program_ends();

 private:
  void create_window(const WindowConfig& config);
  void on_bridge_message(WindowEntry& window, JSCValue* message, WebKitScriptMessageReply* reply);
  // Through the window-state service, with every flag, as the page's close sequence saves it.
  void save_placement(WindowEntry& window);
  // Kills every page process of ours (WebKit's children of that name) and waits until none runs,
  // so that none outlives the program to run its own teardown.
  bool end_page_processes(Deadline deadline);

  static void serve_scheme(WebKitURISchemeRequest* request, gpointer core);
  static gboolean on_bridge_signal(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                   gpointer window);
  static gboolean on_delete(GtkWidget* widget, GdkEvent*, gpointer core);
  static void on_destroy(GtkWidget* widget, gpointer core);
};

// Pumps the main loop until `settled` holds or the time is up; window managers apply
// maximize, fullscreen, size and position changes asynchronously.
void wait_until(const std::function<bool()>& settled, std::chrono::milliseconds limit);

}  // namespace corvanel::platform
