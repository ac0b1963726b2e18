// Reading the files the host keeps: metadata questions and whole-file reads.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>

namespace corvanel {

// Whether the path's metadata can be read (following links), and whether it is a directory.
bool can_read_metadata(const std::filesystem::path& path);
bool is_existing_directory(const std::filesystem::path& path);

inline constexpr const char* kNotRegularFileText = "Not a regular file";

// The most a read may return, and the answer when the file holds more.
struct ReadCap {
  std::size_t bytes;
  const char* too_large_text = nullptr;  // none: the system's text for a file too large
};

// The data file, snapshots and the folder pointer: far above any planner, yet bounded.
inline constexpr ReadCap kDataTextCap{std::size_t{1} << 30};

// Reads a whole regular file of at most cap.bytes. Whatever the metadata says, never more
// than cap.bytes + 1 bytes are read, and opening never waits (a FIFO) nor takes a terminal.
// A directory answers the system's "Is a directory" text, any other special file
// kNotRegularFileText; other failures their input/output error text.
std::expected<std::string, std::string> read_file_bytes(const std::filesystem::path& path, ReadCap cap);
// The same, refusing content that is not UTF-8 with "stream did not contain valid UTF-8".
std::expected<std::string, std::string> read_file_text(const std::filesystem::path& path, ReadCap cap);

}  // namespace corvanel
