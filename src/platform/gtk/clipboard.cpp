// GTK clipboard reads with our own time-out, so a hung owner cannot block the window for long.
#include "platform/clipboard.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard_uri_list.h"

namespace corvanel::platform {

namespace {

constexpr const char* kGnomeCopiedFiles = "x-special/gnome-copied-files";
constexpr const char* kUriList = "text/uri-list";

// Filled by GTK's callback, which may arrive after we stopped waiting; shared so
// neither side frees it under the other.
struct Reply {
  bool done = false;
  bool timed_out = false;
  std::vector<std::string> targets;
  std::optional<std::string> data;
};
using ReplyHandle = std::shared_ptr<Reply>;

ReplyHandle* hold(const ReplyHandle& reply) { return new ReplyHandle(reply); }

void on_targets(GtkClipboard*, GdkAtom* atoms, gint count, gpointer data) {
  std::unique_ptr<ReplyHandle> reply(static_cast<ReplyHandle*>(data));
  for (gint i = 0; atoms != nullptr && i < count; ++i) {
    gchar* name = gdk_atom_name(atoms[i]);
    (*reply)->targets.emplace_back(name);
    g_free(name);
  }
  (*reply)->done = true;
}

void on_contents(GtkClipboard*, GtkSelectionData* selection, gpointer data) {
  std::unique_ptr<ReplyHandle> reply(static_cast<ReplyHandle*>(data));
  const gint length = selection == nullptr ? -1 : gtk_selection_data_get_length(selection);
  if (length >= 0) {
    const auto* bytes = reinterpret_cast<const char*>(gtk_selection_data_get_data(selection));
    (*reply)->data = std::string(bytes == nullptr ? "" : bytes, static_cast<std::size_t>(length));
  }
  (*reply)->done = true;
}

gboolean on_timeout(gpointer data) {
  (*static_cast<ReplyHandle*>(data))->timed_out = true;
  return G_SOURCE_REMOVE;
}

void release(gpointer data) { delete static_cast<ReplyHandle*>(data); }

class GtkClipboardFiles final : public ClipboardFiles {
 public:
  explicit GtkClipboardFiles(std::chrono::milliseconds timeout) : timeout_(timeout) {}

  ClipboardFileList read_file_list() override {
    using Status = ClipboardFileList::Status;
    // A request of the page can arrive while an earlier read waits in the main loop below. GTK
    // runs one retrieval at a time, so it waits for that read's answer and then reads on its own.
    while (pending_ && !pending_->done && !pending_->timed_out) g_main_context_iteration(nullptr, TRUE);
    // An owner that did not answer in time still holds GTK's retrieval.
    if (pending_ && !pending_->done) return {Status::busy, {}};
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);

    auto targets = wait([&](ReplyHandle* reply) { gtk_clipboard_request_targets(clipboard, on_targets, reply); });
    if (!targets) return {Status::busy, {}};
    const auto offers = [&](const char* name) {
      return std::ranges::find(targets->targets, name) != targets->targets.end();
    };
    const bool gnome = offers(kGnomeCopiedFiles);
    if (!gnome && !offers(kUriList)) return {Status::no_file_list, {}};
    const char* target = gnome ? kGnomeCopiedFiles : kUriList;

    const GdkAtom atom = gdk_atom_intern_static_string(target);
    auto contents =
        wait([&](ReplyHandle* reply) { gtk_clipboard_request_contents(clipboard, atom, on_contents, reply); });
    if (!contents) return {Status::busy, {}};
    if (!contents->data) return {Status::no_file_list, {}};
    auto files = gnome ? paths_from_gnome_copied_files(*contents->data) : paths_from_uri_list(*contents->data);
    if (files.empty()) return {Status::no_file_list, {}};
    return {Status::files, std::move(files)};
  }

 private:
  // Starts a request and runs the main loop until its answer or the time-out.
  template <class Start>
  std::optional<Reply> wait(Start start) {
    auto reply = std::make_shared<Reply>();
    pending_ = reply;
    const guint timer =
        g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(timeout_.count()), on_timeout, hold(reply), release);
    start(hold(reply));
    while (!reply->done && !reply->timed_out) g_main_context_iteration(nullptr, TRUE);
    if (!reply->timed_out) g_source_remove(timer);
    if (!reply->done) return std::nullopt;
    return *reply;
  }

  std::chrono::milliseconds timeout_;
  ReplyHandle pending_;
};

}  // namespace

std::unique_ptr<ClipboardFiles> clipboard_files(std::chrono::milliseconds answer_timeout) {
  return std::make_unique<GtkClipboardFiles>(answer_timeout);
}

}  // namespace corvanel::platform
