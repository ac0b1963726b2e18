// The updater service of the page's "updater" area, over the Updater. Commands:
//   updater:check {timeout?: ms}  → null, or {version, notes, pub_date} of a newer release
//   updater:download_and_install  → null once installed; while it runs the page receives the
//     event "updater:download" with {event: "Started", data: {content_length: n | null}}, then
//     {event: "Progress", data: {chunk_length: n}} per chunk and {event: "Finished"} at the end.
// Both run on threads of their own; the endpoint and key come from the application context.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace corvanel::platform::updater {

inline constexpr std::string_view kDownloadEvent = "updater:download";
inline constexpr long kDefaultCheckTimeoutMs = 15'000;

// `ca_bundle` empty: the system's certificate store, as the program always uses; `executable`
// empty: the running one, which the program always replaces.
std::unique_ptr<Service> make_updater_service(std::string ca_bundle = {}, std::filesystem::path executable = {});

}  // namespace corvanel::platform::updater
