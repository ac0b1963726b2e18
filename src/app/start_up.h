// Start-up: the registrations in their fixed order, the application context built on a
// thread of its own, and the event loop.
#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

#include "delayed_show.h"
#include "platform/platform.h"
#include "platform/window_state.h"

namespace corvanel {

inline constexpr int kStartFailureStatus = 101;
inline constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;
// Never the visibility, so the window stays hidden until the page shows it.
inline constexpr unsigned kRestoreFlags = platform::kStateSize | platform::kStatePosition | platform::kStateMaximized |
                                          platform::kStateDecorations | platform::kStateFullscreen;
inline constexpr const char* kWindowStateFile = ".window-state.json";

// A start-up failure with where it was detected, reported by the process entry.
class StartFailure : public std::runtime_error {
 public:
  explicit StartFailure(const std::string& message, std::source_location where = std::source_location::current())
      : std::runtime_error(message), where_(where) {}
  const std::source_location& where() const { return where_; }

 private:
  std::source_location where_;
};

struct ContextThreadFailure {
  bool started = false;  // false: the thread could not be started at all
  std::string message;
};

// Runs `body` on a thread with exactly `stack_bytes` of stack, named "app-context", and waits for it.
std::expected<platform::AppContext, ContextThreadFailure> run_context_thread(
    std::function<platform::AppContext()> body, std::size_t stack_bytes = kContextStackBytes);

// The context thread's body: the compiled configuration with the embedded files.
platform::AppContext build_context_thread_body();

// The program's own background work, ended before the services' and the worker pool's when
// the program ends.
std::vector<platform::BackgroundWorkEnd> program_background_work();

// Assembles and runs the application, whose window is shown `delayed_show` after the start if
// the page has not shown it. Returns only by throwing StartFailure; a failure of the context
// thread ends the process with status 101 at once.
[[noreturn]] void run_app(std::chrono::milliseconds delayed_show = kDelayedShow);

// The process entry's guard around run_app: reports an escaping failure on standard error
// and answers the exit status.
int run_guarded(const std::function<void()>& run);

}  // namespace corvanel
