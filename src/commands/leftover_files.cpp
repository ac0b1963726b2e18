// Leftover temporary files: regular files under this program's temporary names, made before it started.
#include "leftover_files.h"

#include <string_view>
#include <vector>

#include "data_folder.h"
#include "time_name.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;

namespace {

using OwnStem = bool (*)(std::string_view stem);

// Matches are collected first and removed after the scan, so the directory is not changed while it
// is iterated. An unreadable or missing folder ends the scan with nothing removed, and a failed
// removal is ignored.
void remove_leftovers(const fs::path& folder, OwnStem own_stem) {
  std::vector<fs::path> leftovers;
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    const auto temporary = parse_temporary_name(name);
    // Files named with this process's own times are skipped, since one of its writes may still be
    // using them.
    if (!temporary || !own_stem(temporary->stem) || !made_before_this_process(temporary->time_name)) continue;
    std::error_code type_error;
    // symlink_status does not follow links, so a link or a folder under a temporary name is left
    // alone.
    if (entries->symlink_status(type_error).type() == fs::file_type::regular) leftovers.push_back(entries->path());
  }
  for (const auto& leftover : leftovers) {
    std::error_code ignored;
    fs::remove(leftover, ignored);
  }
}

bool is_data_folder_stem(std::string_view stem) {
  if (stem == target_stem(kDataFileName)) return true;
  // The write probe's stem is the probe prefix followed by a time name.
  return stem.starts_with(kWriteProbePrefix) && is_time_name(stem.substr(std::string_view(kWriteProbePrefix).size()));
}

// Snapshots and managed images are named by a time name and an extension.
bool is_time_named_stem(std::string_view stem) { return is_time_name(stem); }

bool is_config_stem(std::string_view stem) { return stem == target_stem(kFolderPointerName); }

}  // namespace

void remove_data_folder_leftovers(const fs::path& data_folder) {
  remove_leftovers(data_folder, is_data_folder_stem);
  remove_leftovers(data_folder / kBackupsFolder, is_time_named_stem);
  remove_leftovers(data_folder / kImagesFolder, is_time_named_stem);
}

void remove_config_leftovers(const fs::path& config_dir) { remove_leftovers(config_dir, is_config_stem); }

}  // namespace corvanel
