// Atomic file writing and the input/output error text.
#include "write_atomic.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "time_name.h"

namespace corvanel {

namespace fs = std::filesystem;

std::string io_error_message(int errno_value) {
  char buffer[256];
  std::string text = strerror_r(errno_value, buffer, sizeof buffer);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text + " (os error " + std::to_string(errno_value) + ")";
}

std::string io_error_message(const std::error_code& error) {
  // Only these two categories carry errno values; any other category's code is described by its
  // own message.
  if (error.category() == std::system_category() || error.category() == std::generic_category()) {
    return io_error_message(error.value());
  }
  return error.message();
}

std::string_view target_stem(std::string_view file_name) {
  const auto dot = file_name.rfind('.');
  // A leading dot marks a hidden name, not an extension, so ".env" and ".." keep their whole name,
  // while "a.tar.gz" gives "a.tar".
  const bool has_extension = dot != std::string_view::npos && dot != 0 && file_name != "..";
  return has_extension ? file_name.substr(0, dot) : file_name;
}

fs::path temporary_path_for(const fs::path& target, const std::string& time_name) {
  const std::string name = target.filename().string();
  // For "corvanel.json" and time name T this is "corvanel.T.tmp" in the same folder, so the later
  // rename stays within one directory.
  return target.parent_path() / (std::string(target_stem(name)) + "." + time_name + ".tmp");
}

std::optional<TemporaryName> parse_temporary_name(std::string_view file_name) {
  if (!file_name.ends_with(".tmp")) return std::nullopt;
  const std::string_view rest = file_name.substr(0, file_name.size() - 4);
  const auto dot = rest.rfind('.');
  // A missing dot or an empty stem is not one of ours; the stem may itself hold dots, as
  // target_stem leaves them.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const TemporaryName name{rest.substr(0, dot), rest.substr(dot + 1)};
  if (!is_time_name(name.time_name)) return std::nullopt;
  return name;
}

namespace {

std::expected<void, std::string> write_all_and_sync(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A write interrupted by a signal is retried; a short write just advances past the bytes
      // already written.
      if (errno == EINTR) continue;
      return std::unexpected(io_error_message(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  // The data reaches the disk before the rename can make it visible under the target's name.
  if (::fsync(fd) != 0) return std::unexpected(io_error_message(errno));
  return {};
}

// Makes the rename itself durable.
std::expected<void, std::string> sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(io_error_message(errno));
  // Some file systems cannot sync a directory; the rename has happened all the same.
  const bool failed = ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP;
  // errno is saved before close can overwrite it.
  const int error = errno;
  ::close(fd);
  if (failed) return std::unexpected(io_error_message(error));
  return {};
}

}  // namespace

std::expected<void, std::string> write_atomic(const fs::path& target, std::string_view bytes) {
  const fs::path temporary = temporary_path_for(target, now_nanos_text());
  // O_EXCL makes the open fail instead of reusing a file already at that name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(io_error_message(errno));

  auto written = write_all_and_sync(fd, bytes);
  // A close error counts only when the writes succeeded, so the first error is the one returned.
  if (::close(fd) != 0 && written) written = std::unexpected(io_error_message(errno));
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = std::unexpected(io_error_message(errno));
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return written;
  }
  // Past the rename the target already holds the new bytes, so an error here does not mean it is
  // unchanged.
  return sync_folder(target.parent_path());
}

}  // namespace corvanel
