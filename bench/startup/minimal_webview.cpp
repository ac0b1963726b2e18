// The comparison for the start-up and pasted-image benchmarks: the least WebKitGTK program that
// shows a static page from memory in one window, drivable by WebKitWebDriver like the real
// program, painting where the program paints (on the CPU on machines without a render node), and
// answering a text posted to the script message handler "roundTrip" with its length.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <string>

#include "platform/gpu_painting.h"

namespace {

constexpr const char* kPage = R"(<!doctype html><html lang="en"><head><meta charset="UTF-8"><title>Minimal</title>
<style>html,body{margin:0;height:100%;background:#202021;color:#e7e7e8;font:14px system-ui}</style></head>
<body><main style="max-width:530px;margin:80px auto"><h1>Your Legion, organized.</h1>
<p>Choose a local folder for your roster, equipment, images and five automatic backups.</p>
<button>Choose data folder</button></main></body></html>)";

WebKitWebView* g_view = nullptr;

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer) { return g_view; }

// Takes the text out of the page's engine as a host must before it can read a request.
gboolean on_round_trip(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer) {
  char* text = jsc_value_to_string(message);
  const std::string length = std::to_string(std::strlen(text));
  g_free(text);
  JSCValue* answer = jsc_value_new_string(jsc_value_get_context(message), length.c_str());
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Minimal");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  corvanel::platform::choose_painting();  // where the program paints
  WebKitWebContext* context = webkit_web_context_new();
  bool automation = g_getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), nullptr);
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1540, 950);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  g_signal_connect(content, "script-message-with-reply-received::roundTrip", G_CALLBACK(on_round_trip), nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "roundTrip", nullptr);
  g_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content,
                                        "is-controlled-by-automation", automation, nullptr));
  g_signal_connect_swapped(g_view, "close", G_CALLBACK(gtk_widget_destroy), window);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(g_view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_html(g_view, kPage, "about:blank");
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
