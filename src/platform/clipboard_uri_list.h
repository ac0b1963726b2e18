// Turns the clipboard's file-list texts into local paths.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace corvanel {

// "text/uri-list": one URI per line (CRLF or LF), "#" lines are comments.
std::vector<std::filesystem::path> paths_from_uri_list(std::string_view text);

// "x-special/gnome-copied-files": an action line ("copy" or "cut"), then one URI per line.
std::vector<std::filesystem::path> paths_from_gnome_copied_files(std::string_view text);

}  // namespace corvanel
