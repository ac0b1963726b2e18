// Installs a signed update package over the running executable: download beside it, check the
// signature over the downloaded bytes, gunzip, fsync, set the mode, rename, fsync the folder.
// Whatever fails, the executable at its path stays as it was and the temporary files are removed.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "fetch.h"

namespace corvanel::platform::updater {

inline constexpr std::uint64_t kMaxPackageBytes = 256ull << 20;

// Fetches the package into the sink (fetch() against the release's address, in the program).
using PackageDownload = std::function<std::expected<void, std::string>(const FetchSink&)>;

struct InstallRequest {
  std::filesystem::path executable;  // replaced in place
  std::string public_key;            // Base64 of a minisign public key file; empty refuses every package
  std::string signature;             // Base64 of the package's minisign signature file
  PackageDownload download;
  std::function<void(std::optional<std::uint64_t>)> on_started;  // the announced length, when known
  std::function<void(std::size_t)> on_chunk;                     // each chunk's length
  // Told as each step is reached, so a test can stop the process there.
  std::function<void(std::string_view)> on_step;
  // Told of each temporary file between its making and its lock, so a test can sweep there.
  std::function<void(const std::filesystem::path&)> on_temporary_made;
};

std::expected<void, std::string> install_package(const InstallRequest& request);

// Removes the temporary files that an installation stopped midway (a killed process) left beside
// the executable; those of an installation still running, in any copy of the program, stay.
void remove_install_leftovers(const std::filesystem::path& executable);

}  // namespace corvanel::platform::updater
