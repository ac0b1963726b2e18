// The update installation, step by step.
#include "install.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "minisign.h"

namespace corvanel::platform::updater {
namespace {

namespace fs = std::filesystem;

// ENOENT, for example, gives "No such file or directory (os error 2)".
std::string os_error(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

// remove_install_leftovers matches file names against both kinds.
constexpr std::string_view kTemporaryKinds[] = {"download", "new"};
constexpr std::size_t kTemporarySuffixLength = 6;  // mkostemp's XXXXXX

// ".corvanel.download-", the start of a temporary file's name beside `executable`.
std::string temporary_prefix(const fs::path& executable, std::string_view kind) {
  // For executable /opt/app/corvanel and kind "new" this gives ".corvanel.new-", to which mkostemp
  // adds six characters.
  return "." + executable.filename().string() + "." + std::string(kind) + "-";
}

// True only when the descriptor and the name refer to the same inode on the same device; lstat
// does not follow a symlink placed at the name.
bool same_file(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// A temporary file beside the executable, closed and removed unless kept. Its writer holds an
// exclusive lock on it for its whole life, which tells a leftover from a file still in use.
class TemporaryFile {
 public:
  // Loops until it holds a locked file that still has its name; made is told of every path
  // created, including ones that are given up.
  static std::expected<TemporaryFile, std::string> create(const fs::path& beside, std::string_view kind,
                                                          const std::function<void(const fs::path&)>& made) {
    for (;;) {
      std::string pattern = (beside.parent_path() / (temporary_prefix(beside, kind) + "XXXXXX")).string();
      // mkostemp replaces the XXXXXX in place and creates the file exclusively, so pattern then
      // holds the real path; O_CLOEXEC keeps the descriptor out of a started program.
      int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
      if (fd < 0) {
        return std::unexpected("The update cannot be installed: the program's folder " + beside.parent_path().string() +
                               " cannot be written: " + os_error(errno));
      }
      if (made) made(pattern);
      int locked;
      // A blocking lock, retried when a signal interrupts it.
      while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      // errno is saved before close and unlink can overwrite it.
      if (locked != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return std::unexpected("The update cannot be installed: a file beside the program cannot be locked: " +
                               os_error(error));
      }
      // Another copy's sweep may have taken the file for a leftover before the lock: make another.
      if (same_file(fd, pattern)) return TemporaryFile(fd, pattern);
      ::close(fd);
    }
  }
  // The source's descriptor becomes -1, so only the new object closes it.
  TemporaryFile(TemporaryFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  // Closing releases the lock; unlinking removes the file unless release_name has handed its name
  // to the target.
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // After a successful rename the name belongs to the target.
  void release_name() { path_.clear(); }

 private:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

// Loops because write may take fewer bytes than asked; an interrupted write is retried, and any
// other error ends the loop.
std::expected<void, std::string> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::unexpected("The update cannot be installed: writing beside the program failed: " + os_error(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Gunzips the whole of `from` into `to`; concatenated members are one stream, as gzip makes them.
std::expected<void, std::string> gunzip(int from, int to, const std::function<void()>& first_write) {
  // Rewinds the downloaded file, which the download left at its end.
  if (::lseek(from, 0, SEEK_SET) != 0)
    return std::unexpected("The downloaded update cannot be read: " + os_error(errno));
  z_stream stream{};
  // Window bits 15 + 16 make zlib expect a gzip header and trailer instead of a zlib stream.
  if (inflateInit2(&stream, 15 + 16) != Z_OK)
    return std::unexpected(std::string("The update package cannot be unpacked."));
  // Two 1 MiB buffers let a large package unpack without being held in memory whole.
  std::vector<unsigned char> input(1 << 20), output(1 << 20);
  bool wrote = false, ended = false;
  std::expected<void, std::string> result;
  for (;;) {
    if (stream.avail_in == 0) {
      ssize_t got = ::read(from, input.data(), input.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result = std::unexpected("The downloaded update cannot be read: " + os_error(errno));
        break;
      }
      // End of input is accepted only right after a member has ended; a zero-byte download or data
      // cut inside a member is reported as truncated.
      if (got == 0) {
        if (!ended)
          result = std::unexpected(std::string("The update package is truncated: its compressed data ends early."));
        break;
      }
      stream.next_in = input.data();
      stream.avail_in = static_cast<uInt>(got);
    }
    // Input left after Z_STREAM_END starts a further gzip member, and the reset makes inflate read
    // a new header there.
    if (ended) {  // another member follows
      inflateReset(&stream);
      ended = false;
    }
    stream.next_out = output.data();
    stream.avail_out = static_cast<uInt>(output.size());
    int status = inflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR only means no progress was possible with the current input, so more is read
    // instead of failing.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      result = std::unexpected(std::string("The update package is not valid gzip data") +
                               (stream.msg != nullptr ? std::string(": ") + stream.msg : std::string()) + ".");
      break;
    }
    std::size_t produced = output.size() - stream.avail_out;
    if (produced > 0) {
      if (result = write_all(to, {reinterpret_cast<const char*>(output.data()), produced}); !result) break;
      // first_write fires once, on the first unpacked bytes.
      if (!wrote && first_write) first_write();
      wrote = true;
    }
    // Checked on the next round: an end followed by no more input is success.
    ended = status == Z_STREAM_END;
  }
  inflateEnd(&stream);
  return result;
}

std::expected<void, std::string> sync_folder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected("The program's folder cannot be opened: " + os_error(errno));
  // A filesystem that cannot fsync a directory (EINVAL, ENOTSUP) counts as synced; errno is saved
  // before close can change it.
  bool failed = ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP;
  int error = errno;
  ::close(fd);
  if (failed) return std::unexpected("The program's folder cannot be synced: " + os_error(error));
  return {};
}

}  // namespace

// Deletes temporary files that an earlier installation left beside the executable, but keeps any
// file another running copy still holds locked.
void remove_install_leftovers(const fs::path& executable) {
  const fs::path folder = fs::absolute(executable).parent_path();
  std::error_code error;
  // Any directory error, at the start or while iterating, ends the sweep silently.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    const bool ours = std::ranges::any_of(kTemporaryKinds, [&](std::string_view kind) {
      const std::string prefix = temporary_prefix(executable, kind);
      // Only the exact shape counts: the prefix plus six characters, as mkostemp makes them, so
      // ".corvanel.new-abc" is left alone.
      return name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix);
    });
    // Before any open: opening a FIFO would release a writer waiting on it, a device may act on it.
    std::error_code vanished;
    if (!ours || !fs::is_regular_file(entry.symlink_status(vanished))) continue;
    const std::string path = entry.path().string();
    // O_NOFOLLOW refuses a symlink swapped in since the check, and O_NONBLOCK keeps the open from
    // blocking on a FIFO swapped in.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // Unlocked, so no running copy is writing it; still the file of that name, so it is the one removed.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        same_file(fd, path)) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
}

// Checks the key and signature, downloads into a locked temporary while hashing, verifies, gunzips
// into a second temporary, sets its mode, fsyncs, renames it over the executable and syncs the
// folder; an early return lets both temporaries' destructors delete them.
std::expected<void, std::string> install_package(const InstallRequest& request) {
  auto step = [&](std::string_view name) {
    if (request.on_step) request.on_step(name);
  };
  // Refuse an unverifiable package before a byte is fetched.
  auto key = parse_public_key(request.public_key);
  if (!key) return std::unexpected(key.error());
  auto signature = parse_signature(request.signature);
  if (!signature) return std::unexpected(signature.error());
  // The check is fed each downloaded chunk, so the package is verified without being read a second
  // time.
  auto check = SignatureCheck::start(*key, *signature);
  if (!check) return std::unexpected(check.error());

  const fs::path target = fs::absolute(request.executable);
  auto package = TemporaryFile::create(target, "download", request.on_temporary_made);
  if (!package) return std::unexpected(package.error());

  bool first_chunk = true;
  auto downloaded = request.download(
      {.started = request.on_started, .chunk = [&](std::string_view chunk) -> std::expected<void, std::string> {
         // Each chunk is hashed before it is written, so on success the check covers the bytes on
         // disk.
         check->update(chunk);
         if (auto written = write_all(package->fd(), chunk); !written) return written;
         if (request.on_chunk) request.on_chunk(chunk.size());
         // "downloading" is reported once, after the first chunk is on disk.
         if (std::exchange(first_chunk, false)) step("downloading");
         return {};
       }});
  if (!downloaded) return downloaded;
  step("downloaded");
  // Nothing is unpacked until the whole package matches the signature.
  if (auto verified = check->finish(); !verified) return verified;
  step("verified");

  auto unpacked = TemporaryFile::create(target, "new", request.on_temporary_made);
  if (!unpacked) return std::unexpected(unpacked.error());
  // package is still open and locked here, so a sweep by another copy keeps it.
  if (auto done = gunzip(package->fd(), unpacked->fd(), [&] { step("unpacking"); }); !done) return done;

  struct stat current {};
  // Keeps the current permission bits and adds rwx for the owner, so 0644 becomes 0744; a missing
  // executable gives 0755.
  mode_t mode = ::stat(target.c_str(), &current) == 0 ? (current.st_mode & 07777) | S_IRWXU : 0755;
  // The fsync comes before the rename, so the content is on disk before the name points to it.
  if (::fchmod(unpacked->fd(), mode) != 0 || ::fsync(unpacked->fd()) != 0) {
    return std::unexpected("The update cannot be installed: the new program cannot be written: " + os_error(errno));
  }
  step("unpacked");
  // rename replaces the target in one step within a folder, which is why both temporaries are made
  // beside it; a running process keeps its old, now unlinked file.
  if (::rename(unpacked->path().c_str(), target.c_str()) != 0) {
    return std::unexpected("The update cannot be installed: the program cannot be replaced: " + os_error(errno));
  }
  // From here on the destructor must not unlink, because the name is now the executable's.
  unpacked->release_name();
  step("replaced");
  // A failed folder sync is reported even though the new program is already in place.
  return sync_folder(target.parent_path());
}

}  // namespace corvanel::platform::updater
