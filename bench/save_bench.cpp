// Save benchmark: a large planner saved with a snapshot into a folder holding 5 snapshots,
// against the floor of writing and syncing the same bytes twice with no JSON work.
// Usage: corvanel_save_bench [folder on the disk to measure] (default: the temporary folder)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data_tree.h"
#include "reference_tree.h"
#include "storage_commands.h"
#include "time_name.h"
#include "write_atomic.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Odd, so the median is index 7 of the 15 sorted times.
constexpr int kRuns = 15;
// Only printed against; main returns 0 either way.
constexpr double kTargetRatio = 3.0;

// 300 characters with 25 equipment items each, about 3 MB of JSON, keys in the order the
// user interface writes them (so the host has to sort them).
std::string large_planner() {
  // One name per equipment item; the loop below reads exactly 25 of them.
  const char* slots[] = {"Hat",    "Face",    "Eye",    "Earrings", "Pendant",  "Top",    "Bottom",
                         "Shoes",  "Gloves",  "Cape",   "Belt",     "Shoulder", "Weapon", "Secondary",
                         "Emblem", "Ring 1",  "Ring 2", "Ring 3",   "Ring 4",   "Pocket", "Badge",
                         "Medal",  "Android", "Heart",  "Totem"};
  const std::string note =
      "Starforce 22, flame tier T1/T2, potential legendary STR 9% STR 9% STR 6%, bonus 3 lines attack; "
      "next: transfer hammer at the next event, keep the cube budget under 40 and check the set bonus first. ";
  std::string text = R"({"schema":1,"version":"v1.2","characters":[)";
  for (int c = 0; c < 300; ++c) {
    json equipment = json::object();
    for (int s = 0; s < 25; ++s) {
      // Every third slot (s = 0, 3, …, 24, nine of 25) gets an image name; c * 25 + s makes each
      // one unique, for example c = 2, s = 3 gives 10053. Notes get 40 to 99 extra characters, for
      // example 43 for c = 1, s = 2.
      equipment[slots[s]] = {
          {"name", std::string(slots[s]) + " of character " + std::to_string(c) + " — Arcane"},
          {"image", s % 3 == 0 ? "managed:17340000000000" + std::to_string(10000 + c * 25 + s) + ".png" : ""},
          {"notes", note + note.substr(0, 40 + (c + s) % 60)}};
    }
    json character = {{"id", "c" + std::to_string(c) + "-0f8fad5b-d9cb-469f-a165-70867728950e"},
                      {"name", "Character" + std::to_string(c)},
                      {"className", "Hero"},
                      {"level", 200 + c % 100},
                      {"goalLevel", 260},
                      {"power", 39353173 + c},
                      {"portrait", ""},
                      {"portraitSource", ""},
                      {"job5", true},
                      {"job6", c % 2 == 0},
                      {"equipment", equipment}};
    // A comma goes before every character but the first.
    if (c > 0) text += ",";
    // Indented output, so the text sent carries whitespace that the stored form can differ in.
    text += character.dump(2);
  }
  // Closes the array and adds the remaining top-level members.
  text +=
      R"(],"focus":[],"rankOverride":null,"settings":{"tab":"Full Roster","accent":"#6a9bff","scroll":{"Full Roster":12.5}}})";
  return text;
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // An optional first argument puts the folder on the disk to be measured.
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  // The process id keeps concurrent runs out of each other's folders.
  const fs::path folder = base / ("corvanel-save-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);

  const std::string text = large_planner();
  const std::string stored =
      corvanel::with_trailing_newline(corvanel::testing::reprint(*corvanel::testing::parse_json_text(text)));
  corvanel::Store store;
  store.lock()->data_folder() = folder;
  // The data file plus 5 snapshots, as in a folder in everyday use.
  for (int i = 0; i < 6; ++i) {
    // Six saves before any timing, so the timed saves run with the full set of snapshots.
    if (auto saved = corvanel::save_data(store, text, true); !saved) {
      std::fprintf(stderr, "save failed: %s\n", saved.error().c_str());
      return 1;
    }
  }

  std::vector<double> save_times;
  std::vector<double> floor_times;
  const fs::path floor_folder = folder / "floor";
  fs::create_directories(floor_folder);
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    if (auto saved = corvanel::save_data(store, text, true); !saved) {
      std::fprintf(stderr, "save failed: %s\n", saved.error().c_str());
      return 1;
    }
    save_times.push_back(milliseconds(Clock::now() - start));

    // The name is made before the clock starts, so only the writes are timed.
    const fs::path snapshot = floor_folder / (corvanel::now_nanos_text() + ".json");
    start = Clock::now();
    // A snapshot plus the data file: the two synced writes one save makes; the second is skipped
    // if the first fails.
    if (!corvanel::write_atomic(snapshot, stored) || !corvanel::write_atomic(floor_folder / "corvanel.json", stored)) {
      std::fprintf(stderr, "floor write failed\n");
      return 1;
    }
    floor_times.push_back(milliseconds(Clock::now() - start));
    // Keeps the floor folder from growing between runs, outside the timed span.
    fs::remove(snapshot);
  }
  fs::remove_all(folder);

  const double save_ms = median(save_times);
  const double floor_ms = median(floor_times);
  // For example, 45 ms against 15 ms gives 3.0, exactly at the target.
  const double ratio = save_ms / floor_ms;
  std::printf("planner: %zu bytes sent, %zu bytes stored\n", text.size(), stored.size());
  std::printf("save_data median: %.2f ms over %d runs\n", save_ms, kRuns);
  std::printf("floor (two synced writes) median: %.2f ms\n", floor_ms);
  std::printf("ratio: %.2f (target at most %.1f) %s\n", ratio, kTargetRatio, ratio <= kTargetRatio ? "ok" : "OVER");
  return 0;
}
