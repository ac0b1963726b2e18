// The end of the real main loop under a private Xvfb. Each case runs the application in a child
// process, which the end exits; the child reports what happened on a pipe that the case reads after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <thread>

#include "../commands/test_support.h"
#include "child_process.h"
#include "platform/child_processes.h"
#include "platform/gtk/app_core.h"
#include "platform/platform.h"
#include "xvfb.h"

namespace corvanel::platform {
namespace {

using namespace std::chrono_literals;
using corvanel::testing::ChildReport;
using corvanel::testing::describe;
using corvanel::testing::fork_child;
using corvanel::testing::wait_for;

corvanel::testing::Xvfb* g_display = nullptr;  // the test program's X server, once started

// WebKit's page processes, children of the application (the system keeps 15 characters of the name).
std::vector<pid_t> page_processes() { return running_children_named("WebKitWebProces"); }

// Records its end, as a service whose background work the program's end must stop.
class RecordedService final : public Service {
 public:
  explicit RecordedService(const ChildReport& log) : Service("recorded"), log_(log) {}
  bool end_background_work(Deadline) override {
    log_.write("service ended");
    return true;
  }

 private:
  const ChildReport& log_;
};

AppContext minimal_context() {
  AppContext context;
  context.identity = {.product_name = "Corvanel",
                      .version = "1.0.0",
                      .identifier = "com.example.corvanel-end-test",
                      .description = "",
                      .package_name = "corvanel"};
  context.window = {.label = "main",
                    .page = "index.html",
                    .title = "Corvanel",
                    .width = 400,
                    .height = 300,
                    .min_width = 100,
                    .min_height = 100,
                    .background = {255, 255, 255, 255},
                    .visible = true};
  context.content_security_policy = "default-src 'none'";
  context.access.window_label = "main";
  return context;
}

std::thread::id g_main_thread;
std::optional<AppHandle> g_app;  // in the child, once built

std::string here() { return std::this_thread::get_id() == g_main_thread ? "the main thread" : "another thread"; }

// Whether thread `thread` of this process sleeps in std::future's wait for its answer: a futex wait
// that is shared, where the C library's own locks (a thread held up in malloc) use private ones.
bool waits_for_an_answer(pid_t thread) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", static_cast<int>(thread));
  // Read without allocating, so that this poll holds no lock the thread may need.
  const int file = ::open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  char text[256] = {};
  const ssize_t got = ::read(file, text, sizeof text - 1);
  ::close(file);
  long number = -1;
  unsigned long address = 0, operation = ~0ul;
  return got > 0 && std::sscanf(text, "%ld %lx %lx", &number, &address, &operation) == 3 && number == SYS_futex &&
         operation == FUTEX_WAIT;
}

// Polls `done` until it holds or a minute passed; gives whether it held.
template <class Done>
bool poll_until(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

void wait_for_page_process() {
  (void)poll_until([] { return !page_processes().empty(); });
}

// Closes as the page's close sequence ends: it destroys the window, once its process runs.
void destroy_the_window(const ChildReport& log) {
  wait_for_page_process();
  log.write("page processes before the end: " + std::to_string(page_processes().size()));
  if (auto window = g_app->window("main")) (void)window->destroy();
}

// In the child: builds the application with `extend` (which adds ends), runs `close` on a thread
// of its own and the loop on this one.
template <class Extend, class Close>
[[noreturn]] void run_app(const ChildReport& log, Extend extend, Close close) {
  g_main_thread = std::this_thread::get_id();
  auto builder = AppBuilder::with_defaults();
  builder.service(std::make_unique<RecordedService>(log));
  extend(builder);
  auto app = std::move(builder).build(minimal_context());
  if (!app) {
    log.write("build failed: " + app.error());
    std::_Exit(3);
  }
  g_app = app->handle();
  std::thread(close).detach();
  app->run();
}

// Runs `child` in a child process; gives how it ended ("exit status 0", "hung", ...). A child
// that failed because the X server went away would say so in its own words ("cannot open
// display", or nothing at all), so that is told first.
template <class Child>
std::string in_child(Child child) {
  // Far beyond the end's own bound: a child still running then is stuck.
  const std::string ended = describe(wait_for(fork_child(child), 120s));
  if (ended != "exit status 0" && !g_display->answers()) return "the X server is gone (the child: " + ended + ")";
  return ended;
}

class MainLoopEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (g_display == nullptr) GTEST_SKIP() << "Xvfb is not installed";
  }
  ChildReport log_;
};

