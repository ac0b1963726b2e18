// The window-state service's file: per window label, the placement parts a flag set names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvanel::platform {

enum WindowStateFlag : unsigned {
  kStateSize = 1,
  kStatePosition = 2,
  kStateMaximized = 4,
  kStateVisible = 8,
  kStateDecorations = 16,
  kStateFullscreen = 32,
  kStateAll = kStateSize | kStatePosition | kStateMaximized | kStateVisible | kStateDecorations | kStateFullscreen,
};

// Logical pixels; size and position are those of the normal (not maximized, not fullscreen)
// window, so leaving the maximized state later returns to them.
// Every part is unset unless given, so an initializer may name only the parts it sets.
struct WindowState {
  std::optional<int> width{}, height{};
  std::optional<int> x{}, y{};
  std::optional<bool> maximized{}, visible{}, decorated{}, fullscreen{};

  bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState, std::less<>>;

// A missing, unreadable or malformed file gives no states; a malformed field is left out.
WindowStates parse_window_states(std::string_view text);
std::string print_window_states(const WindowStates& states);

// The saved state with the parts named by `flags` taken from the window as it is now. The
// size and position are kept as saved while the window is maximized or fullscreen.
WindowState merge_window_state(const WindowState& saved, const WindowState& now, unsigned flags);

// What a restore applies: the parts named by `flags`, never the visibility.
WindowState restorable_part(const WindowState& saved, unsigned flags);

}  // namespace corvanel::platform
