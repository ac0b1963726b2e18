// The compiled-in configuration: identity, the window "main", the content security policy,
// the access rules of the page's platform commands and the updater's settings.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace corvanel {

inline constexpr const char* kProductName = "Corvanel";
// The project version of the build files (CMakeLists.txt).
inline constexpr const char* kVersion = CORVANEL_VERSION;

// Six directives in a fixed order. The bridge is a script-message channel, not HTTP, so
// "connect-src" needs no network source at all.
std::string content_security_policy();

// The 109 platform commands the page of the window "main" may call, as "area:name".
const std::vector<std::string>& granted_commands();

// The default window icon's images, taken from the embedded "App Icon" PNGs; empty when
// none can be read.
std::vector<platform::RgbaImage> default_window_icon(const platform::EmbeddedFiles& files);

// The updater's endpoint, public key and install mode, as the build set them; each executable
// links its own definition (update_settings.cpp).
platform::UpdaterSettings update_settings();

// The whole application context. The window icon is decoded here, on the context thread;
// the embedded files stay compressed and in place.
platform::AppContext build_app_context(platform::EmbeddedFiles files);

}  // namespace corvanel
