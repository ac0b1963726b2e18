// The end of the real main loop under a private Xvfb. Each case runs the application in a child
// process, which the end exits; the child reports what happened on a pipe that the case reads after.
#include <gtest/gtest.h>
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

bool g_have_display = false;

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

void wait_for_page_process() {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (page_processes().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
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

// Runs `child` in a child process; gives how it ended ("exit status 0", "hung", ...).
template <class Child>
std::string in_child(Child child) {
  // Far beyond the end's own bound: a child still running then is stuck.
  return describe(wait_for(fork_child(child), 120s));
}

class MainLoopEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_have_display) GTEST_SKIP() << "Xvfb is not installed";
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
            std::thread([&] {
              log_.write("waiting for the window");
              (void)g_app->window("main");
              log_.write("the window was answered");
            }).detach();
            std::this_thread::sleep_for(200ms);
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
    corvanel::platform::g_have_display = true;
  }
  return RUN_ALL_TESTS();
}
