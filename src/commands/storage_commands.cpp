// bootstrap, choose_folder, save_data, list_backups and read_backup.
#include "storage_commands.h"

#include <algorithm>

#include "data_folder.h"
#include "data_tree.h"
#include "file_reads.h"
#include "leftover_files.h"
#include "time_name.h"
#include "utf8.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Longer than any path the system opens.
constexpr ReadCap kPointerCap{4096};

std::expected<void, std::string> create_folder(const fs::path& path) {
  std::error_code error;
  // create_directories reports no error when the folder already exists.
  fs::create_directories(path, error);
  if (error) return std::unexpected(io_error_message(error));
  return {};
}

std::expected<void, std::string> remove_file(const fs::path& path) {
  std::error_code error;
  // A file that is already gone is not an error for fs::remove with an error code.
  fs::remove(path, error);
  if (error) return std::unexpected(io_error_message(error));
  return {};
}

// Proves the folder takes new files before it is remembered.
std::expected<void, std::string> probe_writable(const fs::path& folder) {
  // The probe is named with the write-probe prefix and a time name, so any temporary file it
  // leaves behind is one that remove_data_folder_leftovers removes.
  const fs::path probe = folder / (kWriteProbePrefix + now_nanos_text());
  if (auto written = write_atomic(probe, "probe"); !written) return written;
  return remove_file(probe);
}

// The current data file, checked and re-printed into a new snapshot. A file that still holds
// what this process last saved is checked and re-printed already, which spares a large
// planner a second parse and print on every save.
std::expected<void, std::string> snapshot_data_file(const fs::path& data_file, const fs::path& backups,
                                                    const std::string& last_saved) {
  auto bytes = read_file_bytes(data_file, kDataTextCap);
  if (!bytes) return std::unexpected(bytes.error());
  const fs::path snapshot = backups / (now_nanos_text() + ".json");
  // An empty last_saved means this process has saved nothing yet, so in that case the file is
  // always checked.
  if (!last_saved.empty() && *bytes == last_saved) return write_atomic(snapshot, *bytes);
  // A data file that is not UTF-8 fails the save before any snapshot is written.
  if (auto bad = find_utf8_error(*bytes)) return std::unexpected(utf8_error_message(*bad));
  auto old = check_and_reprint(*bytes);
  if (!old) return std::unexpected(old.error());
  return write_atomic(snapshot, with_trailing_newline(std::move(*old)));
}

// Keeps the newest snapshots of this program's own; other files in "backups" are the user's.
std::expected<void, std::string> prune_snapshots(const fs::path& folder) {
  auto names = list_backup_names(folder);
  if (!names) return std::unexpected(names.error());
  const fs::path backups = folder / kBackupsFolder;
  std::size_t kept = 0;
  for (const auto& name : *names) {
    // Other files never reach ++kept, so only own snapshots are counted. The first kSnapshotsKept
    // of them in list order stay, and each later one is removed. The first removal that fails
    // stops the pruning and becomes the answer.
    if (!is_own_snapshot(backups, name) || ++kept <= kSnapshotsKept) continue;
    if (auto removed = remove_file(backups / name); !removed) return removed;
  }
  return {};
}

CommandResult answer(std::expected<void, std::string> outcome) {
  if (!outcome) return std::unexpected(outcome.error());
  return json(nullptr);
}

}  // namespace

CommandResult bootstrap(Store& store, const ConfigDirLookup& config_dir) {
  auto directory = config_dir();
  if (!directory) return std::unexpected(directory.error());
  // Temporary pointer files are cleared before the pointer is read.
  remove_config_leftovers(*directory);
  const fs::path pointer = *directory / kFolderPointerName;
  // No readable pointer, as on a first start, answers an empty payload rather than an error.
  if (!can_read_metadata(pointer)) return folder_payload_json(FolderPayload{});
  auto text = read_file_text(pointer, kPointerCap);
  if (!text) return std::unexpected(text.error());
  // A NUL would end the path early, so "folder\0/../x" would name "folder".
  if (contains_control_character(*text)) return std::unexpected(std::string(kFolderUnavailableText));
  const fs::path folder(*text);
  // A pointer to a folder that is gone or is not a directory is an error, not a reset.
  if (!is_existing_directory(folder)) return std::unexpected(std::string(kFolderUnavailableText));
  remove_data_folder_leftovers(folder);
  {
    auto lock = store.lock();
    if (!lock) return std::unexpected(lock.error());
    lock->data_folder() = folder;
    // Recording the swept folder keeps save_data from sweeping it again. The lock is released
    // before the data file loads.
    lock->swept_folders().push_back(folder);
  }
  auto payload = load_data_file(folder);
  if (!payload) return std::unexpected(payload.error());
  return folder_payload_json(*payload);
}

