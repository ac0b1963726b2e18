// Temporary folders, file helpers and scripted doubles of the desktop interfaces.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_interfaces.h"

namespace corvanel::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  // mkdtemp replaces the trailing XXXXXX in the buffer of pattern with unique characters and
  // creates that folder with owner-only rights; it returns that same buffer, which path_ then
  // copies.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "corvanel-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    // Owner rights are added back before removal so that a test which made its folder unreadable
    // or unwritable still has it removed; the error_code overloads keep the destructor from
    // throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads the whole file as raw bytes, with no newline translation, by streaming the file's buffer
// into a string stream.
inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void write_file(const fs::path& path, std::string_view bytes) {
  // Parent folders are created first, so a test can write into a subfolder that does not exist
  // yet; trunc drops any earlier, longer content.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  // A missing folder gives an empty list; without this check the directory_iterator would throw.
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Sorted so that tests can compare against a fixed list whatever order the directory is listed
  // in.
  std::sort(names.begin(), names.end());
  return names;
}

// The smallest data text that passes the host's check.
inline std::string minimal_data(std::string_view version = "v1.2") {
  // The version is inserted without escaping, so it must not hold a quote or backslash; with the
  // default it gives {"schema":1,"version":"v1.2","characters":[],"settings":{}}.
  return R"({"schema":1,"version":")" + std::string(version) + R"(","characters":[],"settings":{}})";
}

class ScriptedFolderPicker final : public FolderPicker {
 public:
  std::optional<fs::path> answer;
  std::vector<std::string> titles;
  // Records every title it was asked with and returns the same scripted answer on each call.
  std::optional<fs::path> pick_folder(const std::string& title) override {
    titles.push_back(title);
    return answer;
  }
};

class ScriptedImagePicker final : public ImageFilePicker {
 public:
  std::optional<fs::path> answer;
  std::vector<FileFilter> filters;
  // Records each filter in call order and returns the same scripted answer on each call.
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
  // Example: with reads {A, B}, the first call returns A and leaves {B}, the second returns B and
  // keeps it, and the third and later calls return B again; an empty deque gives a default
  // ClipboardFileList.
  ClipboardFileList read_file_list() override {
    ++calls;
    if (reads.size() > 1) {
      auto next = reads.front();
      reads.pop_front();
      return next;
    }
    return reads.empty() ? ClipboardFileList{} : reads.front();
  }
  // Replaces any scripted reads with a single file list, so every later read returns it.
  void holds_files(std::vector<fs::path> files) {
    reads = {ClipboardFileList{ClipboardFileList::Status::files, std::move(files)}};
  }
};

// Runs each task at once on the calling thread.
class InlineTaskRunner final : public TaskRunner {
 public:
  int spawned = 0;
  // The task finishes before spawn returns, so a test sees its effects at once; spawned counts the
  // calls.
  void spawn(std::function<void()> task) override {
    ++spawned;
    task();
  }
};

}  // namespace corvanel::testing
