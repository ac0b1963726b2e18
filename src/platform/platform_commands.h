// The routing of the page's platform commands ("area:name") once the bridge has let them in.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform.h"

namespace corvanel::platform {

using ListenedEvents = std::set<std::string, std::less<>>;

// "window:*" goes to the calling window, "event:listen"/"event:unlisten" change what that
// window's page listens to, any other area goes to the service registered for it. Answers
// "not supported" for a command nobody implements.
void invoke_platform(const WindowHandle& window, ListenedEvents& listened_events,
                     std::span<const std::unique_ptr<Service>> services, const AppHandle& app, std::string_view command,
                     const CommandArgs& args, Responder respond);

}  // namespace corvanel::platform
