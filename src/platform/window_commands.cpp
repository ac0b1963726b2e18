// Decoding the window commands' arguments and encoding their answers.
#include "window_commands.h"

#include <cmath>
#include <functional>
#include <map>

namespace corvanel::platform {
namespace {

using nlohmann::json;

std::string invalid_argument(std::string_view name, std::string_view key) {
  return "invalid args `" + std::string(key) + "` for command `window:" + std::string(name) + "`";
}

Result<int> pixels(const json& args, std::string_view name, const char* key) {
  auto found = args.find(key);
  if (found == args.end() || !found->is_number() || !std::isfinite(found->get<double>()) ||
      std::abs(found->get<double>()) > 1e7) {
    return std::unexpected(invalid_argument(name, key));
  }
  return static_cast<int>(std::lround(found->get<double>()));
}

Result<PhysicalSize> size_argument(const json& args, std::string_view name) {
  auto width = pixels(args, name, "width");
  if (!width) return std::unexpected(width.error());
  auto height = pixels(args, name, "height");
  if (!height) return std::unexpected(height.error());
  if (*width < 0 || *height < 0) return std::unexpected(invalid_argument(name, *width < 0 ? "width" : "height"));
  return PhysicalSize{*width, *height};
}

json size_json(PhysicalSize size) { return {{"width", size.width}, {"height", size.height}}; }
json position_json(PhysicalPosition position) { return {{"x", position.x}, {"y", position.y}}; }

template <class T>
CommandResult answer(const Result<T>& result) {
  if (!result) return std::unexpected(result.error());
  if constexpr (std::is_void_v<T>) {
    return json(nullptr);
  } else if constexpr (std::is_same_v<T, PhysicalSize>) {
    return size_json(*result);
  } else if constexpr (std::is_same_v<T, PhysicalPosition>) {
    return position_json(*result);
  } else if constexpr (std::is_same_v<T, std::optional<Monitor>>) {
    return monitor_json(*result);
  } else if constexpr (std::is_same_v<T, std::vector<Monitor>>) {
    json list = json::array();
    for (const Monitor& monitor : *result) list.push_back(monitor_json(monitor));
    return list;
  } else {
    return json(*result);
  }
}

using Command = std::function<CommandResult(const WindowHandle&, std::string_view, const json&)>;

template <class Method>
Command query(Method method) {
  return [method](const WindowHandle& window, std::string_view, const json&) { return answer((window.*method)()); };
}

const std::map<std::string, Command, std::less<>>& commands() {
  static const std::map<std::string, Command, std::less<>> table{
      {"show", query(&WindowHandle::show)},
      {"set_focus", query(&WindowHandle::set_focus)},
      {"is_focused", query(&WindowHandle::is_focused)},
      {"is_visible", query(&WindowHandle::is_visible)},
      {"close", query(&WindowHandle::request_close)},
      {"destroy", query(&WindowHandle::destroy)},
      {"inner_size", query(&WindowHandle::inner_size)},
      {"outer_size", query(&WindowHandle::outer_size)},
      {"outer_position", query(&WindowHandle::outer_position)},
      {"scale_factor", query(&WindowHandle::scale_factor)},
      {"maximize", query(&WindowHandle::maximize)},
      {"unmaximize", query(&WindowHandle::unmaximize)},
      {"is_maximized", query(&WindowHandle::is_maximized)},
      {"is_fullscreen", query(&WindowHandle::is_fullscreen)},
      {"is_decorated", query(&WindowHandle::is_decorated)},
      {"current_monitor", query(&WindowHandle::current_monitor)},
      {"primary_monitor", query(&WindowHandle::primary_monitor)},
      {"available_monitors", query(&WindowHandle::available_monitors)},
      {"set_size",
       [](const WindowHandle& window, std::string_view name, const json& args) -> CommandResult {
         auto size = size_argument(args, name);
         if (!size) return std::unexpected(size.error());
         return answer(window.set_size(*size));
       }},
      {"set_min_size",
       [](const WindowHandle& window, std::string_view name, const json& args) -> CommandResult {
         auto size = size_argument(args, name);
         if (!size) return std::unexpected(size.error());
         return answer(window.set_min_size(*size));
       }},
      {"set_position",
       [](const WindowHandle& window, std::string_view name, const json& args) -> CommandResult {
         auto x = pixels(args, name, "x");
         if (!x) return std::unexpected(x.error());
         auto y = pixels(args, name, "y");
         if (!y) return std::unexpected(y.error());
         return answer(window.set_position({*x, *y}));
       }},
      {"set_fullscreen",
       [](const WindowHandle& window, std::string_view name, const json& args) -> CommandResult {
         auto fullscreen = args.find("fullscreen");
         if (fullscreen == args.end() || !fullscreen->is_boolean()) {
           return std::unexpected(invalid_argument(name, "fullscreen"));
         }
         return answer(window.set_fullscreen(fullscreen->get<bool>()));
       }},
  };
  return table;
}

}  // namespace

json monitor_json(const std::optional<Monitor>& monitor) {
  if (!monitor) return nullptr;
  return {{"name", monitor->name},
          {"size", size_json(monitor->size)},
          {"position", position_json(monitor->position)},
          {"scale_factor", monitor->scale_factor},
          {"work_area", {{"position", position_json(monitor->work_area_position)}, {"size", size_json(monitor->work_area_size)}}}};
}

std::optional<CommandResult> invoke_window_command(const WindowHandle& window, std::string_view name,
                                                   const json& args) {
  auto found = commands().find(name);
  if (found == commands().end()) return std::nullopt;
  return found->second(window, name, args);
}

}  // namespace corvanel::platform
