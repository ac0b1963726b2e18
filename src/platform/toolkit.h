// What the toolkit backend (gtk/) provides to the toolkit-free builder and services. Only
// src/platform/ includes this; nothing here names a toolkit type.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform.h"

namespace corvanel::platform {

// What the builder gathered, handed to the backend as a whole.
struct HostParts {
  AppContext context;
  std::string invoke_key;
  std::unordered_map<std::type_index, std::shared_ptr<void>> states;
  std::vector<std::unique_ptr<Service>> services;
  InvokeHandler invoke_handler;
  std::vector<BackgroundWorkEnd> background_work;
};

// Opens the display, creates the configured window hidden and starts the web view on its
// page. Errors are the toolkit's diagnostics.
Result<std::shared_ptr<AppCore>> start_app_core(HostParts parts);

enum class MessageKind { info, warning, error };
enum class MessageButtons { ok, ok_cancel, yes_no };

struct MessageDialogRequest {
  std::string title;
  std::string message;
  MessageKind kind = MessageKind::info;
  MessageButtons buttons = MessageButtons::ok;
};

// Shows a modal message over the program's window without blocking the event loop. `answer`
// is called once: true for OK or Yes, false for any other end (the dialog destroyed with its
// parent included). Call on the event loop's thread.
void show_message_dialog(const MessageDialogRequest& request, std::function<void(bool)> answer);

// Starts `executable` without arguments, detached from this process.
Result<void> start_executable(const std::filesystem::path& executable);

}  // namespace corvanel::platform
