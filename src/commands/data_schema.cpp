// The versions of the data file that this host reads.
#include "data_schema.h"

#include <algorithm>
#include <array>

namespace corvanel {

namespace {

constexpr std::array<std::string_view, 9> kKnownVersions{"v0.1", "v0.2", "v0.3", "v0.4", "v0.5",
                                                         "v0.6", "v1.0", "v1.1", "v1.2"};

}  // namespace

bool is_known_version(std::string_view version) {
  return std::ranges::find(kKnownVersions, version) != kKnownVersions.end();
}

}  // namespace corvanel
