// The window operations of WindowHandle on a GtkWindow. GTK 3 measures in logical pixels; the
// page gets physical ones (logical × the window's scale factor).
#include <cmath>

#include "platform/gtk/app_core.h"

namespace corvanel::platform {
namespace {

using namespace std::chrono_literals;
// This is the longest a setter waits for the window manager. After it, the setter reports success
// whether or not the change took effect.
constexpr auto kSettleLimit = 600ms;

// Waits until the window manager has applied a change. The loop runs meanwhile, so a nested
// request may destroy the window: the wait then ends, and nothing touches the window after it.
using Settle = std::function<void(const std::function<bool(WindowEntry&)>&)>;

template <class T>
using Op = std::function<Result<T>(WindowEntry&, const Settle&)>;

// Runs `work` on the main thread against the live window named `label`. A missing entry, or one
// without a GtkWindow, gives an error naming the label.
template <class T>
Result<T> on_window(const std::shared_ptr<AppCore>& core, const std::string& label, Op<T> work) {
  // call_on_main returns only after the lambda has run, so the references it captures stay valid
  // for the whole call.
  return core->call_on_main([&]() -> Result<T> {
    WindowEntry* window = core->find_window(label);
    if (window == nullptr || window->window == nullptr) {
      return std::unexpected("The window \"" + label + "\" no longer exists.");
    }
    // For an unmapped window settle returns at once, because the window manager applies a change
    // only when the window is mapped, and waiting would just use up the limit.
    Settle settle = [&](const std::function<bool(WindowEntry&)>& settled) {
      if (!gtk_widget_get_mapped(GTK_WIDGET(window->window))) return;
      wait_until(
          [&] {
            // The window is looked up again on each check because the loop may have destroyed it.
            // A vanished window counts as settled, so `settled` never sees a dead entry.
            WindowEntry* now = core->find_window(label);
            return now == nullptr || now->window == nullptr || settled(*now);
          },
          kSettleLimit);
    };
    return work(*window, settle);
  });
}

// GTK 3 scale factors are integers, for example 2 on a HiDPI screen.
int scale_of(WindowEntry& window) { return gtk_widget_get_scale_factor(GTK_WIDGET(window.window)); }
bool mapped(WindowEntry& window) { return gtk_widget_get_mapped(GTK_WIDGET(window.window)); }
// Rounds to the nearest value, with halves away from zero. For example 1001 physical pixels at
// scale 2 gives 500.5, which becomes 501.
int to_logical(int physical, int scale) { return static_cast<int>(std::lround(static_cast<double>(physical) / scale)); }

// For a mapped window the frame extents include the window manager's decorations. Otherwise GTK's
// remembered position and client size are used, which leave out the decorations.
GdkRectangle frame_of(WindowEntry& window) {
  GdkRectangle frame{};
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window.window));
  if (gdk_window != nullptr && mapped(window)) {
    gdk_window_get_frame_extents(gdk_window, &frame);
  } else {
    gtk_window_get_position(window.window, &frame.x, &frame.y);
    gtk_window_get_size(window.window, &frame.width, &frame.height);
  }
  return frame;
}

// Reads GDK's state bits, and gives false while the widget has no GdkWindow yet.
bool gdk_state_has(WindowEntry& window, GdkWindowState flag) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window.window));
  return gdk_window != nullptr && (gdk_window_get_state(gdk_window) & flag) != 0;
}

// An unmapped window reports what was last asked of it, because the toolkit reports the state only
// after mapping. A window never asked reports false.
bool maximized(WindowEntry& window) {
  return mapped(window) ? gtk_window_is_maximized(window.window) : window.pending_maximized.value_or(false);
}

bool fullscreen(WindowEntry& window) {
  return mapped(window) ? gdk_state_has(window, GDK_WINDOW_STATE_FULLSCREEN)
                        : window.pending_fullscreen.value_or(false);
}

// Converts a GDK monitor to physical pixels by multiplying by its integer scale. For example a
// 1920×1080 geometry at scale 2 becomes 3840×2160; a null monitor gives nullopt.
std::optional<Monitor> monitor_info(GdkMonitor* monitor) {
  if (monitor == nullptr) return std::nullopt;
  int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle geometry{}, work{};
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &work);
  const char* model = gdk_monitor_get_model(monitor);
  // A monitor without a model gets an empty name.
  return Monitor{model != nullptr ? model : "",
                 {geometry.width * scale, geometry.height * scale},
                 {geometry.x * scale, geometry.y * scale},
                 static_cast<double>(scale),
                 {work.x * scale, work.y * scale},
                 {work.width * scale, work.height * scale}};
}

}  // namespace

