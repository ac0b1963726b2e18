// The main loop, the window "main" with its web view, the application scheme and the command
// bridge on GTK 3 and WebKitGTK 4.1.
#include "platform/gtk/app_core.h"

#include <libsoup/soup.h>

#include <iostream>

#include "platform/bridge.h"
#include "platform/child_processes.h"
#include "platform/content_policy.h"
#include "platform/gpu_painting.h"
#include "platform/window_state.h"

namespace corvanel::platform {
namespace {

constexpr std::string_view kCloseRequested = "window:close_requested";
constexpr std::string_view kFocusChanged = "window:focus_changed";
constexpr std::string_view kNoAnswerText = "The command ended without an answer.";
constexpr std::string_view kSavePlacement = "window_state:save_window_state";

// One pending reply to the page. Answers exactly once, on the main loop's thread, from
// whichever thread the command finishes on; a command that forgets to answer still ends
// the page's promise.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(JSC_CONTEXT(g_object_ref(js))) {}
  PendingReply(const PendingReply&) = delete;
  ~PendingReply() { answer(std::unexpected(std::string(kNoAnswerText))); }

  void answer(CommandResult result) {
    if (answered_.exchange(true)) return;
    WebKitScriptMessageReply* reply = reply_;
    JSCContext* js = js_;
    AppCore::post_to_main([reply, js, answer = reply_of(result)] {
      if (answer.is_error) {
        webkit_script_message_reply_return_error_message(reply, answer.text.c_str());
      } else {
        JSCValue* value = jsc_value_new_string(js, answer.text.c_str());
        webkit_script_message_reply_return_value(reply, value);
        g_object_unref(value);
      }
      webkit_script_message_reply_unref(reply);
      g_object_unref(js);
    });
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* js_;
  std::atomic<bool> answered_{false};
};

Responder make_responder(WebKitScriptMessageReply* reply, JSCContext* js) {
  auto pending = std::make_shared<PendingReply>(reply, js);
  return [pending](CommandResult result) { pending->answer(std::move(result)); };
}

void finish_with(WebKitURISchemeRequest* request, std::string body, std::string_view type, const std::string& policy,
                 guint status) {
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_status(response, status, status == 200 ? "OK" : "Not Found");
  webkit_uri_scheme_response_set_content_type(response, std::string(type).c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", policy.c_str());
  soup_message_headers_append(headers, "Content-Type", std::string(type).c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// The embedded path of an address of our own origin, percent-decoded; empty when it has none.
std::string embedded_path_of(const char* uri) {
  if (origin_of(uri) != kOwnOrigin) return {};
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  if (parsed == nullptr) return {};
  char* path = g_uri_unescape_string(g_uri_get_path(parsed), nullptr);
  g_uri_unref(parsed);
  if (path == nullptr) return {};
  std::string result(path);
  g_free(path);
  return result;
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  // A dropped file or a followed link must never replace our page and reach the bridge.
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr && origin_of(uri) == kOwnOrigin) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

GdkPixbuf* pixbuf_of(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    return nullptr;
  }
  GBytes* bytes = g_bytes_new(image.pixels.data(), image.pixels.size());
  GdkPixbuf* pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height, image.width * 4);
  g_bytes_unref(bytes);
  return pixbuf;
}

void set_default_icon(const std::vector<RgbaImage>& images) {
  GList* list = nullptr;
  for (const RgbaImage& image : images) {
    if (GdkPixbuf* pixbuf = pixbuf_of(image)) list = g_list_append(list, pixbuf);
  }
  if (list != nullptr) gtk_window_set_default_icon_list(list);
  g_list_free_full(list, g_object_unref);
}

std::string user_directory(const char* base, const std::string& identifier) {
  gchar* path = g_build_filename(base, identifier.c_str(), nullptr);
  std::string result(path);
  g_free(path);
  return result;
}

WebKitWebView* on_automation_web_view(WebKitAutomationSession*, gpointer data) {
  auto* core = static_cast<AppCore*>(data);
  WindowEntry* window = core->find_window(core->context.window.label);
  return window != nullptr ? window->view : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* core = static_cast<AppCore*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, core->context.identity.product_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(core->context.identity.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The driver drives the one view the program has.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_web_view), core);
}

}  // namespace

// ---- AppCore

namespace {

// The system's name of WebKit's page processes, cut to 15 characters as it keeps them.
constexpr std::string_view kPageProcessName = "WebKitWebProces";

// Set once the loop is told to end; from then on, posts are dropped at once instead of queued.
std::atomic<bool> main_loop_ended{false};

void quit_main_loop() {
  main_loop_ended = true;
  gtk_main_quit();
}

}  // namespace

void AppCore::post_to_main(std::function<void()> work) {
  if (main_loop_ended.load()) return;
  if (checked_post_hook) checked_post_hook();
  // A post that passed the check as the loop ends still reaches GLib. GLib runs invoked work at
  // once on the posting thread when it can take the default context, so the main thread holds
  // that context from start() to the process's end: the work is then only queued, and after the
  // loop nobody runs the queue. Work kept unrun leaves a thread waiting for its answer waiting;
  // the end never waits for such a thread.
  auto* heap = new std::function<void()>(std::move(work));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void wait_until(const std::function<bool()>& settled, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!settled() && std::chrono::steady_clock::now() < deadline) {
    // A short timer keeps the iteration from blocking when no event comes.
    bool fired = false;
    guint timer = g_timeout_add(
        10,
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &fired);
    g_main_context_iteration(nullptr, TRUE);
    if (!fired) g_source_remove(timer);
  }
}

WindowEntry* AppCore::find_window(std::string_view label) {
  auto found = windows.find(label);
  return found == windows.end() ? nullptr : found->second.get();
}

void AppCore::emit(std::string_view event, const nlohmann::json& payload) {
  std::string script = event_script(event, payload);
  for (auto& [label, window] : windows) {
    if (window->view == nullptr) continue;
    webkit_web_view_evaluate_javascript(window->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
}

Result<void> AppCore::start() {
  // Held for good (ownership is recursive, so the loop still runs): see post_to_main.
  if (!g_main_context_acquire(g_main_context_default())) {
    return std::unexpected(std::string("the main loop's context is held by another thread"));
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = gdk_get_display_arg_name();
    return std::unexpected(std::string("cannot open display") +
                           (display != nullptr ? std::string(": ") + display : ""));
  }
  main_thread = std::this_thread::get_id();
  set_default_icon(context.default_window_icon);

  // Before the first page's process starts, which takes over the environment; a value the user set wins.
  choose_painting();

  // Persistent website data, so the page's local storage survives a restart.
  const std::string& id = context.identity.identifier;
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", user_directory(g_get_user_data_dir(), id).c_str(), "base-cache-directory",
      user_directory(g_get_user_cache_dir(), id).c_str(), nullptr);
  web_context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);

  webkit_web_context_register_uri_scheme(web_context, std::string(kScheme).c_str(), &AppCore::serve_scheme, this,
                                         nullptr);
  // Secure, so module scripts, randomUUID and the async clipboard work; CORS-enabled for
  // crossorigin module loads. Never "local": that breaks those loads.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, std::string(kScheme).c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, std::string(kScheme).c_str());

  // WebKitWebDriver starts the program with its inspector server variable set; only then may it
  // take control of the web view.
  if (g_getenv("WEBKIT_INSPECTOR_SERVER") != nullptr) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  create_window(context.window);
  return {};
}

void AppCore::create_window(const WindowConfig& config) {
  auto entry = std::make_unique<WindowEntry>();
  WindowEntry* window = entry.get();
  window->label = config.label;
  windows.emplace(config.label, std::move(entry));

  window->content_manager = webkit_user_content_manager_new();
  g_object_set_data(G_OBJECT(window->content_manager), "corvanel-core", this);
  g_signal_connect(window->content_manager,
                   ("script-message-with-reply-received::" + std::string(kMessageHandlerName)).c_str(),
                   G_CALLBACK(&AppCore::on_bridge_signal), window);
  webkit_user_content_manager_register_script_message_handler_with_reply(
      window->content_manager, std::string(kMessageHandlerName).c_str(), nullptr);
  const char* own_pages[] = {"corvanel://localhost/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(bridge_script(invoke_key).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, own_pages, nullptr);
  webkit_user_content_manager_add_script(window->content_manager, script);
  webkit_user_script_unref(script);

  bool automation = webkit_web_context_is_automation_allowed(web_context);
  window->view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                                   window->content_manager, "is-controlled-by-automation", automation, nullptr));
  GdkRGBA background{config.background.red / 255.0, config.background.green / 255.0, config.background.blue / 255.0,
                     config.background.alpha / 255.0};
  webkit_web_view_set_background_color(window->view, &background);
  g_signal_connect(window->view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(window->view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect_swapped(window->view, "close", G_CALLBACK(+[](WindowEntry* entry) {
                             if (entry->window != nullptr) gtk_widget_destroy(GTK_WIDGET(entry->window));
                           }),
                           window);
  g_signal_connect(window->view, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
                     auto* entry = static_cast<WindowEntry*>(data);
                     const PageEnd end = reason == WEBKIT_WEB_PROCESS_CRASHED ? PageEnd::crashed
                                         : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT
                                             ? PageEnd::out_of_memory
                                             : PageEnd::ended_by_program;
                     if (end == PageEnd::ended_by_program) return;
                     // Its listeners ended with it: until a new page listens, nobody answers a close
                     // request but the host.
                     entry->listened_events.clear();
                     const bool reload = entry->page_recovery.should_reload(end, PageRecovery::Clock::now());
                     g_printerr("corvanel: the page of window \"%s\" %s; %s\n", entry->label.c_str(),
                                end == PageEnd::crashed ? "crashed" : "ran out of memory",
                                reload ? "loading it again" : "it ended too often to load it again");
                     if (!reload) return;
                     entry->reloading_after_end = true;
                     webkit_web_view_reload(view);
                   }),
                   window);
  g_signal_connect(window->view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     auto* entry = static_cast<WindowEntry*>(data);
                     // A new document has listeners of its own.
                     if (event == WEBKIT_LOAD_COMMITTED) entry->listened_events.clear();
                     if (event == WEBKIT_LOAD_FINISHED && entry->reloading_after_end) {
                       entry->reloading_after_end = false;
                       g_printerr("corvanel: the page of window \"%s\" is loaded again\n", entry->label.c_str());
                     }
                   }),
                   window);

  window->window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window->window, config.title.c_str());
  gtk_window_set_default_size(window->window, config.width, config.height);
  GdkGeometry hints{};
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(window->window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  GtkCssProvider* css = gtk_css_provider_new();
  std::string rule = "window { background-color: rgba(" + std::to_string(config.background.red) + "," +
                     std::to_string(config.background.green) + "," + std::to_string(config.background.blue) + "," +
                     std::to_string(config.background.alpha / 255.0) + "); }";
  gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window->window)), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  gtk_container_add(GTK_CONTAINER(window->window), GTK_WIDGET(window->view));
  gtk_widget_show(GTK_WIDGET(window->view));
  g_object_set_data(G_OBJECT(window->window), kWindowEntryKey, window);
  g_signal_connect(window->window, "delete-event", G_CALLBACK(&AppCore::on_delete), this);
  g_signal_connect(window->window, "destroy", G_CALLBACK(&AppCore::on_destroy), this);
  g_signal_connect(
      window->window, "notify::is-active", G_CALLBACK(+[](GtkWindow* gtk_window, GParamSpec*, gpointer data) {
        static_cast<AppCore*>(data)->emit(kFocusChanged, static_cast<bool>(gtk_window_is_active(gtk_window)));
      }),
      this);

  WindowHandle handle(shared_from_this(), config.label);
  for (auto& service : services) service->window_created(handle);
  // Realized but not mapped: monitors and sizes can be asked before the page shows it.
  gtk_widget_realize(GTK_WIDGET(window->window));
  if (config.visible) gtk_widget_show(GTK_WIDGET(window->window));

  webkit_web_view_load_uri(window->view, (std::string(kOwnOrigin) + "/" + config.page).c_str());
}

