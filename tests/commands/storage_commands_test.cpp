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
using testing::error_of;
using testing::file_names;
using testing::minimal_data;
using testing::read_file;
using testing::write_file;
using namespace std::string_literals;

// Each test gets a fresh temporary root holding the data folder and the config folder, plus a new
// Store without a folder and a picker that cancels until its answer is set.
class StorageCommands : public ::testing::Test {
 protected:
  fs::path data() const { return root_.path() / "data"; }
  fs::path config() const { return root_.path() / "config" / "com.ossmere.corvanel"; }
  fs::path pointer() const { return config() / "data-folder.txt"; }

  // The lookup always answers config(), whether or not that folder exists yet; bootstrap must cope
  // with a config folder that has no pointer in it.
  ConfigDirLookup config_lookup() const {
    return [dir = config()]() -> std::expected<fs::path, std::string> { return dir; };
  }

  // Sets the folder straight into the Store, so no pointer is written and no backups or images
  // folders are made, unlike choose_folder.
  void use_folder(const fs::path& folder) {
    fs::create_directories(folder);
    store_.lock()->data_folder() = folder;
  }

  // An exception thrown while the lock is held poisons the Store for good (see store_test), so
  // every later command answers the poisoned-lock text; the catch only lets the test go on.
  void poison() {
    try {
      auto lock = store_.lock();
      throw std::runtime_error("fail");
    } catch (const std::runtime_error&) {
    }
  }

  // Turns a result into "" on success or its error text, so each expectation compares a single
  // string; snapshot defaults to true as in ordinary saves.
  std::string saved(const std::string& text, bool snapshot = true) {
    const auto result = save_data(store_, text, snapshot);
    return result ? "" : result.error();
  }

  // Empty when the backups folder does not exist, because file_names skips a missing folder.
  std::vector<std::string> backups() const { return file_names(data() / "backups"); }

  testing::TempDir root_;
  Store store_;
  testing::ScriptedFolderPicker picker_;
};

const json kNoFolderPayload = json::parse(R"({"folder":"","json":null})");

TEST_F(StorageCommands, BootstrapWithoutPointerAnswersAnEmptyPayload) {
  EXPECT_EQ(*bootstrap(store_, config_lookup()), kNoFolderPayload);
  EXPECT_EQ(require_data_folder(store_).error(), "Choose a data folder first");
}

// Three refused pointer texts: an empty one, a path to a folder that does not exist, and an
// existing folder followed by a newline, which shows the text is not trimmed. After each, the
// Store still has no folder.
TEST_F(StorageCommands, BootstrapRefusesAPointerToNoFolderAndLeavesTheStore) {
  fs::create_directories(data());
  for (const std::string& text : {std::string(), (root_.path() / "gone").string(), data().string() + "\n"}) {
    write_file(pointer(), text);
    const auto result = bootstrap(store_, config_lookup());
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_EQ(result.error(), "Saved data folder unavailable. Reconnect the drive or choose a folder.");
    EXPECT_FALSE(require_data_folder(store_).has_value());
  }
}

// The answer carries the file byte for byte, spaces included, not a reprinted form.
TEST_F(StorageCommands, BootstrapLoadsTheRememberedFolderAndAnswersTheFileAsRead) {
  const std::string text = "{ \"version\": \"v1.1\", \"schema\": 1, \"characters\": [], \"settings\": {} }";
  write_file(data() / "corvanel.json", text);
  write_file(pointer(), data().string());
  const auto result = bootstrap(store_, config_lookup());
  ASSERT_TRUE(result.has_value()) << result.error();
  const json expected = {{"folder", data().string()}, {"json", text}};
  EXPECT_EQ(*result, expected);
  EXPECT_EQ(*require_data_folder(store_), data());
}

// Unlike choose_folder (below), bootstrap keeps the remembered folder even when its data file
// fails the check.
TEST_F(StorageCommands, BootstrapKeepsTheFolderSetWhenItsDataFileIsInvalid) {
  write_file(data() / "corvanel.json", R"({"schema":1})");
  write_file(pointer(), data().string());
  EXPECT_EQ(bootstrap(store_, config_lookup()).error(), "Unsupported or malformed data");
  EXPECT_EQ(*require_data_folder(store_), data());
}

