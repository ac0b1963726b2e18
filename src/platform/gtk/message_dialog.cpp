// The message dialog on GTK, answered from its response signal so the main loop keeps running.
#include "platform/gtk/app_core.h"

namespace corvanel::platform {
namespace {

GtkMessageType message_type(MessageKind kind) {
  switch (kind) {
    case MessageKind::error: return GTK_MESSAGE_ERROR;
    case MessageKind::info: return GTK_MESSAGE_INFO;
    case MessageKind::warning: return GTK_MESSAGE_WARNING;
  }
  return GTK_MESSAGE_WARNING;
}

GtkButtonsType button_set(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::ok_cancel: return GTK_BUTTONS_OK_CANCEL;
    case MessageButtons::yes_no: return GTK_BUTTONS_YES_NO;
    case MessageButtons::ok: return GTK_BUTTONS_OK;
  }
  return GTK_BUTTONS_OK;
}

// The program's own window (the one carrying a window entry), so the dialog stands over it.
GtkWindow* program_window() {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWindow* found = nullptr;
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    if (g_object_get_data(G_OBJECT(item->data), kWindowEntryKey) != nullptr) found = GTK_WINDOW(item->data);
  }
  g_list_free(toplevels);
  return found;
}

using Answer = std::function<void(bool)>;

}  // namespace

void show_message_dialog(const MessageDialogRequest& request, std::function<void(bool)> answer) {
  GtkWidget* dialog = gtk_message_dialog_new(
      program_window(), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      message_type(request.kind), button_set(request.buttons), "%s", request.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), request.title.c_str());
  auto* pending = new Answer(std::move(answer));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
        auto* answer = static_cast<Answer*>(data);
        (*answer)(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
        *answer = [](bool) {};
        gtk_widget_destroy(GTK_WIDGET(self));
      }),
      pending,
      [](gpointer data, GClosure*) {
        auto* answer = static_cast<Answer*>(data);
        (*answer)(false);  // destroyed with its parent before an answer
        delete answer;
      },
      G_CONNECT_DEFAULT);
  gtk_widget_show(dialog);
}

}  // namespace corvanel::platform
