// bootstrap, choose_folder, save_data, list_backups and read_backup on real folders.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data_folder.h"
#include "storage_commands.h"
#include "test_support.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::file_names;
using testing::minimal_data;
using testing::read_file;
using testing::write_file;

// Each test gets a fresh temporary root holding the data and config folders, an empty Store and a
// scripted picker.
class StorageCommands : public ::testing::Test {
 protected:
  fs::path data() const { return root_.path() / "data"; }
  fs::path config() const { return root_.path() / "config" / "com.ossmere.corvanel"; }
  // The pointer file holds the path text of the chosen data folder.
  fs::path pointer() const { return config() / "data-folder.txt"; }

  ConfigDirLookup config_lookup() const {
    // The lookup always answers the temporary config folder, so tests never touch the user's real
    // config.
    return [dir = config()]() -> std::expected<fs::path, std::string> { return dir; };
  }

  void use_folder(const fs::path& folder) {
    // Sets the store's folder directly, without choose_folder and without writing the pointer
    // file.
    fs::create_directories(folder);
    store_.lock()->data_folder() = folder;
  }

  void poison() {
    // Throwing while the store lock is held leaves it poisoned; later commands then answer
    // "poisoned lock: another task failed inside".
    try {
      auto lock = store_.lock();
      throw std::runtime_error("fail");
    } catch (const std::runtime_error&) {
    }
  }

  std::string saved(const std::string& text, bool snapshot = true) {
    // Success maps to "", so every outcome can be compared as one string.
    const auto result = save_data(store_, text, snapshot);
    return result ? "" : result.error();
  }

  std::vector<std::string> backups() const { return file_names(data() / "backups"); }

  testing::TempDir root_;
  Store store_;
  testing::ScriptedFolderPicker picker_;
};

// The payload bootstrap answers when no pointer file exists.
const json kNoFolderPayload = json::parse(R"({"folder":"","json":null})");

TEST_F(StorageCommands, BootstrapWithoutPointerAnswersAnEmptyPayload) {
  EXPECT_EQ(*bootstrap(store_, config_lookup()), kNoFolderPayload);
  EXPECT_EQ(require_data_folder(store_).error(), "Choose a data folder first");
}

TEST_F(StorageCommands, BootstrapRefusesAPointerToNoFolderAndLeavesTheStore) {
  fs::create_directories(data());
  // An empty pointer, a path to a missing folder, and a valid path with a trailing line feed are
  // all refused, so the pointer text is not trimmed.
  for (const std::string& text : {std::string(), (root_.path() / "gone").string(), data().string() + "\n"}) {
    write_file(pointer(), text);
    const auto result = bootstrap(store_, config_lookup());
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_EQ(result.error(), "Saved data folder unavailable. Reconnect the drive or choose a folder.");
    // After a refusal the store is still without a folder.
    EXPECT_FALSE(require_data_folder(store_).has_value());
  }
}

TEST_F(StorageCommands, BootstrapLoadsTheRememberedFolderAndAnswersTheFileAsRead) {
  // Loose spacing and unsorted keys must reach the payload untouched: json is the file text as
  // read, not reprinted.
  const std::string text = "{ \"version\": \"v1.1\", \"schema\": 1, \"characters\": [], \"settings\": {} }";
  write_file(data() / "corvanel.json", text);
  write_file(pointer(), data().string());
  const auto result = bootstrap(store_, config_lookup());
  ASSERT_TRUE(result.has_value()) << result.error();
  const json expected = {{"folder", data().string()}, {"json", text}};
  EXPECT_EQ(*result, expected);
  EXPECT_EQ(*require_data_folder(store_), data());
}

TEST_F(StorageCommands, BootstrapKeepsTheFolderSetWhenItsDataFileIsInvalid) {
  // The data file fails the schema check, yet the folder from the pointer stays set in the store.
  write_file(data() / "corvanel.json", R"({"schema":1})");
  write_file(pointer(), data().string());
  EXPECT_EQ(bootstrap(store_, config_lookup()).error(), "Unsupported or malformed data");
  EXPECT_EQ(*require_data_folder(store_), data());
}