void AppCore::serve_scheme(WebKitURISchemeRequest* request, gpointer data) {
  auto* core = static_cast<AppCore*>(data);
  const std::string& policy = core->context.content_security_policy;
  std::string path = embedded_path_of(webkit_uri_scheme_request_get_uri(request));
  const EmbeddedFile* file =
      path.empty() || core->context.files.find == nullptr ? nullptr : core->context.files.find(path);
  if (file == nullptr) {
    finish_with(request, "Not found", "text/plain", policy, 404);
    return;
  }
  auto body = decompress(*file);
  if (!body) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_DATA, body.error().c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  std::string_view type = media_type_for(path);
  if (type.starts_with("text/html")) {
    std::string nonce = random_hex(16);
    finish_with(request, fill_style_nonce(*body, nonce), type, policy_with_style_nonce(policy, nonce), 200);
  } else {
    finish_with(request, std::move(*body), type, policy, 200);
  }
}

gboolean AppCore::on_bridge_signal(WebKitUserContentManager* manager, JSCValue* message,
                                   WebKitScriptMessageReply* reply, gpointer data) {
  auto* window = static_cast<WindowEntry*>(data);
  auto* core = static_cast<AppCore*>(g_object_get_data(G_OBJECT(manager), "corvanel-core"));
  if (core == nullptr) return FALSE;
  core->on_bridge_message(*window, message, reply);
  return TRUE;
}

