// Temporary folders, file helpers and scripted doubles of the desktop interfaces.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include <deque>
#include <expected>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "host_interfaces.h"

namespace corvanel::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "corvanel-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void write_file(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The error of a result, or a text naming the value it holds instead: an expectation on it fails
// readably where calling error() on a value would not.
template <class T>
std::string error_of(const std::expected<T, std::string>& result) {
  if (result) {
    if constexpr (std::is_same_v<T, nlohmann::json>) return "<value " + result->dump() + ">";
    return "<a value>";
  }
  return result.error();
}

// A kind of file that is not a regular file, how to make one, and what a read of it answers.
struct SpecialFile {
  std::string kind;
  std::function<void(const fs::path&)> make;
  std::string error;
};

inline std::vector<SpecialFile> special_files() {
  const auto parent = [](const fs::path& path) { fs::create_directories(path.parent_path()); };
  return {
      {"link to a device",
       [=](const fs::path& p) {
         parent(p);
         fs::create_symlink("/dev/zero", p);
       },
       "Not a regular file"},
      {"FIFO",
       [=](const fs::path& p) {
         parent(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
       },
       "Not a regular file"},
      {"socket",
       [=](const fs::path& p) {
         parent(p);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         ASSERT_LT(p.native().size(), sizeof address.sun_path);
         std::strcpy(address.sun_path, p.c_str());
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       },
       "No such device or address (os error 6)"},
      {"directory", [](const fs::path& p) { fs::create_directories(p); }, "Is a directory (os error 21)"},
  };
}

// Runs a check as a user without privileges, for whom file permissions hold (root ignores
// them): in a child process when this one runs as root.
inline void as_unprivileged_user(const std::function<void()>& check) {
  if (::geteuid() != 0) {
    check();
    return;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    check();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged check failed, status " << status;
}

// The smallest data text that passes the host's check.
inline std::string minimal_data(std::string_view version = "v1.2") {
  return R"({"schema":1,"version":")" + std::string(version) + R"(","characters":[],"settings":{}})";
}

class ScriptedFolderPicker final : public FolderPicker {
 public:
  std::optional<fs::path> answer;
  std::vector<std::string> titles;
  std::optional<fs::path> pick_folder(const std::string& title) override {
    titles.push_back(title);
    return answer;
  }
};

class ScriptedImagePicker final : public ImageFilePicker {
 public:
  std::optional<fs::path> answer;
  std::vector<FileFilter> filters;
  std::optional<fs::path> pick_image_file(const FileFilter& filter) override {
    filters.push_back(filter);
    return answer;
  }
};

// Answers the scripted reads in order, then repeats the last one.
class ScriptedClipboard final : public ClipboardFiles {
 public:
  std::deque<ClipboardFileList> reads;
  int calls = 0;
  ClipboardFileList read_file_list() override {
    ++calls;
    if (reads.size() > 1) {
      auto next = reads.front();
      reads.pop_front();
      return next;
    }
    return reads.empty() ? ClipboardFileList{} : reads.front();
  }
  void holds_files(std::vector<fs::path> files) {
    reads = {ClipboardFileList{ClipboardFileList::Status::files, std::move(files)}};
  }
};

// Records each lookup and answers it at once with `answer`; with `then_throw`, throws that text after.
class ScriptedPortraitLookup final : public PortraitLookup {
 public:
  struct Call {
    std::string name;
    std::optional<std::string> current;
  };
  std::vector<Call> calls;
  CommandResult answer = nlohmann::json(nullptr);
  bool answers = true;
  std::optional<std::string> then_throw;
  void fetch(const std::string& name, const std::optional<std::string>& current, Responder done) override {
    calls.push_back({name, current});
    if (answers) done(answer);
    if (then_throw) throw std::runtime_error(*then_throw);
  }
};

// Runs each task at once on the calling thread.
class InlineTaskRunner final : public TaskRunner {
 public:
  int spawned = 0;
  void spawn(std::function<void()> task) override {
    ++spawned;
    task();
  }
};

}  // namespace corvanel::testing
