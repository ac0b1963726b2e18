// Operations on the data folder shared by the storage and image commands and the portrait lookup.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "store.h"

namespace corvanel {

inline constexpr const char* kDataFileName = "corvanel.json";
inline constexpr const char* kBackupsFolder = "backups";
inline constexpr const char* kImagesFolder = "images";
inline constexpr const char* kFolderPointerName = "data-folder.txt";
inline constexpr const char* kNoFolderText = "Choose a data folder first";
inline constexpr const char* kMalformedDataText = "Unsupported or malformed data";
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

// kInvalidManagedNameText for an empty name or one holding "/", "\", ":" or "..".
std::expected<void, std::string> check_managed_name(std::string_view name);

// The four facts the host checks of a data file, on a text (parsed into a DataTree) or on a value.
std::expected<void, std::string> check_data_json(std::string_view text);
bool is_known_version(std::string_view version);

// The library's own tree: the reference that DataTree (data_tree.h), which the commands use,
// must answer like; the tests and the fuzz target compare the two.
// Parses a data text; the parser's message with its position on failure.
std::expected<nlohmann::json, std::string> parse_json_text(std::string_view text);
std::expected<void, std::string> check_data_value(const nlohmann::json& value);
// Two-space layout with sorted keys, without the final line feed.
std::string reprint(const nlohmann::json& value);
std::string with_trailing_newline(std::string text);

// The payload for a folder: "json" none when it has no data file.
std::expected<FolderPayload, std::string> load_data_file(const std::filesystem::path& folder);

// Snapshot names in "backups", newest first; empty when the folder is missing.
std::expected<std::vector<std::string>, std::string> list_backup_names(const std::filesystem::path& folder);

// A path's text for the page, invalid UTF-8 replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path);

// Whether the path's metadata can be read (following links), and whether it is a directory.
bool can_read_metadata(const std::filesystem::path& path);
bool is_existing_directory(const std::filesystem::path& path);

// Reads a whole file; the input/output error text on failure.
std::expected<std::string, std::string> read_file_bytes(const std::filesystem::path& path);
// The same, refusing content that is not UTF-8 with "stream did not contain valid UTF-8".
std::expected<std::string, std::string> read_file_text(const std::filesystem::path& path);

}  // namespace corvanel
