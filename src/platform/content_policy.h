// What the scheme handler adds to the embedded files it serves: the media type, the content
// security policy and the per-load style nonce of the start page.
#pragma once

#include <string>
#include <string_view>

namespace corvanel::platform {

// The start page marks its inline style element with nonce="<this>"; every load gets a fresh nonce.
inline constexpr std::string_view kStyleNoncePlaceholder = "__CORVANEL_STYLE_NONCE__";

// The policy with "'nonce-<nonce>'" joined to its "style-src" directive (added as a directive
// of its own when the policy has none).
std::string policy_with_style_nonce(std::string_view policy, std::string_view nonce);

// Every placeholder of a page replaced by the nonce.
std::string fill_style_nonce(std::string_view page, std::string_view nonce);

// The media type by the path's extension, without parameters: WebKit compares the whole value
// (a stylesheet typed "text/css; charset=utf-8" is refused). Modules must come as JavaScript.
std::string_view media_type_for(std::string_view path);

}  // namespace corvanel::platform
