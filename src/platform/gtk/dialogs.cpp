// The message-dialog service and the native folder and file pickers.
#include <cctype>

#include "platform/gtk/app_core.h"
#include "platform/updater/updater.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

// Any kind text other than "error" or "info" gets the warning type; for example "debug" shows as
// GTK_MESSAGE_WARNING.
GtkMessageType message_type(std::string_view kind) {
  if (kind == "error") return GTK_MESSAGE_ERROR;
  if (kind == "info") return GTK_MESSAGE_INFO;
  return GTK_MESSAGE_WARNING;
}

// Returns args[key] only when it is present and a string; a missing key, or a value such as 5 or
// null, gives the fallback, so a wrongly typed argument never raises here.
std::string text_argument(const json& args, const char* key, std::string fallback) {
  auto found = args.find(key);
  return found != args.end() && found->is_string() ? found->get<std::string>() : std::move(fallback);
}

// The program's own window (the one with a label), so the dialog stands over it.
GtkWindow* program_window() {
  // The list is freed below, but not the windows in it, which the list does not own.
  GList* toplevels = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  // The loop does not stop at the first match, so with several labelled windows the last one
  // listed is used; with none, the dialog gets a null parent.
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    if (g_object_get_data(G_OBJECT(item->data), "corvanel-label") != nullptr) found = GTK_WINDOW(item->data);
  }
  g_list_free(toplevels);
  return found;
}

// Serves "dialog:message". It shows a modal message dialog and answers true when OK or Yes was
// chosen, and false otherwise.
class MessageDialogService final : public Service {
 public:
  std::string_view area() const override { return "dialog"; }

  bool invoke(std::string_view name, const json& args, Responder respond, const AppHandle& app) override {
    // Returning false tells the caller that this service did not take the command.
    if (name != "message") return false;
    auto message = args.find("message");
    // A missing or non-string message is answered with an error at once, and true is still
    // returned because the command was handled.
    if (message == args.end() || !message->is_string()) {
      respond(std::unexpected(std::string("invalid args `message` for command `dialog:message`")));
      return true;
    }
    std::string title = text_argument(args, "title", app.context().identity.product_name);
    std::string buttons = text_argument(args, "buttons", "ok");
    // Unknown button text, for example "yes_no_cancel", falls back to a single OK button.
    GtkButtonsType button_set = buttons == "ok_cancel" ? GTK_BUTTONS_OK_CANCEL
                                : buttons == "yes_no"  ? GTK_BUTTONS_YES_NO
                                                       : GTK_BUTTONS_OK;
    // The message goes through "%s", so a % in the page's text is printed as it is and not read as
    // a format. With DESTROY_WITH_PARENT the dialog dies with the program window.
    GtkWidget* dialog = gtk_message_dialog_new(program_window(), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                               message_type(text_argument(args, "kind", "info")), button_set, "%s",
                                               message->get<std::string>().c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // Answered from the response signal, so the main loop keeps running while it is open.
    auto* pending = new Responder(std::move(respond));
    // The signal connection owns the heap responder. The destroy notify below runs when the
    // dialog's destruction disconnects the handler, and it frees the responder.
    g_signal_connect_data(
        dialog, "response",
        G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
          // After answering, the responder is swapped for a no-op, so the later false from the
          // destroy notify goes nowhere and the page gets a single answer.
          auto* answer = static_cast<Responder*>(data);
          (*answer)(json(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES));
          *answer = [](CommandResult) {};
          gtk_widget_destroy(GTK_WIDGET(self));
        }),
        pending,
        [](gpointer data, GClosure*) {
          // If the dialog is destroyed before any response, for example with its parent, this
          // false is the only answer the page gets.
          auto* answer = static_cast<Responder*>(data);
          (*answer)(json(false));  // destroyed with its parent before an answer
          delete answer;
        },
        G_CONNECT_DEFAULT);
    // The dialog is shown rather than run, so invoke returns at once and the answer comes later
    // from the response signal.
    gtk_widget_show(dialog);
    return true;
  }
};

// Serves "process:restart". It starts a new copy of the executable, answers null, then asks the
// app to exit; a failed start leaves the program running.
class ProcessRelaunchService final : public Service {
 public:
  std::string_view area() const override { return "process"; }

  bool invoke(std::string_view name, const json&, Responder respond, const AppHandle& app) override {
    if (name != "restart") return false;
    // The path read at start-up: once an update has replaced the file, /proc/self/exe names the
    // deleted old one.
    std::string executable = updater::running_executable().string();
    GError* error = nullptr;
    // The new process gets no arguments and inherits this process's environment, since envp is
    // null.
    gchar* argv[] = {executable.data(), nullptr};
    // An empty path skips the spawn and leaves error null, so the reply reads "its executable was
    // not found".
    gboolean started = !executable.empty() &&
                       g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    if (!started) {
      respond(std::unexpected(std::string("The program could not be restarted: ") +
                              (error != nullptr ? error->message : "its executable was not found")));
      g_clear_error(&error);
      return true;
    }
    // The answer is sent before app.exit() is called.
    respond(json(nullptr));
    app.exit();
    return true;
  }
};

// Runs the chooser in a nested loop and unrefs it on every path, so callers must pass a newly
// created chooser. The result is empty on cancel, on close, or when the choice has no local
// filename.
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

std::unique_ptr<Service> message_dialog_service() { return std::make_unique<MessageDialogService>(); }
std::unique_ptr<Service> process_relaunch_service() { return std::make_unique<ProcessRelaunchService>(); }

std::optional<std::filesystem::path> pick_folder(const std::string& title) {
  return run_chooser(gtk_file_chooser_native_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select",
                                                 "_Cancel"));
}

// An empty title becomes nullptr, so GTK uses its own default title.
std::optional<std::filesystem::path> pick_file(const std::string& title, const PickerFilter& filter) {
  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(title.empty() ? nullptr : title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN,
                                  "_Open", "_Cancel");
  GtkFileFilter* file_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(file_filter, filter.name.c_str());
  // Each letter becomes a bracket pair. For example "png" becomes "*.[pP][nN][gG]", which matches
  // "a.PNG" and "a.Png"; a digit gives a pair such as "[44]".
  for (const std::string& extension : filter.extensions) {
    // Patterns are case-sensitive: accept any mix of cases.
    std::string pattern = "*.";
    for (char c : extension) {
      pattern += '[';
      // The cast to unsigned char keeps tolower and toupper defined for bytes above 127.
      pattern += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      pattern += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      pattern += ']';
    }
    gtk_file_filter_add_pattern(file_filter, pattern.c_str());
  }
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), file_filter);
  return run_chooser(chooser);
}

// The pool is created on the first call; static initialisation runs only once, even across
// threads. It runs at most four tasks at once and queues the rest, and it is shared, not
// exclusive.
void spawn_worker_task(std::function<void()> task) {
  static GThreadPool* pool = g_thread_pool_new(
      [](gpointer data, gpointer) {
        // The pool thread takes ownership of the heap-allocated function and deletes it after
        // running it.
        std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
        (*work)();
      },
      nullptr, 4, FALSE, nullptr);
  g_thread_pool_push(pool, new std::function<void()>(std::move(task)), nullptr);
}

}  // namespace corvanel::platform