void AppCore::on_bridge_message(WindowEntry& window, JSCValue* message, WebKitScriptMessageReply* reply) {
  Responder respond = make_responder(reply, jsc_value_get_context(message));
  std::optional<std::string> text;
  if (jsc_value_is_string(message)) {
    char* raw = jsc_value_to_string(message);
    text = request_text(raw != nullptr ? raw : "");
    g_free(raw);
  }
  const char* uri = window.view != nullptr ? webkit_web_view_get_uri(window.view) : nullptr;
  std::string page_uri = uri != nullptr ? uri : "";
  auto request = admit_bridge_message(invoke_key, text, page_uri);
  // Admitted only from our own origin, so the access rules are asked for that one.
  if (!request) return respond(std::unexpected(request.error()));

  if (is_platform_command(request->command)) {
    Access access = decide_access(context.access, request->command, window.label, kOwnOrigin);
    if (access != Access::allowed) return respond(std::unexpected(refusal_text(access, request->command)));
    return invoke_platform(WindowHandle(shared_from_this(), window.label), window.listened_events, services, handle(),
                           request->command, request->args, std::move(respond));
  }
  CommandRequest command{request->command, std::move(request->args), respond};
  if (!invoke_handler || !invoke_handler(std::move(command), handle())) {
    respond(std::unexpected(unknown_command_text(request->command)));
  }
}

