// Where the running program's file is, for the updater and for a restart.
#pragma once

#include <filesystem>

namespace corvanel::platform {

// The path of the running executable, read once: after an installation has replaced it,
// /proc/self/exe names the old, deleted file.
const std::filesystem::path& running_executable();

}  // namespace corvanel::platform
