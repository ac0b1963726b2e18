// Per-user configuration directory lookup.
#include "config_dir.h"

#include <cstdlib>

namespace corvanel {

std::expected<std::filesystem::path, std::string> config_dir() {
  // Relative values of XDG_CONFIG_HOME are invalid by the XDG rules and are ignored.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / kAppIdentifier;
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::filesystem::path(home) / ".config" / kAppIdentifier;
  }
  return std::unexpected(
      std::string("The configuration directory could not be found: neither XDG_CONFIG_HOME nor HOME is set"));
}

}  // namespace corvanel