CommandResult choose_folder(Store& store, FolderPicker& picker, const ConfigDirLookup& config_dir) {
  const auto folder = picker.pick_folder(kFolderPickerTitle);
  if (!folder) return json(nullptr);
  // The data file is loaded before anything is created, so a folder whose file cannot be loaded is
  // left untouched.
  auto payload = load_data_file(*folder);
  if (!payload) return std::unexpected(payload.error());
  if (auto made = create_folder(*folder / kImagesFolder); !made) return std::unexpected(made.error());
  if (auto made = create_folder(*folder / kBackupsFolder); !made) return std::unexpected(made.error());
  if (auto probed = probe_writable(*folder); !probed) return std::unexpected(probed.error());

  // The pointer is written only after the folder has proved writable, so bootstrap never reopens a
  // folder that failed here.
  auto directory = config_dir();
  if (!directory) return std::unexpected(directory.error());
  if (auto made = create_folder(*directory); !made) return std::unexpected(made.error());
  if (auto written = write_atomic(*directory / kFolderPointerName, path_text(*folder)); !written) {
    return std::unexpected(written.error());
  }
  auto lock = store.lock();
  if (!lock) return std::unexpected(lock.error());
  // The folder is not added to swept_folders here, so the first save into it removes its
  // leftovers.
  lock->data_folder() = *folder;
  return folder_payload_json(*payload);
}

CommandResult save_data(Store& store, std::string_view json_text, bool snapshot) {
  // Held to the end, so no other command sees the folder half-way through a save.
  auto lock = store.lock();
  if (!lock) return std::unexpected(lock.error());
  if (!lock->data_folder()) return std::unexpected(std::string(kNoFolderText));
  const fs::path folder = *lock->data_folder();

  // Checked and re-printed from one parse; the printed text waits until the snapshot is taken.
  auto printed = check_and_reprint(json_text);
  // A text that fails the check returns before anything on disk is touched.
  if (!printed) return std::unexpected(printed.error());
  const fs::path backups = folder / kBackupsFolder;
  if (auto made = create_folder(backups); !made) return std::unexpected(made.error());
  if (std::ranges::find(lock->swept_folders(), folder) == lock->swept_folders().end()) {
    remove_data_folder_leftovers(folder);
    lock->swept_folders().push_back(folder);
  }

  const fs::path data_file = folder / kDataFileName;
  // A snapshot is taken only when asked for and when a data file already exists. A missing file
  // gives none.
  if (snapshot && can_read_metadata(data_file)) {
    auto saved = snapshot_data_file(data_file, backups, lock->last_saved_text());
    if (!saved) return std::unexpected(saved.error());
  }
  std::string stored = with_trailing_newline(std::move(*printed));
  if (auto written = write_atomic(data_file, stored); !written) return std::unexpected(written.error());
  // last_saved_text changes only after the write succeeds, so a failed write never lets a later
  // snapshot skip its check.
  lock->last_saved_text() = std::move(stored);
  // Pruning runs after the data file is written, so a pruning failure is reported even though the
  // new data is saved.
  return answer(prune_snapshots(folder));
}

CommandResult list_backups(Store& store) {
  auto folder = require_data_folder(store);
  if (!folder) return std::unexpected(folder.error());
  auto names = list_backup_names(*folder);
  if (!names) return std::unexpected(names.error());
  return json(*names);
}

CommandResult read_backup(Store& store, const std::string& name) {
  // Both checks run before the data folder is needed, and only names ending in ".json" are read.
  if (!check_managed_name(name)) return std::unexpected(std::string(kInvalidManagedNameText));
  if (!name.ends_with(".json")) return std::unexpected(std::string(kInvalidBackupText));
  auto folder = require_data_folder(store);
  if (!folder) return std::unexpected(folder.error());
  auto text = read_file_text(*folder / kBackupsFolder / name, kDataTextCap);
  if (!text) return std::unexpected(text.error());
  // The backup text goes back as it is, neither parsed nor re-printed.
  return json(std::move(*text));
}

}  // namespace corvanel