// Three failures in turn: the lookup's own error passed on verbatim, a pointer with a byte that is
// not valid UTF-8, and a good pointer and folder behind a poisoned lock.
TEST_F(StorageCommands, BootstrapPassesOnLookupAndReadErrors) {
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
  EXPECT_EQ(*choose_folder(store_, picker_, config_lookup()), json(nullptr));
  EXPECT_EQ(picker_.titles, std::vector<std::string>{"Choose Corvanel data folder"});
  EXPECT_FALSE(fs::exists(pointer()));
}

// Choosing an empty folder creates exactly the backups and images subfolders and writes the
// pointer with no trailing newline.
TEST_F(StorageCommands, ChooseFolderWithoutDataFilePreparesTheFolderAndRemembersIt) {
  fs::create_directories(data());
  picker_.answer = data();
  const auto result = choose_folder(store_, picker_, config_lookup());
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(*result, json({{"folder", data().string()}, {"json", nullptr}}));
  EXPECT_EQ(file_names(data()), (std::vector<std::string>{"backups", "images"}));
  EXPECT_EQ(file_names(config()), std::vector<std::string>{"data-folder.txt"});
  EXPECT_EQ(read_file(pointer()), data().string());
  EXPECT_EQ(*require_data_folder(store_), data());
  // The pointer is read back by the next start.
  Store next_start;
  EXPECT_EQ((*bootstrap(next_start, config_lookup()))["folder"], data().string());
}

// The chosen file parses but fails the check on its version, so the Store, the pointer and the
// chosen folder's contents all stay as they were; no subfolders are created.
TEST_F(StorageCommands, ChooseFolderWithAnInvalidDataFileChangesNothing) {
  use_folder(root_.path() / "earlier");
  write_file(pointer(), (root_.path() / "earlier").string());
  write_file(data() / "corvanel.json", R"({"schema":1,"version":"v9","characters":[],"settings":{}})");
  picker_.answer = data();
  EXPECT_EQ(choose_folder(store_, picker_, config_lookup()).error(), "Unsupported or malformed data");
  EXPECT_EQ(*require_data_folder(store_), root_.path() / "earlier");
  EXPECT_EQ(read_file(pointer()), (root_.path() / "earlier").string());
  EXPECT_EQ(file_names(data()), std::vector<std::string>{"corvanel.json"});
}

// The pointer already names the new folder although the command fails, so it is written before the
// Store is locked.
TEST_F(StorageCommands, ChooseFolderWritesThePointerEvenWhenTheLockIsPoisoned) {
  write_file(data() / "corvanel.json", minimal_data());
  picker_.answer = data();
  poison();
  EXPECT_EQ(choose_folder(store_, picker_, config_lookup()).error(), "poisoned lock: another task failed inside");
  EXPECT_EQ(read_file(pointer()), data().string());
}

// Without a folder the save is refused before the text is looked at. A missing settings key fails
// the check, and a cut-off text fails the parse with the parser's message; neither writes a data
// file.
TEST_F(StorageCommands, SaveNeedsAFolderAndAValidText) {
  EXPECT_EQ(saved(minimal_data()), "Choose a data folder first");
  use_folder(data());
  EXPECT_EQ(saved(R"({"schema":1,"version":"v1.2","characters":[]})"), "Unsupported or malformed data");
  EXPECT_EQ(saved("{\"schema\":1,"),
            "syntax error while parsing object key - unexpected end of input; expected "
            "string literal at line 1 column 12");
  EXPECT_FALSE(fs::exists(data() / "corvanel.json"));
}

// Keys come out sorted at every depth with two-space indents, and zero, one or two trailing line
// feeds in the input all end as exactly one.
TEST_F(StorageCommands, SaveStoresSortedKeysAndExactlyOneLineFeed) {
  use_folder(data());
  const std::string expected =
      "{\n  \"characters\": [],\n  \"focus\": [],\n  \"rankOverride\": null,\n  \"schema\": 1,\n  \"settings\": {\n"
      "    \"accent\": \"#6a9bff\",\n    \"tab\": \"Full Roster\"\n  },\n  \"version\": \"v1.2\"\n}\n";
  for (const std::string ending : {"", "\n", "\n\n"}) {
    const std::string text = R"({"version":"v1.2","settings":{"tab":"Full Roster","accent":"#6a9bff"},)"
                             R"("schema":1,"rankOverride":null,"focus":[],"characters":[]})" +
                             ending;
    ASSERT_EQ(saved(text, false), "");
    EXPECT_EQ(read_file(data() / "corvanel.json"), expected);
  }
}

