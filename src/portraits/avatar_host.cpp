#include "avatar_host.h"

namespace corvanel {

bool is_avatar_address(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  if (!address.starts_with(scheme)) return false;
  std::string_view authority = address.substr(scheme.size());
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (authority.empty() || authority.find_first_of("@:") != std::string_view::npos) return false;
  return authority.starts_with(kAvatarHostPrefix) && authority.ends_with(kAvatarHostSuffix);
}

}  // namespace corvanel
