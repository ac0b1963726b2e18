// The native folder and file pickers on GTK file choosers.
#include <cctype>

#include "platform/gtk/app_core.h"

namespace corvanel::platform {
namespace {

// Runs the chooser modally and always drops the reference, so callers hand over a newly created
// chooser. The result is empty on cancel or when the chosen item has no local filename.
std::optional<std::filesystem::path> run_chooser(GtkFileChooserNative* chooser) {
  std::optional<std::filesystem::path> chosen;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      chosen = std::filesystem::path(path);
      g_free(path);
    }
  }
  g_object_unref(chooser);
  return chosen;
}

}  // namespace

std::optional<std::filesystem::path> pick_folder(const std::string& title) {
  return run_chooser(
      gtk_file_chooser_native_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select", "_Cancel"));
}

// An empty title lets GTK choose its own. The single filter added below limits the listing to
// matching files.
std::optional<std::filesystem::path> pick_file(const std::string& title, const PickerFilter& filter) {
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(title.empty() ? nullptr : title.c_str(), nullptr,
                                                              GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
  GtkFileFilter* file_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(file_filter, filter.name.c_str());
  // Case-insensitive matching is built from character classes. For example "jpg" becomes
  // "*.[jJ][pP][gG]", which matches both "x.JPG" and "x.jpg".
  for (const std::string& extension : filter.extensions) {
    // Patterns are case-sensitive: accept any mix of cases.
    std::string pattern = "*.";
    for (char c : extension) {
      pattern += '[';
      // The cast to unsigned char keeps std::tolower and std::toupper defined for bytes above 127.
      pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      pattern += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      pattern += ']';
    }
    gtk_file_filter_add_pattern(file_filter, pattern.c_str());
  }
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), file_filter);
  return run_chooser(chooser);
}

}  // namespace corvanel::platform
