// The program's end while background work runs, each time in a child process of its own so that
// the exit is the program's real one: status 0, and only whole files left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../commands/test_support.h"
#include "../portraits/local_ranking_settings.h"
#include "app/start_up.h"
#include "child_process.h"
#include "commands/base64.h"
#include "commands/store.h"
#include "local_https_server.h"
#include "platform/platform.h"
#include "portraits/fetch_ranking_portrait.h"
#include "portraits/ranking_network.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
using testing::LocalHttpsServer;
using testing::TempDir;
using testing::wait_for;

constexpr int kLookups = 12;
const std::string kImageStart = std::string("\x89PNG\r\n\x1a\n", 8) + "portrait";
constexpr std::size_t kImageBytes = 4u << 20;
// The server pads the start with zero bytes to the full size.
const std::string kImage = kImageStart + std::string(kImageBytes - kImageStart.size(), '\0');

// Image writes on the program's own worker pool.
class WorkerPool final : public TaskRunner {
 public:
  void spawn(std::function<void()> task) override { platform::spawn_worker_task(std::move(task)); }
};

class ProgramEnd : public ::testing::Test {
 protected:
  // A member, not a static: a child's exit runs the static destructors, which would stop it.
  LocalHttpsServer server{{"www.nexon.com", "msavatar1.nexon.net"}};

  // Slow headers, slow bodies and fast ones, so that the end finds the transfers at every stage.
  void serve_slow_portraits() {
    json routes = json::object();
    const json image_routes[] = {
        {},
        {{"trickle_bytes", 64 << 10}, {"trickle_delay", 0.005}},
        {{"header_delay", 0.3}},
        {{"trickle_bytes", 256 << 10}, {"trickle_delay", 0.02}},
        {{"header_delay", 0.1}, {"trickle_bytes", 16 << 10}, {"trickle_delay", 0.001}},
        {},
    };
    for (int i = 0; i < kLookups; ++i) {
      const std::string name = "Abc" + std::to_string(i);
      const std::string path = "/Character/" + name + ".png";
      json search = {{"json", {{"ranks", {{{"characterName", name}, {"characterImgURL", avatar_host + path}}}}}}};
      if (i % 2 == 1) search["header_delay"] = 0.05 * i;
      routes["/rank?type=overall&id=weekly&reboot_index=0&page_index=1&character_name=" + name] = search;
      json image = image_routes[i % 6];
      image["body_base64"] = base64_encode(kImageStart);
      image["size"] = kImageBytes;
      routes[path] = image;
    }
    server.set_routes(routes);
  }

  RankingSettings settings() const { return testing::local_ranking_settings(server, 20s); }

  // In the child: the lookups a refresh run starts, then the program's end after `pause`.
  [[noreturn]] void look_up_then_end(const fs::path& folder, std::chrono::milliseconds pause) {
    Store store;
    store.lock()->data_folder() = folder;
    WorkerPool files;
    for (int i = 0; i < kLookups; ++i) {
      fetch_ranking_portrait(
          store, "Abc" + std::to_string(i), std::nullopt, [](const CommandResult&) {}, settings(),
          RankingNetwork::shared(), files);
    }
    std::this_thread::sleep_for(pause);
    platform::end_program(program_background_work());
  }

  static constexpr const char* avatar_host = "https://msavatar1.nexon.net";
};

TEST_F(ProgramEnd, EndsWithStatusZeroWhileLookupsRunAndLeavesOnlyWholeImages) {
  serve_slow_portraits();
  // The end lands before, during and after the transfers and the image writes.
  for (int round = 0; round < 24; ++round) {
    const auto pause = std::chrono::milliseconds(60 * round);
    TempDir folder;
    const pid_t child = testing::fork_child([&] { look_up_then_end(folder.path(), pause); });
    ASSERT_NE(child, -1);
    const testing::Ending ending = wait_for(child, 30s);
    EXPECT_TRUE(testing::exited_with_zero(ending))
        << "ended after " << pause.count() << " ms: " << testing::describe(ending);
    for (const auto& name : testing::file_names(folder.path() / "images")) {
      EXPECT_TRUE(name.ends_with(".png") && testing::read_file(folder.path() / "images" / name) == kImage)
          << "ended after " << pause.count() << " ms: images/" << name << " is not a whole image";
    }
  }
}

}  // namespace
}  // namespace corvanel
