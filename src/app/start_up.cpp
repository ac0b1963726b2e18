// run_app in its registration order, the 8 MiB context thread and the failure reports.
#include "start_up.h"

#include <pthread.h>

#include <cstring>
#include <iostream>
#include <memory>

#include "app_config.h"
#include "commands/config_dir.h"
#include "commands/store.h"
#include "commands/write_atomic.h"
#include "delayed_show.h"
#include "desktop_commands.h"
#include "embedded_files.h"
#include "portraits/ranking_network.h"

namespace corvanel {
namespace {

// Shared by the creating thread and the context thread. The thread writes `result`, and the
// creator reads it only after pthread_join. The default failure, started with no message, stands
// until the thread writes its own outcome.
struct ThreadWork {
  std::function<platform::AppContext()> body;
  std::expected<platform::AppContext, ContextThreadFailure> result = std::unexpected(ContextThreadFailure{true, ""});
};

// Every exception is caught here, so none leaves the thread's start routine. A std::exception
// keeps its what() text, and anything else becomes "unknown failure". Both are marked started,
// which tells run_app the thread itself ran.
void* context_thread_main(void* data) {
  auto* work = static_cast<ThreadWork*>(data);
  // Named from inside, before any work: a name set by the creator could come after the body ran.
  pthread_setname_np(pthread_self(), "app-context");
  try {
    work->result = work->body();
  } catch (const std::exception& failure) {
    work->result = std::unexpected(ContextThreadFailure{true, failure.what()});
  } catch (...) {
    work->result = std::unexpected(ContextThreadFailure{true, "unknown failure"});
  }
  return nullptr;
}

}  // namespace

// `work` lives on this caller's stack and is handed to the new thread by address. That only holds
// because the thread is joined before this function returns.
std::expected<platform::AppContext, ContextThreadFailure> run_context_thread(std::function<platform::AppContext()> body,
                                                                             std::size_t stack_bytes) {
  ThreadWork work{std::move(body)};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // When the stack size is refused, pthread_create is skipped and that error is reported the same
  // way as a failed create. The failure has started false and a message such as "<strerror text>
  // (os error N)".
  int error = pthread_attr_setstacksize(&attributes, stack_bytes);
  pthread_t thread{};
  if (error == 0) error = pthread_create(&thread, &attributes, &context_thread_main, &work);
  // The attributes are destroyed on both paths; once pthread_create has returned, the thread no
  // longer needs them.
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    return std::unexpected(
        ContextThreadFailure{false, std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")"});
  }
  pthread_join(thread, nullptr);
  return std::move(work.result);
}

platform::AppContext build_context_thread_body() { return build_app_context(embedded_ui_files()); }

// The lookups hand their image writes to the worker pool, which ends after this.
std::vector<platform::BackgroundWorkEnd> program_background_work() { return {RankingNetwork::end_shared}; }

// Every registration is made on the builder before the context thread runs. The context it returns
// is then moved into build, so the context thread is over before the application exists.
void run_app(std::chrono::milliseconds delayed_show) {
  auto builder = platform::AppBuilder::with_defaults();
  builder.setup([delayed_show](const platform::AppHandle& app) { return setup_hook(app, delayed_show); })
      .manage(std::make_shared<Store>())
      .service(platform::message_dialog_service())
      .service(platform::updater_service())
      .service(platform::process_relaunch_service())
      .service(platform::window_state_service({.restore_flags = kRestoreFlags,
                                               .file_name = kWindowStateFile,
                                               .config_dir = config_dir,
                                               .write_file = write_atomic}))
      .invoke_handler(handle_desktop_command);
  for (auto& end : program_background_work()) builder.before_exit(std::move(end));

  auto context = run_context_thread(build_context_thread_body);
  // A thread that never started is thrown to run_guarded, which prints where it was detected. A
  // context body that failed prints its message and ends with status 101 through std::_Exit, which
  // skips destructors, atexit handlers and run_guarded.
  if (!context && !context.error().started) {
    throw StartFailure("unable to create thread with 8MiB stack: " + context.error().message);
  }
  if (!context) {
    std::cerr << "thread 'app-context' failed: " << context.error().message << "\n"
              << "the application context failed during its creation\n";
    std::_Exit(kStartFailureStatus);
  }

  auto app = std::move(builder).build(std::move(*context));
  if (!app) throw StartFailure("Corvanel failed to start: " + app.error());
  app->run();
}

// Answers 0 only when `run` returns. StartFailure must be caught before std::exception, which it
// derives from, to print the file:line where it was constructed. An exception not derived from
// std::exception is not caught here.
int run_guarded(const std::function<void()>& run) {
  try {
    run();
    return 0;
  } catch (const StartFailure& failure) {
    std::cerr << "thread 'main' failed at " << failure.where().file_name() << ":" << failure.where().line() << ":\n"
              << failure.what() << std::endl;
  } catch (const std::exception& failure) {
    std::cerr << "thread 'main' failed:\n" << failure.what() << std::endl;
  }
  return kStartFailureStatus;
}

}  // namespace corvanel
