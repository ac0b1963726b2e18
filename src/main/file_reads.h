// Reading the files the host keeps: metadata questions and whole-file reads.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace corvanel {

// Whether the path's metadata can be read (following links), and whether it is a directory.
bool can_read_metadata(const std::filesystem::path& path);
bool is_existing_directory(const std::filesystem::path& path);

// Reads a whole file; the input/output error text on failure.
std::expected<std::string, std::string> read_file_bytes(const std::filesystem::path& path);
// The same, refusing content that is not UTF-8 with "stream did not contain valid UTF-8".
std::expected<std::string, std::string> read_file_text(const std::filesystem::path& path);

}  // namespace corvanel
