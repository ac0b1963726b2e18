// Decoding the window commands' arguments and encoding their answers.
#include "window_commands.h"

#include <cmath>

#include "bridge/command_table.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

// A position or size in pixels: a finite number of at most 10^7 either way, rounded.
struct Pixels {
  using Value = int;
  // Serves both as the argument's name and as the name reported in the ArgProblem when decoding
  // fails.
  std::string_view key;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const {
    auto found = args.find(key);
    // Rejects an argument that is missing, not a number, NaN or infinite, or beyond ±10^7. The
    // bound keeps the rounded value within int range: 12.5 becomes 13, -2.5 becomes -3 (lround
    // rounds halves away from zero), and 10000001 is rejected.
    if (!found || found->type != ArgType::number || !std::isfinite(found->number_value()) ||
        std::abs(found->number_value()) > 1e7) {
      return std::unexpected(ArgProblem{std::string(key), {}});
    }
    return static_cast<int>(std::lround(found->number_value()));
  }
};

// A width and a height, neither below zero; a negative one is named after both are read.
struct Size {
  using Value = PhysicalSize;
  std::expected<Value, ArgProblem> decode(const CommandArgs& args) const {
    auto width = Pixels{"width"}.decode(args);
    if (!width) return std::unexpected(width.error());
    auto height = Pixels{"height"}.decode(args);
    if (!height) return std::unexpected(height.error());
    // Both values are decoded before any sign check. With width -5 and no height, the reported
    // problem is "height". When both are negative, "width" is named.
    if (*width < 0 || *height < 0) return std::unexpected(ArgProblem{*width < 0 ? "width" : "height", {}});
    return PhysicalSize{*width, *height};
  }
};

json size_json(PhysicalSize size) { return {{"width", size.width}, {"height", size.height}}; }
json position_json(PhysicalPosition position) { return {{"x", position.x}, {"y", position.y}}; }

// Maps a window call's Result<T> to a command answer. Errors pass through; void gives null; sizes
// and positions give objects; an optional monitor gives an object or null; a monitor list gives an
// array; any other T, such as a bool or a scale factor, is converted directly by json.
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

using Commands = CommandTable<const WindowHandle&>;

// Turns a no-argument const member function of WindowHandle into a command handler that calls it
// on the given window and encodes the result through answer.
template <class Method>
auto query(Method method) {
  return [method](const WindowHandle& window) { return answer((window.*method)()); };
}

const Commands& commands() {
  // The table is a function-local static, built once on first use and shared by every later call.
  static const Commands table = [] {
    Commands commands(ArgWording::brief, "window:");
    // The "close" command calls request_close, while "destroy" calls destroy.
    commands.add("show", query(&WindowHandle::show))
        .add("set_focus", query(&WindowHandle::set_focus))
        .add("is_focused", query(&WindowHandle::is_focused))
        .add("is_visible", query(&WindowHandle::is_visible))
        .add("close", query(&WindowHandle::request_close))
        .add("destroy", query(&WindowHandle::destroy))
        .add("inner_size", query(&WindowHandle::inner_size))
        .add("outer_size", query(&WindowHandle::outer_size))
        .add("outer_position", query(&WindowHandle::outer_position))
        .add("scale_factor", query(&WindowHandle::scale_factor))
        .add("maximize", query(&WindowHandle::maximize))
        .add("unmaximize", query(&WindowHandle::unmaximize))
        .add("is_maximized", query(&WindowHandle::is_maximized))
        .add("is_fullscreen", query(&WindowHandle::is_fullscreen))
        .add("is_decorated", query(&WindowHandle::is_decorated))
        .add("current_monitor", query(&WindowHandle::current_monitor))
        .add("primary_monitor", query(&WindowHandle::primary_monitor))
        .add("available_monitors", query(&WindowHandle::available_monitors))
        .add("set_size", arguments(Size{}),
             [](const WindowHandle& window, PhysicalSize size) { return answer(window.set_size(size)); })
        .add("set_min_size", arguments(Size{}),
             [](const WindowHandle& window, PhysicalSize size) { return answer(window.set_min_size(size)); })
        .add("set_position", arguments(Pixels{"x"}, Pixels{"y"}),
             [](const WindowHandle& window, int x, int y) {
               // x and y are already range-checked and rounded by Pixels, so they are passed
               // straight through as the position.
               return answer(window.set_position({x, y}));
             })
        .add("set_fullscreen", arguments(arg::boolean("fullscreen")),
             [](const WindowHandle& window, bool fullscreen) { return answer(window.set_fullscreen(fullscreen)); });
    return commands;
  }();
  return table;
}

}  // namespace

// An absent monitor encodes as null. The work area is nested as its own position and size rather
// than flattened.
json monitor_json(const std::optional<Monitor>& monitor) {
  if (!monitor) return nullptr;
  return {{"name", monitor->name},
          {"size", size_json(monitor->size)},
          {"position", position_json(monitor->position)},
          {"scale_factor", monitor->scale_factor},
          {"work_area",
           {{"position", position_json(monitor->work_area_position)}, {"size", size_json(monitor->work_area_size)}}}};
}

// Each call looks the name up in the same static table and forwards the window as the handler's
// argument.
bool invoke_window_command(const WindowHandle& window, std::string_view name, const CommandArgs& args,
                           Responder& respond) {
  return commands().run(name, args, respond, window);
}

}  // namespace corvanel::platform
