// The facts the host knows of the data file's format: the schema number and the known versions.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvanel {

inline constexpr std::int64_t kDataSchema = 1;
inline constexpr const char* kMalformedDataText = "Unsupported or malformed data";

// One of "v0.1" … "v0.6", "v1.0", "v1.1", "v1.2".
bool is_known_version(std::string_view version);

}  // namespace corvanel