Result<bool> WindowHandle::is_visible() const {
  return on_window<bool>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<bool> {
    return gtk_widget_get_visible(GTK_WIDGET(w.window));
  });
}

Result<void> WindowHandle::show() const {
  return on_window<void>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<void> {
    gtk_widget_show(GTK_WIDGET(w.window));
    return {};
  });
}

// gtk_window_present shows and raises the window and asks for focus; the window manager decides
// whether focus is granted.
Result<void> WindowHandle::set_focus() const {
  return on_window<void>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<void> {
    gtk_window_present(w.window);
    return {};
  });
}

Result<bool> WindowHandle::is_focused() const {
  return on_window<bool>(core_, label_,
                         [](WindowEntry& w, const Settle&) -> Result<bool> { return gtk_window_is_active(w.window); });
}

// Goes through the same path as the title-bar close button, starting with delete-event, instead of
// destroying the window directly.
Result<void> WindowHandle::request_close() const {
  return on_window<void>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<void> {
    gtk_window_close(w.window);
    return {};
  });
}

Result<void> WindowHandle::destroy() const {
  return on_window<void>(core_, label_, [core = core_, label = label_](WindowEntry&, const Settle&) -> Result<void> {
    // Later, so the answer reaches the page before its view goes away.
    AppCore::post_to_main([core, label] {
      // The entry is looked up again because the window may already be gone when this posted work
      // runs.
      if (WindowEntry* window = core->find_window(label); window != nullptr && window->window != nullptr) {
        gtk_widget_destroy(GTK_WIDGET(window->window));
      }
    });
    return {};
  });
}

// Measures only the client area, without decorations. For example 800×600 logical at scale 2
// reports 1600×1200.
Result<PhysicalSize> WindowHandle::inner_size() const {
  return on_window<PhysicalSize>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<PhysicalSize> {
    int width = 0, height = 0;
    gtk_window_get_size(w.window, &width, &height);
    return PhysicalSize{width * scale_of(w), height * scale_of(w)};
  });
}

// The frame is included only once the window is mapped; before that, the outer size equals the
// inner size.
Result<PhysicalSize> WindowHandle::outer_size() const {
  return on_window<PhysicalSize>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<PhysicalSize> {
    GdkRectangle frame = frame_of(w);
    return PhysicalSize{frame.width * scale_of(w), frame.height * scale_of(w)};
  });
}

Result<PhysicalPosition> WindowHandle::outer_position() const {
  return on_window<PhysicalPosition>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<PhysicalPosition> {
    GdkRectangle frame = frame_of(w);
    return PhysicalPosition{frame.x * scale_of(w), frame.y * scale_of(w)};
  });
}

Result<double> WindowHandle::scale_factor() const {
  return on_window<double>(
      core_, label_, [](WindowEntry& w, const Settle&) -> Result<double> { return static_cast<double>(scale_of(w)); });
}

// Each side is clamped to at least 1 logical pixel, so 0×0 asks for 1×1. The settle check then
// waits for an exact match between the requested and the reported size, up to the limit.
Result<void> WindowHandle::set_size(PhysicalSize inner) const {
  return on_window<void>(core_, label_, [inner](WindowEntry& w, const Settle& settle) -> Result<void> {
    int width = std::max(1, to_logical(inner.width, scale_of(w)));
    int height = std::max(1, to_logical(inner.height, scale_of(w)));
    gtk_window_resize(w.window, width, height);
    settle([&](WindowEntry& now) {
      int now_width = 0, now_height = 0;
      gtk_window_get_size(now.window, &now_width, &now_height);
      return now_width == width && now_height == height;
    });
    return {};
  });
}

// Only the minimum-size hint is passed. Its sizes are converted with the same rounding, so 301
// physical pixels at scale 2 becomes a minimum of 151 logical.
Result<void> WindowHandle::set_min_size(PhysicalSize inner) const {
  return on_window<void>(core_, label_, [inner](WindowEntry& w, const Settle&) -> Result<void> {
    GdkGeometry hints{};
    hints.min_width = to_logical(inner.width, scale_of(w));
    hints.min_height = to_logical(inner.height, scale_of(w));
    gtk_window_set_geometry_hints(w.window, nullptr, &hints, GDK_HINT_MIN_SIZE);
    return {};
  });
}

// Converts the target to logical pixels, for example (1000, 500) at scale 2 becomes (500, 250). It
// then waits until frame_of reports exactly that corner.
Result<void> WindowHandle::set_position(PhysicalPosition outer) const {
  return on_window<void>(core_, label_, [outer](WindowEntry& w, const Settle& settle) -> Result<void> {
    int x = to_logical(outer.x, scale_of(w));
    int y = to_logical(outer.y, scale_of(w));
    gtk_window_move(w.window, x, y);
    settle([&](WindowEntry& now) {
      GdkRectangle frame = frame_of(now);
      return frame.x == x && frame.y == y;
    });
    return {};
  });
}