TEST_F(StorageCommands, BootstrapPassesOnLookupAndReadErrors) {
  // A lookup error, a pointer that is not UTF-8, and a poisoned lock each pass their own text
  // through unchanged.
  const ConfigDirLookup failing = []() -> std::expected<fs::path, std::string> {
    return std::unexpected(std::string("no home"));
  };
  EXPECT_EQ(bootstrap(store_, failing).error(), "no home");
  write_file(pointer(), "/tmp/\xFF");
  EXPECT_EQ(bootstrap(store_, config_lookup()).error(), "stream did not contain valid UTF-8");
  fs::create_directories(data());
  write_file(pointer(), data().string());
  poison();
  EXPECT_EQ(bootstrap(store_, config_lookup()).error(), "poisoned lock: another task failed inside");
}

TEST_F(StorageCommands, ChooseFolderCancelledAnswersNull) {
  // A cancelled pick answers null, records the dialog title, and writes no pointer.
  EXPECT_EQ(*choose_folder(store_, picker_, config_lookup()), json(nullptr));
  EXPECT_EQ(picker_.titles, std::vector<std::string>{"Choose Corvanel data folder"});
  EXPECT_FALSE(fs::exists(pointer()));
}

TEST_F(StorageCommands, ChooseFolderWithoutDataFilePreparesTheFolderAndRemembersIt) {
  fs::create_directories(data());
  picker_.answer = data();
  // A folder without corvanel.json gets backups and images subfolders, a pointer holding its path
  // with no line feed, and json null in the payload.
  const auto result = choose_folder(store_, picker_, config_lookup());
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(*result, json({{"folder", data().string()}, {"json", nullptr}}));
  EXPECT_EQ(file_names(data()), (std::vector<std::string>{"backups", "images"}));
  EXPECT_EQ(file_names(config()), std::vector<std::string>{"data-folder.txt"});
  EXPECT_EQ(read_file(pointer()), data().string());
  EXPECT_EQ(*require_data_folder(store_), data());
  // The pointer is read back by the next start.
  Store next_start;
  // A fresh Store reading the same config finds the folder, so the pointer persists across starts.
  EXPECT_EQ((*bootstrap(next_start, config_lookup()))["folder"], data().string());
}

TEST_F(StorageCommands, ChooseFolderWithAnInvalidDataFileChangesNothing) {
  // The earlier folder is set in both the store and the pointer; a refused pick must leave both as
  // they are and create no subfolders.
  use_folder(root_.path() / "earlier");
  write_file(pointer(), (root_.path() / "earlier").string());
  write_file(data() / "corvanel.json", R"({"schema":1,"version":"v9","characters":[],"settings":{}})");
  picker_.answer = data();
  EXPECT_EQ(choose_folder(store_, picker_, config_lookup()).error(), "Unsupported or malformed data");
  EXPECT_EQ(*require_data_folder(store_), root_.path() / "earlier");
  EXPECT_EQ(read_file(pointer()), (root_.path() / "earlier").string());
  EXPECT_EQ(file_names(data()), std::vector<std::string>{"corvanel.json"});
}

// The pointer is already written when the poisoned lock is reported.
TEST_F(StorageCommands, ChooseFolderWritesThePointerEvenWhenTheLockIsPoisoned) {
  write_file(data() / "corvanel.json", minimal_data());
  picker_.answer = data();
  poison();
  EXPECT_EQ(choose_folder(store_, picker_, config_lookup()).error(), "poisoned lock: another task failed inside");
  EXPECT_EQ(read_file(pointer()), data().string());
}

TEST_F(StorageCommands, SaveNeedsAFolderAndAValidText) {
  // The checks run in order: a folder is required first, then the schema and parse errors. No data
  // file is written on any failure.
  EXPECT_EQ(saved(minimal_data()), "Choose a data folder first");
  use_folder(data());
  EXPECT_EQ(saved(R"({"schema":1,"version":"v1.2","characters":[]})"), "Unsupported or malformed data");
  EXPECT_EQ(saved("{\"schema\":1,"), "syntax error while parsing object key - unexpected end of input; expected "
                                       "string literal at line 1 column 12");
  EXPECT_FALSE(fs::exists(data() / "corvanel.json"));
}

