// Kills a process that keeps saving with snapshots at random moments, and checks what a kill leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <thread>

#include "data_folder.h"
#include "data_tree.h"
#include "reference_tree.h"
#include "storage_commands.h"
#include "test_support.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

constexpr int kKills = 200;
// Kills go on past kKills until this many landed inside a write, within kKillTimeLimit: on a
// loaded machine the random moments may miss the writes for a long while.
constexpr int kInterruptedWrites = 3;
constexpr auto kKillTimeLimit = std::chrono::seconds(60);

// Planner texts large enough that a kill often lands inside a write.
std::vector<std::string> planner_texts() {
  std::vector<std::string> texts;
  for (int variant = 0; variant < 3; ++variant) {
    nlohmann::json characters = nlohmann::json::array();
    for (int i = 0; i < 150; ++i) {
      characters.push_back(
          {{"id", "c" + std::to_string(i)},
           {"name", "Character " + std::to_string(i) + " of " + std::to_string(variant)},
           {"level", 200 + variant},
           {"equipment", {{"Hat", {{"name", "Hat"}, {"image", ""}, {"notes", std::string(300, 'n')}}}}}});
    }
    texts.push_back(nlohmann::json{
        {"version", "v1.2"}, {"schema", 1}, {"characters", characters}, {"settings", {{"tab", "Full Roster"}}}}
                        .dump());
  }
  return texts;
}

[[noreturn]] void save_forever(const fs::path& folder, const std::vector<std::string>& texts) {
  Store store;
  store.lock()->data_folder() = folder;
  for (std::size_t i = 0;; ++i) {
    if (!save_data(store, texts[i % texts.size()], true)) _exit(3);
  }
}

std::vector<fs::path> stray_temporary_files(const fs::path& folder) {
  std::vector<fs::path> strays;
  for (const auto& dir : {folder, folder / kBackupsFolder}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".tmp") strays.push_back(entry.path());
    }
  }
  return strays;
}

// A new start of the program after the kill: bootstrap in a new process (a forked child counts
// as started at the fork, so the killed writer's files are older than it).
void bootstrap_in_new_process(const fs::path& config) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store store;
    const auto started = bootstrap(store, [config]() -> std::expected<fs::path, std::string> { return config; });
    _exit(started ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "bootstrap failed, status " << status;
}

TEST(SaveUnderSigkill, EveryKillLeavesAValidDataFileAndAtMostOneStrayWhichTheNextStartRemoves) {
  testing::TempDir dir;
  const fs::path folder = dir.path() / "data";
  const fs::path config = dir.path() / "config";
  fs::create_directories(folder);
  testing::write_file(config / kFolderPointerName, folder.string());
  const auto texts = planner_texts();
  std::set<std::string> stored_forms;
  for (const auto& text : texts)
    stored_forms.insert(with_trailing_newline(testing::reprint(*testing::parse_json_text(text))));
  {
    Store store;
    store.lock()->data_folder() = folder;
    ASSERT_TRUE(save_data(store, texts[0], false).has_value());
  }

  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> delay_us(0, 20000);
  int kills_with_stray = 0;
  int kill = 0;
  const auto deadline = std::chrono::steady_clock::now() + kKillTimeLimit;
  for (; kill < kKills || (kills_with_stray < kInterruptedWrites && std::chrono::steady_clock::now() < deadline);
       ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(folder, texts);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;

    const std::string data = read_file(folder / kDataFileName);
    ASSERT_TRUE(check_data_json(data).has_value()) << "after kill " << kill;
    ASSERT_TRUE(stored_forms.contains(data)) << "after kill " << kill;

    const auto names = list_backup_names(folder);
    ASSERT_TRUE(names.has_value());
    for (const auto& name : *names) {
      ASSERT_EQ(name.find("tmp"), std::string::npos) << name;
      ASSERT_TRUE(stored_forms.contains(read_file(folder / kBackupsFolder / name))) << name;
    }

    const auto strays = stray_temporary_files(folder);
    ASSERT_LE(strays.size(), 1u) << "after kill " << kill;
    kills_with_stray += strays.empty() ? 0 : 1;
    // The next start removes what the kill left.
    if (!strays.empty()) {
      bootstrap_in_new_process(config);
      ASSERT_TRUE(stray_temporary_files(folder).empty()) << "after kill " << kill;
    }
  }
  std::printf("%d of %d kills interrupted a write\n", kills_with_stray, kill);
  // Otherwise the kills (almost) never landed inside a write and the test proved little.
  EXPECT_GE(kills_with_stray, kInterruptedWrites);
}

}  // namespace
}  // namespace corvanel
