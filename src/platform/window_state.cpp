// Reading, writing and merging the window-state service's file.
#include "window_state.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace corvanel::platform {
namespace {

using nlohmann::json;

// The file's keys and the fields they hold.
constexpr std::pair<const char*, std::optional<int> WindowState::*> kNumbers[] = {
    {"width", &WindowState::width}, {"height", &WindowState::height}, {"x", &WindowState::x}, {"y", &WindowState::y}};
// Together with kNumbers, this table is the single list of keys and members that parse and print
// both walk, so the two cannot disagree on a key's name.
constexpr std::pair<const char*, std::optional<bool> WindowState::*> kFlags[] = {
    {"maximized", &WindowState::maximized},
    {"visible", &WindowState::visible},
    {"decorated", &WindowState::decorated},
    {"fullscreen", &WindowState::fullscreen}};

}  // namespace

WindowStates parse_window_states(std::string_view text) {
  WindowStates states;
  // With exceptions off, unparsable text gives a discarded value; this fails the object test, so
  // the result is an empty map.
  json document = json::parse(text, nullptr, false);
  if (!document.is_object()) return states;
  for (const auto& [label, object] : document.items()) {
    if (!object.is_object()) continue;
    // Every label whose value is an object gets an entry, even one with no usable field. For
    // example, {"main": {}} yields "main" with every part unset.
    WindowState& state = states[label];
    for (const auto& [key, field] : kNumbers) {
      // Only integer JSON numbers are accepted, so 800.0 or "800" leaves the field unset.
      if (auto found = object.find(key); found != object.end() && found->is_number_integer()) {
        state.*field = found->get<int>();
      }
    }
    for (const auto& [key, field] : kFlags) {
      if (auto found = object.find(key); found != object.end() && found->is_boolean())
        state.*field = found->get<bool>();
    }
  }
  return states;
}

std::string print_window_states(const WindowStates& states) {
  json document = json::object();
  // Unset parts are omitted from the object, so a parse of the printed text gives back the same
  // states.
  for (const auto& [label, state] : states) {
    json object = json::object();
    for (const auto& [key, field] : kNumbers) {
      if (state.*field) object[key] = *(state.*field);
    }
    for (const auto& [key, field] : kFlags) {
      if (state.*field) object[key] = *(state.*field);
    }
    document[label] = std::move(object);
  }
  // The output is indented by two spaces and ends with a newline.
  return document.dump(2) + "\n";
}

WindowState merge_window_state(const WindowState& saved, const WindowState& now, unsigned flags) {
  WindowState merged = saved;
  // An unset maximized or fullscreen flag counts as false, so a window that reports neither is
  // treated as normal.
  bool normal = !now.maximized.value_or(false) && !now.fullscreen.value_or(false);
  // Example: saved width 800, now maximized at 1920 wide. normal is false, so 800 is kept.
  if ((flags & kStateSize) && normal) {
    merged.width = now.width;
    merged.height = now.height;
  }
  if ((flags & kStatePosition) && normal) {
    merged.x = now.x;
    merged.y = now.y;
  }
  // These parts are copied even when unset in now, which clears what was saved.
  if (flags & kStateMaximized) merged.maximized = now.maximized;
  if (flags & kStateVisible) merged.visible = now.visible;
  if (flags & kStateDecorations) merged.decorated = now.decorated;
  if (flags & kStateFullscreen) merged.fullscreen = now.fullscreen;
  return merged;
}

// Parts that flags do not name stay unset, and visible is never copied, so a restore does not
// touch them.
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