TEST_F(StorageCommands, SaveStoresSortedKeysAndExactlyOneLineFeed) {
  use_folder(data());
  const std::string expected =
      "{\n  \"characters\": [],\n  \"focus\": [],\n  \"rankOverride\": null,\n  \"schema\": 1,\n  \"settings\": {\n"
      "    \"accent\": \"#6a9bff\",\n    \"tab\": \"Full Roster\"\n  },\n  \"version\": \"v1.2\"\n}\n";
  // Whatever the input key order and however many trailing line feeds, the stored file is the
  // reprint with sorted keys and exactly one line feed.
  for (const std::string ending : {"", "\n", "\n\n"}) {
    const std::string text = R"({"version":"v1.2","settings":{"tab":"Full Roster","accent":"#6a9bff"},)"
                             R"("schema":1,"rankOverride":null,"focus":[],"characters":[]})" + ending;
    ASSERT_EQ(saved(text, false), "");
    EXPECT_EQ(read_file(data() / "corvanel.json"), expected);
  }
}

// The first save has no earlier file to copy, so it takes no snapshot. The second copies the first
// file's bytes, and a save with snapshot false adds none.
TEST_F(StorageCommands, FirstSaveTakesNoSnapshotAndTheSecondSnapshotsTheFirstFile) {
  use_folder(data());
  ASSERT_EQ(saved(minimal_data("v1.0")), "");
  EXPECT_TRUE(backups().empty());
  const std::string first = read_file(data() / "corvanel.json");
  ASSERT_EQ(saved(minimal_data("v1.2")), "");
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_EQ(read_file(data() / "backups" / backups()[0]), first);
  ASSERT_EQ(saved(minimal_data("v1.1"), false), "");
  EXPECT_EQ(backups().size(), 1u);
}

TEST_F(StorageCommands, ADataFileChangedByHandIsReprintedIntoTheSnapshot) {
  use_folder(data());
  ASSERT_EQ(saved(minimal_data()), "");
  // The snapshot holds the reprint of the hand-edited file, not its raw bytes.
  write_file(data() / "corvanel.json", R"({"settings":{},"characters":[],"version":"v1.1","schema":1})");
  ASSERT_EQ(saved(minimal_data()), "");
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_EQ(read_file(data() / "backups" / backups()[0]),
            "{\n  \"characters\": [],\n  \"schema\": 1,\n  \"settings\": {},\n  \"version\": \"v1.1\"\n}\n");
}

TEST_F(StorageCommands, SavesKeepTheFiveNewestSnapshots) {
  use_folder(data());
  std::vector<std::string> contents;
  // Eight saves take seven snapshots, one before each save from the second on, holding contents[0]
  // through contents[6]. Only the five newest survive, contents[2..6], and list_backup_names
  // answers newest first, so names[i] holds contents[6 - i].
  for (int i = 0; i < 8; ++i) {
    const std::string text = R"({"schema":1,"version":"v1.2","characters":[],"settings":{"n":)" +
                             std::to_string(i) + "}}";
    ASSERT_EQ(saved(text), "");
    contents.push_back(read_file(data() / "corvanel.json"));
  }
  const auto names = *list_backup_names(data());
  ASSERT_EQ(names.size(), 5u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(read_file(data() / "backups" / names[i]), contents[6 - i]) << names[i];
  }
}

TEST_F(StorageCommands, PruningLeavesOtherFilesInBackupsAlone) {
  use_folder(data());
  // The first save finds no data file and takes no snapshot, and the second adds one. Six
  // snapshots are pruned to five, dropping ...001, while notes.txt and 9.tmp.json are neither
  // counted nor removed: 5 + 2 = 7 files.
  for (const char* name : {"0000000000000000001.json", "0000000000000000002.json", "0000000000000000003.json",
                           "0000000000000000004.json", "0000000000000000005.json", "notes.txt", "9.tmp.json"}) {
    write_file(data() / "backups" / name, "{}");
  }
  ASSERT_EQ(saved(minimal_data()), "");
  ASSERT_EQ(saved(minimal_data()), "");
  const auto names = backups();
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "0000000000000000001.json"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "notes.txt"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "9.tmp.json"), 1);
}

TEST_F(StorageCommands, AFailedPruneAnswersItsErrorButKeepsTheSave) {
  use_folder(data());
  // A non-empty folder named 0.json sorts as the oldest snapshot. Five saves give four real
  // snapshots plus it, which is five, so no pruning happens. The sixth save makes six, and
  // deleting 0.json fails with errno 39.
  write_file(data() / "backups" / "0.json" / "inside", "x");  // the oldest "snapshot" cannot be deleted
  for (int i = 0; i < 5; ++i) ASSERT_EQ(saved(minimal_data()), "");
  EXPECT_EQ(saved(minimal_data("v1.1")), "Directory not empty (os error 39)");
  // The data file was already replaced when the prune failed.
  EXPECT_NE(read_file(data() / "corvanel.json").find("v1.1"), std::string::npos);
}