// The first save has no old file to snapshot; the second snapshots the first file as it lay on
// disk; a save with snapshot false adds none.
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

// The hand-written file has unsorted keys on one line, and the snapshot holds its reprinted,
// sorted form rather than the bytes on disk.
TEST_F(StorageCommands, ADataFileChangedByHandIsReprintedIntoTheSnapshot) {
  use_folder(data());
  ASSERT_EQ(saved(minimal_data()), "");
  write_file(data() / "corvanel.json", R"({"settings":{},"characters":[],"version":"v1.1","schema":1})");
  ASSERT_EQ(saved(minimal_data()), "");
  ASSERT_EQ(backups().size(), 1u);
  EXPECT_EQ(read_file(data() / "backups" / backups()[0]),
            "{\n  \"characters\": [],\n  \"schema\": 1,\n  \"settings\": {},\n  \"version\": \"v1.1\"\n}\n");
}

// Save 0 takes no snapshot and save k snapshots contents[k-1], so the seven snapshots hold
// contents[0..6] and pruning keeps contents[2..6]. Names come newest first, so names[0] is the one
// taken by save 7 and holds contents[6].
TEST_F(StorageCommands, SavesKeepTheFiveNewestSnapshots) {
  use_folder(data());
  std::vector<std::string> contents;
  for (int i = 0; i < 8; ++i) {
    const std::string text =
        R"({"schema":1,"version":"v1.2","characters":[],"settings":{"n":)" + std::to_string(i) + "}}";
    ASSERT_EQ(saved(text), "");
    contents.push_back(read_file(data() / "corvanel.json"));
  }
  const auto names = *list_backup_names(data());
  ASSERT_EQ(names.size(), 5u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(read_file(data() / "backups" / names[i]), contents[6 - i]) << names[i];
  }
}

// Only the first save has no old file, so the second adds a sixth timestamp snapshot and pruning
// back to five removes the oldest, ...100. The five remaining timestamp names plus notes.txt and
// 9.tmp.json make seven.
TEST_F(StorageCommands, PruningLeavesOtherFilesInBackupsAlone) {
  use_folder(data());
  for (const char* name : {"1000000000000000100.json", "1000000000000000200.json", "1000000000000000300.json",
                           "1000000000000000400.json", "1000000000000000500.json", "notes.txt", "9.tmp.json"}) {
    write_file(data() / "backups" / name, "{}");
  }
  ASSERT_EQ(saved(minimal_data()), "");
  ASSERT_EQ(saved(minimal_data()), "");
  const auto names = backups();
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "1000000000000000100.json"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "notes.txt"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "9.tmp.json"), 1);
}

// Six saves leave five snapshots; the added ...100 makes a sixth for pruning to remove. The save
// has snapshot false, so pruning runs even when no snapshot is taken.
TEST_F(StorageCommands, AFailedPruneAnswersItsErrorButKeepsTheSave) {
  use_folder(data());
  for (int i = 0; i < 6; ++i) ASSERT_EQ(saved(minimal_data()), "");
  write_file(data() / "backups" / "1000000000000000100.json", "{}");  // the oldest, to be pruned
  // "backups" refuses deletions; the data folder still takes the new file.
  fs::permissions(root_.path(), fs::perms(0755));
  fs::permissions(data(), fs::perms(0777));
  fs::permissions(data() / "backups", fs::perms(0555));
  testing::as_unprivileged_user([&] {
    EXPECT_EQ(saved(minimal_data("v1.1"), false), "Permission denied (os error 13)");
    EXPECT_NE(read_file(data() / "corvanel.json").find("v1.1"), std::string::npos);
  });
  // TempDir restores owner permissions on the root only; without write on backups the removal of
  // its files would fail.
  fs::permissions(data() / "backups", fs::perms::owner_all, fs::perm_options::add);
}

