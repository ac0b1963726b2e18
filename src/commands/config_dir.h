// Where the per-user configuration lives ("data-folder.txt", ".window-state.json").
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

namespace corvanel {

inline constexpr const char* kAppIdentifier = "com.ossmere.corvanel";

// $XDG_CONFIG_HOME (when absolute) else $HOME/.config, joined with kAppIdentifier;
// an error text when neither can be found. The directory is not created.
std::expected<std::filesystem::path, std::string> config_dir();

// Injected into the commands so tests can point them elsewhere.
using ConfigDirLookup = std::function<std::expected<std::filesystem::path, std::string>()>;

}  // namespace corvanel