TEST_F(StorageCommands, AnInvalidOldFileStopsTheSaveAndChangesNothing) {
  use_folder(data());
  // Each old file is bad in a different way: schema, a C3 byte followed by a quote (1 byte at
  // index 6), a file cut off after E2 82, and a parse error. A snapshot save refuses before
  // writing anything.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"schema":1,"version":"v2","characters":[],"settings":{}})", "Unsupported or malformed data"},
      {"{\"x\":\"\xC3\"}", "invalid utf-8 sequence of 1 bytes from index 6"},
      {"{\"x\":\"\xE2\x82", "incomplete utf-8 byte sequence from index 6"},
      {"{", "syntax error while parsing object key - unexpected end of input; expected string literal at line 1 "
            "column 1"},
  };
  for (const auto& [old_text, expected] : cases) {
    write_file(data() / "corvanel.json", old_text);
    EXPECT_EQ(saved(minimal_data()), expected);
    EXPECT_EQ(read_file(data() / "corvanel.json"), old_text);
    EXPECT_TRUE(backups().empty());
    // Without a snapshot the old file is not read at all.
    EXPECT_EQ(saved(minimal_data(), false), "");
  }
}

TEST_F(StorageCommands, SaveWithAPoisonedLockAnswersTheLockText) {
  use_folder(data());
  poison();
  // Even with a folder set, a poisoned lock stops the save with the lock text.
  EXPECT_EQ(saved(minimal_data()), "poisoned lock: another task failed inside");
}

TEST_F(StorageCommands, ListBackupsFiltersAndSortsNewestFirst) {
  // Without a folder the list is refused; with a folder but no backups it is an empty array.
  EXPECT_EQ(list_backups(store_).error(), "Choose a data folder first");
  use_folder(data());
  EXPECT_EQ(*list_backups(store_), json::array());
  // Only names ending in lowercase ".json" are kept, including ".json" alone and the folder
  // "folder.json", while a.tmp.json and tmp.json are dropped. The order is descending bytes: 'f' >
  // 'b' > '1' > '.'.
  for (const char* name : {"1734000000000000100.json", "1734000000000000300.json", "1734000000000000200.json",
                           "a.tmp.json", "tmp.json", "1734000000000000400.JSON", "x.txt", ".json", "b.json"}) {
    write_file(data() / "backups" / name, "{}");
  }
  fs::create_directories(data() / "backups" / "folder.json");
  EXPECT_EQ(*list_backups(store_), json({"folder.json", "b.json", "1734000000000000300.json",
                                         "1734000000000000200.json", "1734000000000000100.json", ".json"}));
}

TEST_F(StorageCommands, ReadBackupChecksTheNameAndAnswersTheTextAsRead) {
  // The folder check comes before the name check.
  EXPECT_EQ(read_backup(store_, "1.json").error(), "Choose a data folder first");
  use_folder(data());
  // The managed-name check runs first. After it, the name must end in lowercase ".json" and be
  // more than just "json", or it gets "Invalid backup".
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"../corvanel.json", "Invalid managed filename"}, {"a/b.json", "Invalid managed filename"},
      {"a\\b.json", "Invalid managed filename"},        {"c:x.json", "Invalid managed filename"},
      {"a..json", "Invalid managed filename"},          {"", "Invalid managed filename"},
      {"1.JSON", "Invalid backup"},                     {"1.Json", "Invalid backup"},
      {"1.txt", "Invalid backup"},                      {"json", "Invalid backup"},
  };
  for (const auto& [name, expected] : refused) EXPECT_EQ(read_backup(store_, name).error(), expected) << name;

  write_file(data() / "backups" / "1.json", "not even json \xC3\xA9");
  // The backup text is answered as read, without any JSON check.
  EXPECT_EQ(*read_backup(store_, "1.json"), json("not even json \xC3\xA9"));
  // A missing backup gives the system text; bytes that are not UTF-8 give the read error.
  EXPECT_EQ(read_backup(store_, "2.json").error(), "No such file or directory (os error 2)");
  write_file(data() / "backups" / "3.json", "\xFF");
  EXPECT_EQ(read_backup(store_, "3.json").error(), "stream did not contain valid UTF-8");
}

}  // namespace
}  // namespace corvanel