// Backups is a link to a shelf of foreign entries: names not of timestamp form, a timestamp with a
// leading zero, a link and a folder that both carry timestamp names. Seven snapshots are taken,
// pruning keeps five, and every foreign entry survives.
TEST_F(StorageCommands, PruningInALinkedBackupsFolderDeletesOnlyItsOwnSnapshots) {
  const fs::path shelf = root_.path() / "shelf";
  const std::vector<std::string> foreign = {"notes.json", "2024.json", "0000000000000000100.json",
                                            "1000000000000000200.json", "1000000000000000300.json"};
  write_file(shelf / "notes.json", "mine");
  write_file(shelf / "2024.json", "mine");
  write_file(shelf / "0000000000000000100.json", "mine");
  write_file(root_.path() / "elsewhere.json", "mine");
  fs::create_symlink(root_.path() / "elsewhere.json", shelf / "1000000000000000200.json");
  fs::create_directories(shelf / "1000000000000000300.json");
  use_folder(data());
  fs::create_directory_symlink(shelf, data() / "backups");
  for (int i = 0; i < 8; ++i) ASSERT_EQ(saved(minimal_data()), "");

  int own = 0;
  for (const auto& name : file_names(shelf)) {
    if (std::ranges::find(foreign, name) == foreign.end()) ++own;
  }
  EXPECT_EQ(own, 5);
  // symlink_status checks the link itself, so a removed link would count as gone even though its
  // target still exists.
  for (const auto& name : foreign) EXPECT_TRUE(fs::exists(fs::symlink_status(shelf / name))) << name;
  EXPECT_EQ(read_file(root_.path() / "elsewhere.json"), "mine");
  EXPECT_EQ(read_file(shelf / "notes.json"), "mine");
}

// Each special file in the data file's, a snapshot's or the pointer's place is refused at once,
// without reading it to its end (a device never ends) or waiting for a writer (a FIFO).
TEST_F(StorageCommands, SpecialFilesAreRefusedWithoutReadingOrWaiting) {
  // Each kind is put in all three places at once; each of the four calls must then answer that
  // kind's error. The save with a snapshot fails because it reads the old data file.
  use_folder(data());
  for (const auto& special : testing::special_files()) {
    const fs::path data_file = data() / "corvanel.json";
    const fs::path snapshot = data() / "backups" / "1000000000000000100.json";
    const fs::path pointer_file = pointer();
    for (const auto& place : {data_file, snapshot, pointer_file}) {
      fs::remove_all(place);
      special.make(place);
    }
    EXPECT_EQ(error_of(read_backup(store_, "1000000000000000100.json")), special.error) << special.kind;
    EXPECT_EQ(error_of(bootstrap(store_, config_lookup())), special.error) << special.kind;
    EXPECT_EQ(error_of(load_data_file(data())), special.error) << special.kind;
    EXPECT_EQ(saved(minimal_data()), special.error) << special.kind;
    // Cleared before the next kind, since each kind is made with a different call and the kinds
    // cannot overwrite one another.
    for (const auto& place : {data_file, snapshot, pointer_file}) fs::remove_all(place);
  }
}

TEST_F(StorageCommands, ControlCharactersInNamesAndThePointerAreRefused) {
  use_folder(data());
  // A file named bk exists, so a name cut at its control character would reach a real file; the
  // refusal must come from the name check.
  write_file(data() / "backups" / "bk", "{}");
  for (const std::string& name : {"bk\0.json"s, "bk\x01.json"s, "bk\n.json"s, "bk\x7F.json"s, "bk\xC2\x85.json"s}) {
    EXPECT_EQ(read_backup(store_, name).error(), "Invalid managed filename") << name;
  }
  fs::create_directories(data() / "etc");
  // Cut at the control character or with it dropped, each text names an existing folder (data or
  // data/etc), so the refusal shows these texts are neither trimmed nor cut.
  for (const std::string& text :
       {data().string() + "\0/../../etc"s, data().string() + "\t"s, data().string() + "/etc\x1B"s}) {
    write_file(pointer(), text);
    EXPECT_EQ(bootstrap(store_, config_lookup()).error(),
              "Saved data folder unavailable. Reconnect the drive or choose a folder.");
  }
}

