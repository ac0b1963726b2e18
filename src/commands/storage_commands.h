// The five storage commands.
#pragma once

#include <string>
#include <string_view>

#include "bridge/command_request.h"
#include "config_dir.h"
#include "host_interfaces.h"
#include "store.h"

namespace corvanel {

inline constexpr const char* kFolderUnavailableText =
    "Saved data folder unavailable. Reconnect the drive or choose a folder.";
inline constexpr const char* kInvalidBackupText = "Invalid backup";

CommandResult bootstrap(Store& store, const ConfigDirLookup& config_dir);
CommandResult choose_folder(Store& store, FolderPicker& picker, const ConfigDirLookup& config_dir);
// The dispatcher calls this with the request's required "json" string and "snapshot" boolean, and
// answers a missing or mistyped key itself, before this is reached.
CommandResult save_data(Store& store, std::string_view json, bool snapshot);
CommandResult list_backups(Store& store);
// `name` is the request's required "name" string, passed on as decoded, with only its type
// checked.
CommandResult read_backup(Store& store, const std::string& name);

}  // namespace corvanel