gboolean AppCore::on_delete(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto* core = static_cast<AppCore*>(data);
  auto* window = static_cast<WindowEntry*>(g_object_get_data(G_OBJECT(widget), kWindowEntryKey));
  if (window == nullptr) return FALSE;
  // The page holds the close request while it listens for it: it saves first and then
  // destroys the window itself. Without such a page (it never got that far, or its process
  // ended and it was not loaded again) the window saves its placement as the page would and
  // closes at once.
  if (!window->listened_events.contains(kCloseRequested)) {
    core->save_placement(*window);
    return FALSE;
  }
  std::string script = event_script(kCloseRequested, nlohmann::json::object());
  webkit_web_view_evaluate_javascript(window->view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  return TRUE;
}

void AppCore::save_placement(WindowEntry& window) {
  const CommandArgs args(nlohmann::json{{"flags", static_cast<unsigned>(kStateAll)}});
  invoke_platform(WindowHandle(shared_from_this(), window.label), window.listened_events, services, handle(),
                  kSavePlacement, args, [label = window.label](CommandResult saved) {
                    if (!saved) {
                      g_printerr("corvanel: the placement of window \"%s\" was not saved: %s\n", label.c_str(),
                                 saved.error().c_str());
                    }
                  });
}

void AppCore::on_destroy(GtkWidget* widget, gpointer data) {
  auto* core = static_cast<AppCore*>(data);
  auto* window = static_cast<WindowEntry*>(g_object_get_data(G_OBJECT(widget), kWindowEntryKey));
  if (window != nullptr) {
    // The entry goes now, but the view and its content manager may outlive it.
    if (window->view != nullptr) g_signal_handlers_disconnect_by_data(window->view, window);
    g_signal_handlers_disconnect_by_data(window->content_manager, window);
    window->window = nullptr;
    window->view = nullptr;
    g_clear_object(&window->content_manager);
    core->windows.erase(window->label);
  }
  if (core->windows.empty()) quit_main_loop();
}

// ---- Handles

WindowHandle::WindowHandle(std::shared_ptr<AppCore> core, std::string label)
    : core_(std::move(core)), label_(std::move(label)) {}

std::optional<WindowHandle> AppHandle::window(std::string_view label) const {
  bool exists = core_->call_on_main([&] { return core_->find_window(label) != nullptr; });
  if (!exists) return std::nullopt;
  return WindowHandle(core_, std::string(label));
}

const AppContext& AppHandle::context() const { return core_->context; }

void* AppHandle::state_of(std::type_index type) const {
  auto found = core_->states.find(type);
  return found == core_->states.end() ? nullptr : found->second.get();
}

void AppHandle::emit(std::string_view event, const nlohmann::json& payload) const {
  auto core = core_;
  AppCore::post_to_main([core, event = std::string(event), payload] { core->emit(event, payload); });
}

void AppHandle::run_on_main(std::function<void()> work) const { AppCore::post_to_main(std::move(work)); }

void AppHandle::exit() const {
  AppCore::post_to_main([] { quit_main_loop(); });
}

// ---- Start and run

Result<std::shared_ptr<AppCore>> start_app_core(HostParts parts) {
  auto core = std::make_shared<AppCore>(std::move(parts));
  if (auto started = core->start(); !started) return std::unexpected(started.error());
  return core;
}

bool AppCore::end_page_processes(Deadline deadline) {
  // Every one, whether a window still shows its page or not. WebKit's own terminate call would not
  // do: it lets go of a process that has not yet reported back from its start without ending it,
  // and that process then runs on once the loop has ended.
  return end_children_named(kPageProcessName, deadline);
}

std::vector<BackgroundWorkEnd> AppCore::program_ends() {
  std::vector<BackgroundWorkEnd> ends{[this](Deadline deadline) { return end_page_processes(deadline); }};
  ends.insert(ends.end(), background_work.begin(), background_work.end());
  for (const auto& service : services) {
    ends.push_back([service = service.get()](Deadline deadline) { return service->end_background_work(deadline); });
  }
  return ends;
}

void App::run() {
  gtk_main();
  main_loop_ended = true;
  end_program(core_->program_ends());
}

}  // namespace corvanel::platform
