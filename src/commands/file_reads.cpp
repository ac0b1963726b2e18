// Metadata questions and whole-file reads with the input/output error texts.
#include "file_reads.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "utf8.h"
#include "write_atomic.h"

namespace corvanel {

namespace fs = std::filesystem;

// stat follows links, so a dangling link answers false.
bool can_read_metadata(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool is_existing_directory(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

std::string too_large(const ReadCap& cap) {
  return cap.too_large_text != nullptr ? std::string(cap.too_large_text) : io_error_message(EFBIG);
}

// The whole descriptor, or the first cap.bytes + 1 bytes of it.
std::expected<std::string, std::string> read_up_to(int fd, std::size_t size_hint, const ReadCap& cap) {
  // One byte past the cap proves a file too large: with cap 10, an 11-byte file reads 11 bytes and
  // fails, while a 10-byte one stops at end of file.
  const std::size_t limit = cap.bytes + 1;
  std::string bytes;
  // The reservation is bounded by the cap, so a wrong size in the metadata cannot reserve more.
  bytes.reserve(std::min(size_hint, limit));
  std::array<char, 65536> chunk;
  while (bytes.size() < limit) {
    const ssize_t got = ::read(fd, chunk.data(), std::min(chunk.size(), limit - bytes.size()));
    if (got < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      return std::unexpected(io_error_message(errno));
    }
    if (got == 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  if (bytes.size() > cap.bytes) return std::unexpected(too_large(cap));
  return bytes;
}

}  // namespace

std::expected<std::string, std::string> read_file_bytes(const fs::path& path, ReadCap cap) {
  // O_NONBLOCK lets a FIFO open without waiting for a writer; the type is checked after opening,
  // on the descriptor itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(io_error_message(errno));
  struct stat info {};
  // The answer is kept in a variable so the descriptor is closed on every path.
  std::expected<std::string, std::string> bytes;
  if (::fstat(fd, &info) != 0) {
    bytes = std::unexpected(io_error_message(errno));
  } else if (S_ISDIR(info.st_mode)) {
    bytes = std::unexpected(io_error_message(EISDIR));
  } else if (!S_ISREG(info.st_mode)) {
    bytes = std::unexpected(std::string(kNotRegularFileText));
  } else {
    // A negative size in the metadata is taken as zero.
    bytes = read_up_to(fd, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), cap);
  }
  ::close(fd);
  return bytes;
}

std::expected<std::string, std::string> read_file_text(const fs::path& path, ReadCap cap) {
  auto bytes = read_file_bytes(path, cap);
  // Only a successful read is checked; a read error passes through unchanged.
  if (bytes && find_utf8_error(*bytes)) return std::unexpected(std::string("stream did not contain valid UTF-8"));
  return bytes;
}

}  // namespace corvanel