// The library's parser would pass over both: it ends a text at a NUL after the value and skips a
// byte-order mark before it. The page's parser does neither, so the host refuses what the page
// could not load.
TEST_F(StorageCommands, TextsTheParserWouldPassOverAreRefusedInSavesAndAtStart) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {minimal_data() + "\0garbage{{{"s,
       "syntax error while parsing value - invalid literal; last read: "
       "'\"settings\":{}}<U+0000>'; expected end of input at line 1 column 60"},
      {"\xEF\xBB\xBF" + minimal_data(),
       "syntax error while parsing value - invalid literal; last read: '<U+FEFF>' at line 1 column 1"},
  };
  use_folder(data());
  write_file(pointer(), data().string());
  for (const auto& [text, expected] : cases) {
    // Removed each round so that the absence checked after the refused save shows that save wrote
    // nothing.
    fs::remove(data() / "corvanel.json");
    EXPECT_EQ(saved(text), expected);
    EXPECT_FALSE(fs::exists(data() / "corvanel.json"));
    write_file(data() / "corvanel.json", text);
    // The same bytes found on disk at start are refused with the same message.
    EXPECT_EQ(error_of(bootstrap(store_, config_lookup())), expected);
    // Nor does a snapshot take such an old file.
    EXPECT_EQ(saved(minimal_data()), expected);
    EXPECT_TRUE(backups().empty());
  }
}

// Leftovers: the temporary names of the data file, the probe, snapshots, images and the pointer,
// from a time before this process. Everything else stays.
TEST_F(StorageCommands, LeftoverTemporaryFilesGoAtStartAndBeforeTheFirstSaveIntoAFolder) {
  // old_time lies before this process started and new_time after it; only the first kind counts as
  // a leftover.
  const std::string old_time = "1000000000000000100";
  const std::string new_time = "9000000000000000000";  // made after this process started
  // Each leftover joins a known base name, a time and .tmp, in the folder where that kind of file
  // is written.
  const std::vector<fs::path> leftovers = {
      data() / ("corvanel." + old_time + ".tmp"),
      data() / ("write-probe-1700000000000000000." + old_time + ".tmp"),
      data() / "backups" / ("1700000000000000000." + old_time + ".tmp"),
      data() / "images" / ("1700000000000000000." + old_time + ".tmp"),
      config() / ("data-folder." + old_time + ".tmp"),
  };
  // Kept because the time is too new, the base is unknown to its folder, the middle part is not a
  // time or is missing, or the name is otherwise foreign.
  const std::vector<fs::path> kept = {
      data() / ("corvanel." + new_time + ".tmp"),
      data() / "backups" / ("1700000000000000000." + new_time + ".tmp"),
      data() / ("notes." + old_time + ".tmp"),
      data() / ("corvanel.2024.tmp"),
      data() / "corvanel.tmp",
      data() / "images" / ("portrait." + old_time + ".tmp"),
      data() / "backups" / ("2024." + old_time + ".tmp"),
      config() / (".window-state." + old_time + ".tmp"),
  };
  for (const auto& file : leftovers) write_file(file, "x");
  for (const auto& file : kept) write_file(file, "x");
  // A folder and a link carrying leftover names also stay: only regular files are swept, and a
  // link's target is never touched.
  fs::create_directories(data() / "images" / "1700000000000000000.1000000000000000300.tmp");
  write_file(root_.path() / "elsewhere", "mine");
  fs::create_symlink(root_.path() / "elsewhere", data() / ("corvanel.1000000000000000200.tmp"));
  write_file(pointer(), data().string());

  ASSERT_TRUE(bootstrap(store_, config_lookup()).has_value());
  for (const auto& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::is_directory(data() / "images" / "1700000000000000000.1000000000000000300.tmp"));
  EXPECT_TRUE(fs::is_symlink(data() / ("corvanel.1000000000000000200.tmp")));

  // Another folder: swept by its first save only.
  const fs::path other = root_.path() / "other";
  fs::create_directories(other);
  // Pointer leftovers belong to the config folder, not the data folder, so they are not copied
  // into the other folder.
  for (const auto& file : leftovers) {
    if (file.parent_path() != config()) write_file(other / file.lexically_relative(data()), "x");
  }
  store_.lock()->data_folder() = other;
  ASSERT_EQ(saved(minimal_data()), "");
  for (const auto& file : leftovers) {
    if (file.parent_path() != config()) {
      EXPECT_FALSE(fs::exists(other / file.lexically_relative(data()))) << file;
    }
  }
  // Made after the first save, this leftover outlives the second, so each folder is swept once per
  // process.
  write_file(other / ("corvanel." + old_time + ".tmp"), "x");
  ASSERT_EQ(saved(minimal_data()), "");
  EXPECT_TRUE(fs::exists(other / ("corvanel." + old_time + ".tmp")));
}

