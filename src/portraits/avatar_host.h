// The publisher's avatar image host, as the ranking's portrait addresses must name it.
// The page's copy of the same rule is ui/src/config/portraitHost.ts; a test keeps them equal.
#pragma once

#include <string_view>

namespace corvanel {

// The start of the host's first label ("msavatar1", "msavatar2", ...) and its image domain.
inline constexpr std::string_view kAvatarHostPrefix = "msavatar";
inline constexpr std::string_view kAvatarHostSuffix = ".nexon.net";

// "https://" (exact), then an authority that is not empty, holds no "@" or ":", and begins
// with kAvatarHostPrefix and ends with kAvatarHostSuffix (case-sensitive).
bool is_avatar_address(std::string_view address);

}  // namespace corvanel