TEST_F(MainLoopEnd, EndsThePageProcessesThenTheProgramsWorkThenEachService) {
  const std::string ended = in_child([&] {
    run_app(
        log_,
        [&](AppBuilder& builder) {
          builder.before_exit([&](Deadline) {
            log_.write("first end; page processes running: " + std::to_string(page_processes().size()));
            return true;
          });
          builder.before_exit([&](Deadline) {
            log_.write("second end");
            return true;
          });
        },
        [&] { destroy_the_window(log_); });
  });
  EXPECT_EQ(ended, "exit status 0");
  EXPECT_EQ(log_.lines(),
            (std::vector<std::string>{"page processes before the end: 1", "first end; page processes running: 0",
                                      "second end", "service ended"}));
}

TEST_F(MainLoopEnd, WorkPostedAfterTheLoopEndedNeverRunsAndAThreadWaitingForItHoldsNoExit) {
  const std::string ended = in_child([&] {
    run_app(
        log_,
        [&](AppBuilder& builder) {
          builder.before_exit([&](Deadline) {
            std::thread([&] { AppCore::post_to_main([&] { log_.write("posted work ran on " + here()); }); }).join();
            // As the delayed show does: a thread that waits for the main thread's answer, for good.
            std::atomic<pid_t> waiting{0};
            std::thread([&] {
              log_.write("waiting for the window");
              waiting = ::gettid();
              (void)g_app->window("main");
              log_.write("the window was answered");
            }).detach();
            if (!poll_until([&] { return waiting.load() != 0 && waits_for_an_answer(waiting.load()); })) {
              log_.write("the thread never waited for its answer");
            }
            return true;
          });
        },
        [&] { destroy_the_window(log_); });
  });
  EXPECT_EQ(ended, "exit status 0");
  EXPECT_EQ(log_.lines(),
            (std::vector<std::string>{"page processes before the end: 1", "waiting for the window", "service ended"}));
}

TEST_F(MainLoopEnd, WorkPostedAsTheLoopEndsRunsOnNoOtherThread) {
  const std::string ended = in_child([&] {
    std::promise<void> in_gap, loop_ended, posted;
    std::shared_future<void> loop_has_ended = loop_ended.get_future().share();
    std::atomic<std::thread::id> held{};
    // Holds one post between its check that the loop runs and its hand-over, until the loop ended.
    AppCore::checked_post_hook = [&] {
      if (std::this_thread::get_id() != held.load()) return;
      in_gap.set_value();
      loop_has_ended.wait_for(60s);
    };
    run_app(
        log_,
        [&](AppBuilder& builder) {
          builder.before_exit([&](Deadline) {
            loop_ended.set_value();
            if (posted.get_future().wait_for(60s) == std::future_status::ready) log_.write("the post returned");
            return true;
          });
        },
        [&] {
          wait_for_page_process();
          std::thread([&] {
            held = std::this_thread::get_id();
            AppCore::post_to_main([&] { log_.write("posted work ran on " + here()); });
            posted.set_value();
          }).detach();
          in_gap.get_future().wait();
          g_app->exit();
        });
  });
  EXPECT_EQ(ended, "exit status 0");
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{"the post returned", "service ended"}));
}

}  // namespace
}  // namespace corvanel::platform

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The application's web view keeps its data under these.
  corvanel::testing::TempDir home;
  ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
  std::optional<corvanel::testing::Xvfb> server;
  if (corvanel::testing::on_path("Xvfb")) {
    server.emplace();
    if (!server->start()) {
      std::fprintf(stderr, "Xvfb is installed but could not be started\n");
      return 1;
    }
    corvanel::platform::g_display = &*server;
  }
  return RUN_ALL_TESTS();
}
