// Shared operations on the data folder: the schema check, re-printing, loading and listing snapshots.
#include "data_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "data_tree.h"
#include "json_error.h"
#include "utf8.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::array<std::string_view, 9> kKnownVersions{"v0.1", "v0.2", "v0.3", "v0.4", "v0.5",
                                                         "v0.6", "v1.0", "v1.1", "v1.2"};

}  // namespace

// Exact match only: "v1.0 " or "1.0" is unknown.
bool is_known_version(std::string_view version) {
  return std::ranges::find(kKnownVersions, version) != kKnownVersions.end();
}

bool can_read_metadata(const fs::path& path) {
  struct stat info {};
  // stat follows links, so a dangling link counts as unreadable, as does any other failure such as
  // a denied search permission.
  return ::stat(path.c_str(), &info) == 0;
}

bool is_existing_directory(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

json folder_payload_json(const FolderPayload& payload) {
  // A folder without a data file sends "json": null rather than leaving the key out.
  return json{{"folder", payload.folder}, {"json", payload.json ? json(*payload.json) : json(nullptr)}};
}

std::string serialize_folder_payload(const FolderPayload& payload) { return folder_payload_json(payload).dump(); }

std::expected<fs::path, std::string> require_data_folder(Store& store) {
  // The lock is released on return; the caller gets a copy and works on the path without holding
  // it, and a poisoned lock's text is passed through.
  auto lock = store.lock();
  if (!lock) return std::unexpected(lock.error());
  if (!lock->data_folder()) return std::unexpected(std::string(kNoFolderText));
  return *lock->data_folder();
}

std::expected<void, std::string> check_managed_name(std::string_view name) {
  // The ".." test is a substring search, so "a..b" is refused too.
  const bool unsafe = name.empty() || name.find_first_of("/\\:") != std::string_view::npos ||
                      name.find("..") != std::string_view::npos;
  if (unsafe) return std::unexpected(std::string(kInvalidManagedNameText));
  return {};
}

std::expected<json, std::string> parse_json_text(std::string_view text) {
  bool too_deep = false;
  // Returning false drops the too-deep element, and the flag turns the whole parse into the
  // recursion-limit error even when the rest parses.
  const json::parser_callback_t limit_depth = [&too_deep](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxNesting) {
      too_deep = true;
      return false;
    }
    return true;
  };
  try {
    json value = json::parse(text, limit_depth);
    if (too_deep) return std::unexpected(recursion_limit_message(text));
    return value;
  } catch (const json::exception& error) {
    return std::unexpected(json_error_message(text, error));
  }
}

std::expected<void, std::string> check_data_value(const json& value) {
  const auto holds = [&](const char* key, auto test) {
    const auto it = value.find(key);
    return it != value.end() && test(*it);
  };
  const bool ok =
      value.is_object() &&
      holds("schema", [](const json& v) { return v.is_number_integer() && v.get<std::int64_t>() == 1; }) &&
      holds("version",
            [](const json& v) {
              return v.is_string() && is_known_version(v.get_ref<const std::string&>());
            }) &&
      holds("characters", [](const json& v) { return v.is_array(); }) &&
      holds("settings", [](const json& v) { return v.is_object(); });
  // Every failing fact gives the same text.
  if (!ok) return std::unexpected(std::string(kMalformedDataText));
  return {};
}

std::expected<void, std::string> check_data_json(std::string_view text) {
  // The commands check through DataTree, not through this library's tree.
  auto tree = DataTree::parse(text);
  if (!tree) return std::unexpected(tree.error());
  return tree->check();
}

// The library's default object keeps its keys sorted, which gives the sorted layout.
std::string reprint(const json& value) { return value.dump(2); }

std::string with_trailing_newline(std::string text) {
  text.push_back('\n');
  return text;
}

std::expected<FolderPayload, std::string> load_data_file(const fs::path& folder) {
  const fs::path file = folder / kDataFileName;
  // A missing data file is an empty payload, not an error; a file that exists but fails reading or
  // the check is an error.
  if (!can_read_metadata(file)) return FolderPayload{path_text(folder), std::nullopt};
  auto text = read_file_text(file);
  if (!text) return std::unexpected(text.error());
  if (auto checked = check_data_json(*text); !checked) return std::unexpected(checked.error());
  return FolderPayload{path_text(folder), std::move(*text)};
}

std::expected<std::vector<std::string>, std::string> list_backup_names(const fs::path& folder) {
  const fs::path backups = folder / kBackupsFolder;
  std::vector<std::string> names;
  // No backups folder is an empty list.
  if (!can_read_metadata(backups)) return names;
  std::error_code error;
  fs::directory_iterator entries(backups, error);
  if (error) return std::unexpected(io_error_message(error));
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    // An error while advancing ends the listing and returns the names found so far.
    if (error) break;
    const std::string name = entries->path().filename().string();
    // Names that are not valid UTF-8 are skipped, not replaced.
    if (find_utf8_error(name)) continue;
    // Any name holding "tmp" is left out, which drops the temporary files; the bare name ".json"
    // still qualifies.
    if (name.size() >= 5 && name.ends_with(".json") && name.find("tmp") == std::string::npos) names.push_back(name);
  }
  // Sorting by bytes and reversing gives newest first when the names are time names of equal
  // length.
  std::ranges::stable_sort(names);
  std::ranges::reverse(names);
  return names;
}

std::string path_text(const fs::path& path) { return utf8_lossy(path.native()); }

std::expected<std::string, std::string> read_file_bytes(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(io_error_message(errno));
  std::string bytes;
  struct stat info {};
  // The size only reserves space; reading goes on until end of file whatever the size.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, 65536> chunk;
  while (true) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      // errno is kept before close may change it.
      const int read_error = errno;
      ::close(fd);
      return std::unexpected(io_error_message(read_error));
    }
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::expected<std::string, std::string> read_file_text(const fs::path& path) {
  auto bytes = read_file_bytes(path);
  // The whole content is validated at once; a read error passes through unchanged.
  if (bytes && find_utf8_error(*bytes)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return bytes;
}

}  // namespace corvanel
