// What the commands need from outside: dialogs, the clipboard's file list, a task runner and the
// ranking-portrait lookup.
// The desktop layer implements these; tests use scripted doubles.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge/clipboard_files.h"
#include "bridge/command_request.h"

namespace corvanel {

inline constexpr const char* kFolderPickerTitle = "Choose Corvanel data folder";

// Blocking native folder picker; nullopt when cancelled or when it cannot be shown.
class FolderPicker {
 public:
  virtual ~FolderPicker() = default;
  virtual std::optional<std::filesystem::path> pick_folder(const std::string& title) = 0;
};

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without dots, lower case
};

// The one filter of copy_image's file-open dialog.
FileFilter image_file_filter();

// Blocking native file-open dialog with no title of its own, no starting folder and
// no owner window; nullopt when cancelled or when it cannot be shown.
class ImageFilePicker {
 public:
  virtual ~ImageFilePicker() = default;
  virtual std::optional<std::filesystem::path> pick_image_file(const FileFilter& filter) = 0;
};

// Runs work off the event-loop thread and returns at once.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void spawn(std::function<void()> task) = 0;
};

// The ranking-portrait lookup with its decoded arguments. Returns at once; done is called
// exactly once, from any thread, when the lookup ends.
class PortraitLookup {
 public:
  virtual ~PortraitLookup() = default;
  virtual void fetch(const std::string& name, const std::optional<std::string>& current, Responder done) = 0;
};

}  // namespace corvanel
