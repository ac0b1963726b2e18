// The page's window commands ("window:show", "window:inner_size", …) on a window handle:
// JSON arguments in, JSON answers out, sizes and positions in physical pixels.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform.h"

namespace corvanel::platform {

// Answers the window command `name` through `respond`; false, leaving `respond` alone, when the
// window area has no command of that name.
bool invoke_window_command(const WindowHandle& window, std::string_view name, const CommandArgs& args,
                           Responder& respond);

nlohmann::json monitor_json(const std::optional<Monitor>& monitor);

}  // namespace corvanel::platform
