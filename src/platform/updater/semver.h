// Semantic versions as release manifests write them: "1.2.0", "v1.3.0-rc.1+build.5".
#pragma once

#include <compare>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace corvanel::platform::updater {

struct SemanticVersion {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; empty for a release
  // Build metadata is dropped: it never takes part in the order.
};

// A leading "v" is allowed; everything else follows semver 2.0.0 strictly.
std::expected<SemanticVersion, std::string> parse_version(std::string_view text);

// Semver precedence: numbers, then a release above its pre-releases, then identifier by identifier.
std::strong_ordering compare_versions(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace corvanel::platform::updater
