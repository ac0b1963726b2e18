// file:// URIs to paths; other URIs (web addresses, remote hosts) are not files here.
#include "clipboard_uri_list.h"

#include <glib.h>

#include <string>

namespace corvanel {

namespace {

// Lines split at '\n', with one trailing '\r' and any trailing NULs cut; a final '\n' leaves no
// empty last line, so "a\r\nb\n" gives "a" and "b". Empty lines in between are kept and skipped
// later.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Some owners end the list with a NUL.
    while (!line.empty() && line.back() == '\0') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void add_local_path(std::string_view uri, std::vector<std::filesystem::path>& paths) {
  if (uri.empty() || uri.front() == '#') return;
  const std::string text(uri);
  gchar* hostname = nullptr;
  gchar* file_name = g_filename_from_uri(text.c_str(), &hostname, nullptr);
  const bool local = hostname == nullptr || g_ascii_strcasecmp(hostname, "localhost") == 0;
  if (file_name != nullptr && local) paths.emplace_back(file_name);
  g_free(file_name);
  g_free(hostname);
}

}  // namespace

std::vector<std::filesystem::path> paths_from_uri_list(std::string_view text) {
  std::vector<std::filesystem::path> paths;
  for (const auto line : lines_of(text)) add_local_path(line, paths);
  return paths;
}

std::vector<std::filesystem::path> paths_from_gnome_copied_files(std::string_view text) {
  std::vector<std::filesystem::path> paths;
  const auto lines = lines_of(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line is skipped only when it is "copy" or "cut"; any other first line is read as a
    // URI.
    if (i == 0 && (lines[0] == "copy" || lines[0] == "cut")) continue;
    add_local_path(lines[i], paths);
  }
  return paths;
}

}  // namespace corvanel