Result<void> WindowHandle::maximize() const {
  return on_window<void>(core_, label_, [](WindowEntry& w, const Settle& settle) -> Result<void> {
    gtk_window_maximize(w.window);
    // Recorded so that is_maximized answers as asked while the window is unmapped; once the window
    // is mapped, GTK's own state is read instead.
    w.pending_maximized = true;
    settle([](WindowEntry& now) { return maximized(now); });
    return {};
  });
}

Result<void> WindowHandle::unmaximize() const {
  return on_window<void>(core_, label_, [](WindowEntry& w, const Settle& settle) -> Result<void> {
    gtk_window_unmaximize(w.window);
    // Cleared for the same reason, so an unmapped window reports false right away.
    w.pending_maximized = false;
    settle([](WindowEntry& now) { return !maximized(now); });
    return {};
  });
}

Result<bool> WindowHandle::is_maximized() const {
  return on_window<bool>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<bool> { return maximized(w); });
}

Result<bool> WindowHandle::is_fullscreen() const {
  return on_window<bool>(core_, label_, [](WindowEntry& w, const Settle&) -> Result<bool> { return fullscreen(w); });
}

Result<void> WindowHandle::set_fullscreen(bool wanted) const {
  return on_window<void>(core_, label_, [wanted](WindowEntry& w, const Settle& settle) -> Result<void> {
    if (wanted) {
      gtk_window_fullscreen(w.window);
    } else {
      gtk_window_unfullscreen(w.window);
    }
    // Same idea as pending_maximized: is_fullscreen reads this until the window is mapped.
    w.pending_fullscreen = wanted;
    settle([wanted](WindowEntry& now) { return fullscreen(now) == wanted; });
    return {};
  });
}

Result<bool> WindowHandle::is_decorated() const {
  return on_window<bool>(
      core_, label_, [](WindowEntry& w, const Settle&) -> Result<bool> { return gtk_window_get_decorated(w.window); });
}

Result<void> WindowHandle::set_decorated(bool decorated) const {
  return on_window<void>(core_, label_, [decorated](WindowEntry& w, const Settle&) -> Result<void> {
    gtk_window_set_decorated(w.window, decorated);
    return {};
  });
}

// Once a GdkWindow exists, uses the monitor it is on. Before that, uses the monitor under the
// centre of the remembered frame; for example a frame at (100,100) sized 800×600 gives the point
// (500, 400).
Result<std::optional<Monitor>> WindowHandle::current_monitor() const {
  return on_window<std::optional<Monitor>>(
      core_, label_, [](WindowEntry& w, const Settle&) -> Result<std::optional<Monitor>> {
        GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(w.window));
        GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(w.window));
        if (gdk_window != nullptr) return monitor_info(gdk_display_get_monitor_at_window(display, gdk_window));
        GdkRectangle frame = frame_of(w);
        return monitor_info(
            gdk_display_get_monitor_at_point(display, frame.x + frame.width / 2, frame.y + frame.height / 2));
      });
}

Result<std::optional<Monitor>> WindowHandle::primary_monitor() const {
  return on_window<std::optional<Monitor>>(core_, label_,
                                           [](WindowEntry& w, const Settle&) -> Result<std::optional<Monitor>> {
                                             GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(w.window));
                                             // With no primary set and no monitors at all, the
                                             // result is nullopt.
                                             GdkMonitor* primary = gdk_display_get_primary_monitor(display);
                                             // X servers without a configured primary output still have a first
                                             // monitor.
                                             if (primary == nullptr && gdk_display_get_n_monitors(display) > 0)
                                               primary = gdk_display_get_monitor(display, 0);
                                             return monitor_info(primary);
                                           });
}

Result<std::vector<Monitor>> WindowHandle::available_monitors() const {
  return on_window<std::vector<Monitor>>(core_, label_,
                                         [](WindowEntry& w, const Settle&) -> Result<std::vector<Monitor>> {
                                           GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(w.window));
                                           std::vector<Monitor> monitors;
                                           // monitor_info gives nullopt only for a null monitor;
                                           // such entries are skipped, so the list holds only real
                                           // monitors.
                                           for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
                                             if (auto monitor = monitor_info(gdk_display_get_monitor(display, i)))
                                               monitors.push_back(std::move(*monitor));
                                           }
                                           return monitors;
                                         });
}

}  // namespace corvanel::platform
