// Checks and installations against the configured update site.
#include "updater.h"

#include "bridge/matched_texts.h"

namespace corvanel::platform::updater {

std::expected<std::optional<Release>, std::string> Updater::check(long timeout_ms) {
  if (!config_.endpoint.starts_with("https://")) {
    return std::unexpected(std::string("The update address is not an https address."));
  }
  // Leftovers of an installation killed midway are swept before each check, and only when an
  // executable path is configured.
  if (!config_.executable.empty()) remove_install_leftovers(config_.executable);
  auto manifest = fetch_text({.url = config_.endpoint,
                              .what = "the update manifest",
                              .ca_bundle = config_.ca_bundle,
                              .connect_timeout_ms = kConnectTimeoutMs,
                              .timeout_ms = timeout_ms,
                              .max_bytes = kMaxManifestBytes,
                              .user_agent = config_.user_agent,
                              .stop = config_.stop});
  // A fetch or manifest error returns here or just below without touching pending_, so a release
  // found by an earlier check stays ready.
  if (!manifest) return std::unexpected(manifest.error());
  auto release = newer_release(*manifest, config_.running_version);
  if (!release) return release;
  std::lock_guard lock(mutex_);
  // A successful check that finds nothing newer stores an empty optional, so a later
  // download_and_install reports that no update is ready.
  pending_ = *release;
  return release;
}

std::expected<void, std::string> Updater::download_and_install(const DownloadProgress& progress) {
  std::optional<Release> release;
  {
    std::lock_guard lock(mutex_);
    if (!pending_) return std::unexpected(std::string(kNoUpdateReadyText));
    if (installing_) return std::unexpected(std::string("An update is already being installed."));
    // The flag is set under the lock and the release copied out, so install_package runs without
    // holding mutex_ while a second call is still refused.
    installing_ = true;
    release = pending_;
  }
  FetchOptions fetch_options{.url = release->url,
                             .what = "the update package",
                             .ca_bundle = config_.ca_bundle,
                             .connect_timeout_ms = kConnectTimeoutMs,
                             .max_bytes = kMaxPackageBytes,
                             .user_agent = config_.user_agent,
                             .stop = config_.stop};
  // The download lambda captures fetch_options by reference, which stays alive until
  // install_package returns; on_step and on_temporary_made stay empty here.
  auto installed = install_package({.executable = config_.executable,
                                    .public_key = config_.public_key,
                                    .signature = release->signature,
                                    .download = [&](const FetchSink& sink) { return fetch(fetch_options, sink); },
                                    .on_started = progress.started,
                                    .on_chunk = progress.chunk,
                                    .on_step = {},
                                    .on_temporary_made = {}});
  std::lock_guard lock(mutex_);
  // installing_ is cleared on failure too; pending_ then stays set, so the same release can be
  // tried again.
  installing_ = false;
  if (installed) pending_.reset();  // the running program is no longer the one it was checked against
  return installed;
}

}  // namespace corvanel::platform::updater
