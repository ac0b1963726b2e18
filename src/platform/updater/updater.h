// The updater as the program runs it: check the configured manifest for a newer release, and
// download, verify and install the release the last check found.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "install.h"
#include "manifest.h"

namespace corvanel::platform::updater {

inline constexpr std::uint64_t kMaxManifestBytes = 1u << 20;
inline constexpr long kConnectTimeoutMs = 10'000;

struct UpdaterConfig {
  std::string endpoint;    // https, its path ending in "/latest.json"
  std::string public_key;  // Base64 of a minisign public key file; empty refuses every package
  std::string running_version;
  std::filesystem::path executable;  // the file an installation replaces
  std::string ca_bundle;             // empty: the system's certificate store
  std::string user_agent;
  // Stops a check's or a download's transfer; an installation past its download completes.
  std::stop_token stop = {};
};

struct DownloadProgress {
  std::function<void(std::optional<std::uint64_t>)> started;
  std::function<void(std::size_t)> chunk;
};

class Updater {
 public:
  explicit Updater(UpdaterConfig config) : config_(std::move(config)) {}

  // Nothing when the manifest offers no newer version. A found release is kept for the install.
  std::expected<std::optional<Release>, std::string> check(long timeout_ms);

  // Installs the release of the last check that found one.
  std::expected<void, std::string> download_and_install(const DownloadProgress& progress);

 private:
  UpdaterConfig config_;
  std::mutex mutex_;
  std::optional<Release> pending_;
  bool installing_ = false;
};

}  // namespace corvanel::platform::updater
