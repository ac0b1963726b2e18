// Metadata questions and whole-file reads with the input/output error texts.
#include "file_reads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "utf8.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;

bool can_read_metadata(const fs::path& path) {
  struct stat info {};
  // Any stat failure, including a missing file or a dangling link, answers false.
  return ::stat(path.c_str(), &info) == 0;
}

bool is_existing_directory(const fs::path& path) {
  struct stat info {};
  // True only for a directory, reached through any links.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::expected<std::string, std::string> read_file_bytes(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(io_error_message(errno));
  std::string bytes;
  struct stat info {};
  // fstat only sizes the reservation; a failed fstat or an empty file just skips it.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::array<char, 65536> chunk;
  while (true) {
    // Reads in 64 KiB chunks until read returns 0, retrying on EINTR.
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first, since close may set errno.
      const int read_error = errno;
      ::close(fd);
      return std::unexpected(io_error_message(read_error));
    }
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return bytes;
}

std::expected<std::string, std::string> read_file_text(const fs::path& path) {
  auto bytes = read_file_bytes(path);
  // A read failure is returned as it came; only successfully read bytes are checked for UTF-8.
  if (bytes && find_utf8_error(*bytes)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return bytes;
}

}  // namespace corvanel
