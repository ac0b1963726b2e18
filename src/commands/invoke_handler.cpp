// Dispatch by command name, with the bridge's own argument decoding in front of every command.
#include "invoke_handler.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string_view>

#include "bridge/command_table.h"
#include "image_commands.h"
#include "storage_commands.h"

namespace corvanel {

namespace {

using Commands = CommandTable<CommandContext&>;

const Commands& synchronous_commands() {
  static const Commands commands = [] {
    Commands table(ArgWording::detailed);
    table.add("bootstrap", [](CommandContext& c) { return bootstrap(c.store, c.config_dir); })
        .add("choose_folder", [](CommandContext& c) { return choose_folder(c.store, c.folder_picker, c.config_dir); })
        .add("save_data", arguments(arg::string("json"), arg::boolean("snapshot")),
             [](CommandContext& c, std::string_view json, bool snapshot) { return save_data(c.store, json, snapshot); })
        .add("list_backups", [](CommandContext& c) { return list_backups(c.store); })
        .add("read_backup", arguments(arg::string("name")),
             [](CommandContext& c, std::string_view name) { return read_backup(c.store, std::string(name)); })
        .add("copy_image", [](CommandContext& c) { return copy_image(c.store, c.image_picker); })
        .add("read_image", arguments(arg::string("name")),
             [](CommandContext& c, std::string_view name) { return read_image(c.store, std::string(name)); })
        .add("save_image_bytes", arguments(arg::string("data")),
             [](CommandContext& c, std::string_view data) { return save_image_bytes(c.store, data); })
        .add("paste_clipboard_file", [](CommandContext& c) { return paste_clipboard_file(c.store, c.clipboard); });
    return table;
  }();
  return commands;
}

// No exception crosses a command boundary: one that escapes (and so poisoned any lock it
// unwound through) becomes the command's error text.
template <class Run>
CommandResult guarded(Run&& run) {
  try {
    run();
    return nlohmann::json(nullptr);
  } catch (const std::exception& error) {
    return std::unexpected(std::string(error.what()));
  } catch (...) {
    return std::unexpected(std::string("unknown failure"));
  }
}

// Commands handed to context.tasks, so a slow lookup never holds the event loop. Their
// arguments are decoded on the worker thread, in front of the command as for the others. A
// worker command keeps its responder and answers when its work ends (the portrait lookup when
// its transfers end), so the worker that decoded the arguments is free again at once.
const Commands& worker_commands() {
  static const Commands commands = [] {
    Commands table(ArgWording::detailed);
    table.add_answering(
        "fetch_ranking_portrait", arguments(arg::string("name"), arg::optional_string("current")),
        [](Responder respond, CommandContext& c, std::string_view name, std::optional<std::string_view> current) {
          c.portraits.fetch(std::string(name), current ? std::optional<std::string>(*current) : std::nullopt,
                            std::move(respond));
        });
    return table;
  }();
  return commands;
}

// Runs the command, answering exactly once: from the command, or from here when it throws
// before it has answered.
void run_once(const Commands& commands, CommandRequest& request, CommandContext& context) {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  Responder once = [answered, respond = std::move(request.respond)](CommandResult result) {
    if (!answered->exchange(true)) respond(std::move(result));
  };
  Responder kept = once;
  CommandResult thrown = guarded([&] { commands.run(request.command, request.args, once, context); });
  if (!thrown) kept(std::move(thrown));
}

}  // namespace

bool invoke_handler(CommandRequest request, CommandContext& context) {
  if (const Commands& synchronous = synchronous_commands(); synchronous.contains(request.command)) {
    run_once(synchronous, request, context);
    return true;
  }
  if (const Commands& workers = worker_commands(); workers.contains(request.command)) {
    context.tasks.spawn(
        [&workers, request = std::move(request), &context]() mutable { run_once(workers, request, context); });
    return true;
  }
  return false;
}

}  // namespace corvanel
