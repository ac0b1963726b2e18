// Platform commands routed by area: the window, the page's event listening and the services.
#include "platform_commands.h"

#include "bridge.h"
#include "window_commands.h"

namespace corvanel::platform {

void invoke_platform(const WindowHandle& window, ListenedEvents& listened_events,
                     std::span<const std::unique_ptr<Service>> services, const AppHandle& app,
                     std::string_view command, const nlohmann::json& args, Responder respond) {
  std::string_view area = command.substr(0, command.find(':'));
  std::string_view name = command.substr(command.find(':') + 1);
  if (area == "window") {
    auto answer = invoke_window_command(window, name, args);
    return respond(answer ? std::move(*answer) : std::unexpected(not_supported_text(command)));
  }
  if (area == "event" && (name == "listen" || name == "unlisten")) {
    auto event = args.find("event");
    if (event == args.end() || !event->is_string()) {
      return respond(std::unexpected("invalid args `event` for command `" + std::string(command) + "`"));
    }
    if (name == "listen") {
      listened_events.insert(event->get<std::string>());
    } else {
      listened_events.erase(event->get<std::string>());
    }
    return respond(nullptr);
  }
  for (const auto& service : services) {
    if (service->area() == area) {
      if (service->invoke(name, args, respond, app)) return;
      break;
    }
  }
  respond(std::unexpected(not_supported_text(command)));
}

}  // namespace corvanel::platform
