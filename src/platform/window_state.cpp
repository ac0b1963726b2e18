// Reading, writing and merging the window-state service's file.
#include "window_state.h"

#include <nlohmann/json.hpp>

namespace corvanel::platform {
namespace {

using nlohmann::json;

template <class T>
void read_field(const json& object, const char* name, std::optional<T>& field) {
  auto found = object.find(name);
  if (found == object.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (found->is_boolean()) field = found->get<bool>();
  } else {
    if (found->is_number_integer()) field = found->get<T>();
  }
}

template <class T>
void write_field(json& object, const char* name, const std::optional<T>& field) {
  if (field) object[name] = *field;
}

}  // namespace

WindowStates parse_window_states(std::string_view text) {
  WindowStates states;
  json document = json::parse(text, nullptr, false);
  if (!document.is_object()) return states;
  for (const auto& [label, object] : document.items()) {
    if (!object.is_object()) continue;
    WindowState& state = states[label];
    read_field(object, "width", state.width);
    read_field(object, "height", state.height);
    read_field(object, "x", state.x);
    read_field(object, "y", state.y);
    read_field(object, "maximized", state.maximized);
    read_field(object, "visible", state.visible);
    read_field(object, "decorated", state.decorated);
    read_field(object, "fullscreen", state.fullscreen);
  }
  return states;
}

std::string print_window_states(const WindowStates& states) {
  json document = json::object();
  for (const auto& [label, state] : states) {
    json object = json::object();
    write_field(object, "width", state.width);
    write_field(object, "height", state.height);
    write_field(object, "x", state.x);
    write_field(object, "y", state.y);
    write_field(object, "maximized", state.maximized);
    write_field(object, "visible", state.visible);
    write_field(object, "decorated", state.decorated);
    write_field(object, "fullscreen", state.fullscreen);
    document[label] = std::move(object);
  }
  return document.dump(2) + "\n";
}

WindowState merge_window_state(const WindowState& saved, const WindowState& now, unsigned flags) {
  WindowState merged = saved;
  bool normal = !now.maximized.value_or(false) && !now.fullscreen.value_or(false);
  if ((flags & kStateSize) && normal) {
    merged.width = now.width;
    merged.height = now.height;
  }
  if ((flags & kStatePosition) && normal) {
    merged.x = now.x;
    merged.y = now.y;
  }
  if (flags & kStateMaximized) merged.maximized = now.maximized;
  if (flags & kStateVisible) merged.visible = now.visible;
  if (flags & kStateDecorations) merged.decorated = now.decorated;
  if (flags & kStateFullscreen) merged.fullscreen = now.fullscreen;
  return merged;
}

WindowState restorable_part(const WindowState& saved, unsigned flags) {
  WindowState part;
  if (flags & kStateSize) {
    part.width = saved.width;
    part.height = saved.height;
  }
  if (flags & kStatePosition) {
    part.x = saved.x;
    part.y = saved.y;
  }
  if (flags & kStateMaximized) part.maximized = saved.maximized;
  if (flags & kStateDecorations) part.decorated = saved.decorated;
  if (flags & kStateFullscreen) part.fullscreen = saved.fullscreen;
  return part;
}

}  // namespace corvanel::platform
