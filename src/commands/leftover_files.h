// Removing the temporary files that write_atomic leaves behind when a process is stopped mid-write.
#pragma once

#include <filesystem>

namespace corvanel {

// In the data folder, "backups" and "images": the temporary files of the data file, the write
// probe, snapshots and images, older than this process. Nothing else is touched, and a file
// that cannot be removed stays (it harms nothing).
void remove_data_folder_leftovers(const std::filesystem::path& data_folder);

// In the configuration directory: the folder pointer's temporary files older than this process.
void remove_config_leftovers(const std::filesystem::path& config_dir);

}  // namespace corvanel
