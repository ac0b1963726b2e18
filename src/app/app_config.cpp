// The compiled-in configuration and the access rules.
#include "app_config.h"

#include "commands/config_dir.h"

namespace corvanel {
namespace {

// Area, then the commands granted in it.
struct Grants {
  const char* area;
  std::vector<const char*> names;
};

// Built on the first call, with thread-safe static initialisation; later calls return the same
// object.
const std::vector<Grants>& grant_table() {
  // The order of areas and names here is the order of the granted list.
  static const std::vector<Grants> table{
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
        "version", "platform_version"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {// queries
        "activity_name", "available_monitors", "current_monitor", "cursor_position", "get_all_windows",
        "inner_position", "inner_size", "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated",
        "is_enabled", "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
        "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size", "primary_monitor",
        "scale_factor", "scene_identifier", "theme", "title",
        // operations the page uses
        "close", "destroy", "maximize", "unmaximize", "set_focus", "set_fullscreen", "set_min_size", "set_position",
        "set_size", "show"}},
      {"dialog", {"message"}},
      {"process", {"restart"}},
      {"updater", {"check", "download", "install", "download_and_install"}},
      {"window_state", {"save_window_state"}},
  };
  return table;
}

}  // namespace

// A new string on each call; "connect-src 'none'" refuses every fetch from the page, while images
// may come from https, http and data URLs.
std::string content_security_policy() {
  // No script hash: the bridge's script is a user script, which the page's policy does not govern.
  // The platform joins each load's style nonce to "style-src".
  return "default-src 'self'; img-src 'self' data: https: http:; style-src 'self' 'unsafe-inline'; "
         "connect-src 'none'; object-src 'none'; base-uri 'self'";
}

// Flattens the table once into "area:name" entries, such as "event:emit"; its 13 areas give the
// count stated in the header.
const std::vector<std::string>& granted_commands() {
  static const std::vector<std::string> commands = [] {
    std::vector<std::string> all;
    for (const Grants& grants : grant_table()) {
      for (const char* name : grants.names) all.push_back(std::string(grants.area) + ":" + name);
    }
    return all;
  }();
  return commands;
}

std::vector<platform::RgbaImage> default_window_icon(const platform::EmbeddedFiles& files) {
  std::vector<platform::RgbaImage> images;
  // Without a lookup function there are no images to read.
  if (files.find == nullptr) return images;
  // A size whose file is missing, fails to decompress or fails to decode is skipped, so the result
  // holds 0 to 7 images in ascending size.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const platform::EmbeddedFile* file = files.find("/assets/App Icon/icon_" + std::to_string(size) + ".png");
    if (file == nullptr) continue;
    auto bytes = platform::decompress(*file);
    if (!bytes) continue;
    if (auto image = platform::decode_png(*bytes)) images.push_back(std::move(*image));
  }
  return images;
}

platform::AppContext build_app_context(platform::EmbeddedFiles files) {
  platform::AppContext context;
  context.identity = {kProductName, kVersion, kAppIdentifier, "Corvanel v1.2", "corvanel"};
  // Starts hidden; show_main_window_fallback shows "main" after its delay if it is still hidden.
  context.window = {.label = "main",
                    .page = "index.html",
                    .title = kProductName,
                    .width = 1540,
                    .height = 950,
                    .min_width = 900,
                    .min_height = 620,
                    .background = {32, 32, 33, 255},
                    .visible = false};
  context.content_security_policy = content_security_policy();
  // Only the page of the window "main" receives the granted commands.
  context.access = {"main", granted_commands()};
  context.default_window_icon = default_window_icon(files);
  // Stored after the icon is decoded from it.
  context.files = files;
  context.updater = update_settings();
  return context;
}

}  // namespace corvanel
