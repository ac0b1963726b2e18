// The data folder's rules shared by the storage and image commands and the portrait lookup:
// its fixed names, the chosen folder, managed names, the data file's payload and the snapshots.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/matched_texts.h"
#include "store.h"

namespace corvanel {

inline constexpr const char* kDataFileName = "corvanel.json";
inline constexpr const char* kBackupsFolder = "backups";
inline constexpr const char* kImagesFolder = "images";
inline constexpr const char* kFolderPointerName = "data-folder.txt";
inline constexpr const char* kWriteProbePrefix = "write-probe-";
inline constexpr const char* kInvalidManagedNameText = "Invalid managed filename";
inline constexpr std::size_t kSnapshotsKept = 5;

// The answer of bootstrap and choose_folder.
struct FolderPayload {
  std::string folder;               // the path as UTF-8 text, empty when none is chosen
  std::optional<std::string> json;  // the data file's text as read, or none
};

nlohmann::json folder_payload_json(const FolderPayload& payload);
// Compact: {"folder":"...","json":...}
std::string serialize_folder_payload(const FolderPayload& payload);

// A copy of the chosen folder, kNoFolderText, or the lock text.
std::expected<std::filesystem::path, std::string> require_data_folder(Store& store);

// kInvalidManagedNameText for an empty name or one holding "/", "\", ":", ".." or a control character.
std::expected<void, std::string> check_managed_name(std::string_view name);

// The payload for a folder: "json" none when it has no data file.
std::expected<FolderPayload, std::string> load_data_file(const std::filesystem::path& folder);

// Snapshot names in "backups", newest first; empty when the folder is missing.
std::expected<std::vector<std::string>, std::string> list_backup_names(const std::filesystem::path& folder);

// Whether a listed snapshot is one this program made, so pruning may delete it: a time name and
// ".json", and a regular file (not a link, even in a "backups" that is itself a link).
bool is_own_snapshot(const std::filesystem::path& backups, std::string_view name);

// A path's text for the page, invalid UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

}  // namespace corvanel
