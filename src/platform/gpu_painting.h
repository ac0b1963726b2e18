// Where the web engine paints pages. Without a DRM render node its GPU painting runs on a software
// GL driver, which paints no faster than the engine's own CPU painting and now and then crashes the
// page's process there; on such machines the engine paints on the CPU. The page is still composited.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvanel::platform {

// The engine's switch to CPU painting, read by the page's process, which inherits it.
inline constexpr const char* kCpuPaintingVariable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

// Whether a device folder's entries (the names in /dev/dri) hold a render node.
bool has_render_node(const std::vector<std::string>& device_entries);

// The value the page's process gets for kCpuPaintingVariable: the user's own when it is set,
// "1" without a render node, none (left unset) with one.
std::optional<std::string> cpu_painting_value(const char* user_value, const std::vector<std::string>& device_entries);

// Sets kCpuPaintingVariable in this process's environment as cpu_painting_value decides for this
// machine, before the first page's process starts (it takes over the environment).
void choose_painting();

// The names in `folder`; none when it is missing or unreadable.
std::vector<std::string> folder_entries(const std::string& folder);

}  // namespace corvanel::platform
