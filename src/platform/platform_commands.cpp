// Platform commands routed by area: the window, the page's event listening and the services.
#include "platform_commands.h"

#include "bridge.h"
#include "bridge/command_table.h"
#include "window_commands.h"

namespace corvanel::platform {
namespace {

using EventCommands = CommandTable<ListenedEvents&>;

// What the page listens to, so the host sends only those events.
const EventCommands& event_commands() {
  // Built once on first use and shared by every window; the table keeps no state, because each run
  // gets the caller's listened set.
  static const EventCommands commands = [] {
    EventCommands table(ArgWording::brief, "event:");
    table
        .add("listen", arguments(arg::string("event")),
             [](ListenedEvents& listened, std::string_view event) -> CommandResult {
               listened.emplace(event);
               return nullptr;
             })
        .add("unlisten", arguments(arg::string("event")),
             [](ListenedEvents& listened, std::string_view event) -> CommandResult {
               // Unlistening an event that was never listened to still answers null.
               if (auto found = listened.find(event); found != listened.end()) listened.erase(found);
               return nullptr;
             });
    return table;
  }();
  return commands;
}

}  // namespace

void invoke_platform(const WindowHandle& window, ListenedEvents& listened_events,
                     std::span<const std::unique_ptr<Service>> services, const AppHandle& app, std::string_view command,
                     const CommandArgs& args, Responder respond) {
  // With no colon, find gives npos, so area is the whole command, and npos + 1 wraps to 0, so name
  // is the whole command too: "foo" routes as area "foo", name "foo".
  std::string_view area = command.substr(0, command.find(':'));
  std::string_view name = command.substr(command.find(':') + 1);
  if (area == "window") {
    if (!invoke_window_command(window, name, args, respond)) respond(std::unexpected(not_supported_text(command)));
    return;
  }
  // An "event:" name the table lacks falls through to the services loop rather than failing here.
  if (area == "event" && event_commands().run(name, args, respond, listened_events)) return;
  // Only the first service with a matching area is asked; a later service of the same area is
  // never reached.
  for (const auto& service : services) {
    if (service->area() == area) {
      if (service->invoke(name, args, respond, app)) return;
      break;
    }
  }
  respond(std::unexpected(not_supported_text(command)));
}

}  // namespace corvanel::platform
