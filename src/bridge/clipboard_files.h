// The clipboard's file list: the platform reads it, the paste command takes it.
#pragma once

#include <filesystem>
#include <vector>

namespace corvanel {

// One attempt to read the clipboard's file list.
struct ClipboardFileList {
  enum class Status {
    no_file_list,  // the clipboard holds no file list (or an empty one)
    busy,          // the clipboard owner did not answer in time
    files,
  };
  Status status = Status::no_file_list;
  std::vector<std::filesystem::path> files;
};

class ClipboardFiles {
 public:
  virtual ~ClipboardFiles() = default;
  virtual ClipboardFileList read_file_list() = 0;
};

}  // namespace corvanel
