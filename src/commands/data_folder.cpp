// The data folder's rules: the payload, the folder lock copy, managed names, loading and listing snapshots.
#include "data_folder.h"

#include <algorithm>

#include "data_tree.h"
#include "file_reads.h"
#include "time_name.h"
#include "utf8.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;
using nlohmann::json;

// The text goes in as a JSON string and an absent one as null: {"/d", none} gives
// {"folder":"/d","json":null}.
json folder_payload_json(const FolderPayload& payload) {
  return json{{"folder", payload.folder}, {"json", payload.json ? json(*payload.json) : json(nullptr)}};
}

std::string serialize_folder_payload(const FolderPayload& payload) { return folder_payload_json(payload).dump(); }

// The path is copied out while the lock is held, so the caller uses it after the lock ends.
std::expected<fs::path, std::string> require_data_folder(Store& store) {
  auto lock = store.lock();
  if (!lock) return std::unexpected(lock.error());
  if (!lock->data_folder()) return std::unexpected(std::string(kNoFolderText));
  return *lock->data_folder();
}

std::expected<void, std::string> check_managed_name(std::string_view name) {
  // Any "..", not just a whole component, is refused: "x.png" passes, "a..b" and "C:" do not.
  const bool unsafe = name.empty() || name.find_first_of("/\\:") != std::string_view::npos ||
                      name.find("..") != std::string_view::npos || contains_control_character(name);
  if (unsafe) return std::unexpected(std::string(kInvalidManagedNameText));
  return {};
}

std::expected<FolderPayload, std::string> load_data_file(const fs::path& folder) {
  const fs::path file = folder / kDataFileName;
  // A data file whose metadata cannot be read counts as absent rather than as an error.
  if (!can_read_metadata(file)) return FolderPayload{path_text(folder), std::nullopt};
  auto text = read_file_text(file, kDataTextCap);
  if (!text) return std::unexpected(text.error());
  if (auto checked = check_data_json(*text); !checked) return std::unexpected(checked.error());
  return FolderPayload{path_text(folder), std::move(*text)};
}

std::expected<std::vector<std::string>, std::string> list_backup_names(const fs::path& folder) {
  const fs::path backups = folder / kBackupsFolder;
  std::vector<std::string> names;
  if (!can_read_metadata(backups)) return names;
  std::error_code error;
  fs::directory_iterator entries(backups, error);
  if (error) return std::unexpected(io_error_message(error));
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    // An error midway ends the listing with the names found so far.
    if (error) break;
    const std::string name = entries->path().filename().string();
    if (find_utf8_error(name)) continue;
    // Names holding "tmp" anywhere are left out, as are names not ending ".json".
    if (name.size() >= 5 && name.ends_with(".json") && name.find("tmp") == std::string::npos) names.push_back(name);
  }
  std::ranges::stable_sort(names);
  // Sorted by bytes, then reversed: "b.json" comes before "a.json".
  std::ranges::reverse(names);
  return names;
}

bool is_own_snapshot(const fs::path& backups, std::string_view name) {
  // The last five bytes are ".json", so only the part before them must be a time name.
  if (!name.ends_with(".json") || !is_time_name(name.substr(0, name.size() - 5))) return false;
  std::error_code error;
  // symlink_status does not follow the final link, so a link, or a failed lookup, answers false.
  return fs::symlink_status(backups / name, error).type() == fs::file_type::regular;
}

std::string path_text(const fs::path& path) { return utf8_lossy(path.native()); }

}  // namespace corvanel
