// The update manifest "latest.json": the offered version, its notes and date, and per platform
// the package's https address and minisign signature.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "semver.h"

namespace corvanel::platform::updater {

// Our entry of the manifest's "platforms".
inline constexpr std::string_view kPlatformKey = "linux-x86_64";

struct Release {
  std::string version;  // as the manifest writes it
  std::string notes;    // empty when the manifest has none
  std::string pub_date;
  std::string url;        // https
  std::string signature;  // Base64 of the minisign signature file
};

// Every field but "notes" is required; a missing or malformed one is named in the error.
std::expected<Release, std::string> parse_manifest(std::string_view text);

// The release when its version is greater than the running one; nothing when it is equal or lower.
std::expected<std::optional<Release>, std::string> newer_release(std::string_view manifest_text,
                                                                 std::string_view running_version);

}  // namespace corvanel::platform::updater