TEST_F(StorageCommands, AnInvalidOldFileStopsTheSaveAndChangesNothing) {
  use_folder(data());
  // Invalid old files: a well-formed text with an unsupported version, a string cut inside a
  // two-byte sequence, a text ending mid-sequence, and a lone brace. The snapshot save answers the
  // old file's own error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"schema":1,"version":"v2","characters":[],"settings":{}})", "Unsupported or malformed data"},
      {"{\"x\":\"\xC3\"}", "invalid utf-8 sequence of 1 bytes from index 6"},
      {"{\"x\":\"\xE2\x82", "incomplete utf-8 byte sequence from index 6"},
      {"{",
       "syntax error while parsing object key - unexpected end of input; expected string literal at line 1 "
       "column 1"},
  };
  for (const auto& [old_text, expected] : cases) {
    write_file(data() / "corvanel.json", old_text);
    EXPECT_EQ(saved(minimal_data()), expected);
    // Neither the data file nor the backups folder changes when the old file is refused.
    EXPECT_EQ(read_file(data() / "corvanel.json"), old_text);
    EXPECT_TRUE(backups().empty());
    // Without a snapshot the old file is not read at all.
    EXPECT_EQ(saved(minimal_data(), false), "");
  }
}

TEST_F(StorageCommands, SaveWithAPoisonedLockAnswersTheLockText) {
  use_folder(data());
  poison();
  EXPECT_EQ(saved(minimal_data()), "poisoned lock: another task failed inside");
}

// A folder without a backups subfolder answers an empty array, not an error.
TEST_F(StorageCommands, ListBackupsFiltersAndSortsNewestFirst) {
  EXPECT_EQ(list_backups(store_).error(), "Choose a data folder first");
  use_folder(data());
  EXPECT_EQ(*list_backups(store_), json::array());
  // Dropped: names containing tmp, an upper-case suffix and a non-JSON suffix. Kept: a bare .json
  // name and even the folder named folder.json. The expected order is descending byte order of the
  // names, since '.' < '1' < 'b' < 'f'.
  for (const char* name : {"1734000000000000100.json", "1734000000000000300.json", "1734000000000000200.json",
                           "a.tmp.json", "tmp.json", "1734000000000000400.JSON", "x.txt", ".json", "b.json"}) {
    write_file(data() / "backups" / name, "{}");
  }
  fs::create_directories(data() / "backups" / "folder.json");
  EXPECT_EQ(*list_backups(store_), json({"folder.json", "b.json", "1734000000000000300.json",
                                         "1734000000000000200.json", "1734000000000000100.json", ".json"}));
}

TEST_F(StorageCommands, ReadBackupChecksTheNameAndAnswersTheTextAsRead) {
  // The missing-folder check comes before any name check.
  EXPECT_EQ(read_backup(store_, "1.json").error(), "Choose a data folder first");
  use_folder(data());
  // Paths, separators, a drive-style colon, a double dot and an empty name fail the name check; a
  // suffix other than exactly lower-case .json fails the backup check.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"../corvanel.json", "Invalid managed filename"},
      {"a/b.json", "Invalid managed filename"},
      {"a\\b.json", "Invalid managed filename"},
      {"c:x.json", "Invalid managed filename"},
      {"a..json", "Invalid managed filename"},
      {"", "Invalid managed filename"},
      {"1.JSON", "Invalid backup"},
      {"1.Json", "Invalid backup"},
      {"1.txt", "Invalid backup"},
      {"json", "Invalid backup"},
  };
  for (const auto& [name, expected] : refused) EXPECT_EQ(read_backup(store_, name).error(), expected) << name;

  // The backup is answered as a JSON string of its raw text, without being parsed, but it must be
  // valid UTF-8.
  write_file(data() / "backups" / "1.json", "not even json \xC3\xA9");
  EXPECT_EQ(*read_backup(store_, "1.json"), json("not even json \xC3\xA9"));
  EXPECT_EQ(read_backup(store_, "2.json").error(), "No such file or directory (os error 2)");
  write_file(data() / "backups" / "3.json", "\xFF");
  EXPECT_EQ(read_backup(store_, "3.json").error(), "stream did not contain valid UTF-8");
}

}  // namespace
}  // namespace corvanel
