// Dispatch by command name, with the bridge's own argument decoding in front of every command.
#include "invoke_handler.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "image_commands.h"
#include "storage_commands.h"

namespace corvanel {

namespace {

using nlohmann::json;

// Decodes one request's arguments; every failure names the command and the key.
class Args {
 public:
  Args(std::string_view command, const json& args) : command_(command), args_(args) {}

  std::expected<std::string, std::string> string(std::string_view key) const {
    auto value = find(key);
    if (!value) return std::unexpected(value.error());
    if (!(*value)->is_string()) return std::unexpected(mistyped(key, "a string", **value));
    return (*value)->get<std::string>();
  }

  std::expected<bool, std::string> boolean(std::string_view key) const {
    auto value = find(key);
    if (!value) return std::unexpected(value.error());
    if (!(*value)->is_boolean()) return std::unexpected(mistyped(key, "a boolean", **value));
    return (*value)->get<bool>();
  }

  // An absent key or null is no value.
  std::expected<std::optional<std::string>, std::string> optional_string(std::string_view key) const {
    if (!args_.is_object()) return std::unexpected(not_an_object());
    const auto it = args_.find(key);
    if (it == args_.end() || it->is_null()) return std::optional<std::string>();
    if (!it->is_string()) return std::unexpected(mistyped(key, "a string or null", *it));
    return std::optional<std::string>(it->get<std::string>());
  }

 private:
  std::expected<const json*, std::string> find(std::string_view key) const {
    if (!args_.is_object()) return std::unexpected(not_an_object());
    const auto it = args_.find(key);
    if (it == args_.end()) return std::unexpected(prefix(key) + "missing required key `" + std::string(key) + "`");
    return &*it;
  }

  std::string prefix(std::string_view key) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command_) + "`: ";
  }

  std::string mistyped(std::string_view key, std::string_view expected, const json& found) const {
    return prefix(key) + "invalid type: " + found.type_name() + ", expected " + std::string(expected);
  }

  std::string not_an_object() const {
    return "invalid args for command `" + std::string(command_) + "`: expected an object, found " + args_.type_name();
  }

  std::string_view command_;
  const json& args_;
};

using Command = CommandResult (*)(const Args& args, CommandContext& context);

const std::map<std::string, Command, std::less<>>& synchronous_commands() {
  static const std::map<std::string, Command, std::less<>> commands{
      {"bootstrap", [](const Args&, CommandContext& c) { return bootstrap(c.store, c.config_dir); }},
      {"choose_folder",
       [](const Args&, CommandContext& c) { return choose_folder(c.store, c.folder_picker, c.config_dir); }},
      {"save_data",
       [](const Args& a, CommandContext& c) -> CommandResult {
         auto json_text = a.string("json");
         if (!json_text) return std::unexpected(json_text.error());
         auto snapshot = a.boolean("snapshot");
         if (!snapshot) return std::unexpected(snapshot.error());
         return save_data(c.store, *json_text, *snapshot);
       }},
      {"list_backups", [](const Args&, CommandContext& c) { return list_backups(c.store); }},
      {"read_backup",
       [](const Args& a, CommandContext& c) -> CommandResult {
         auto name = a.string("name");
         if (!name) return std::unexpected(name.error());
         return read_backup(c.store, *name);
       }},
      {"copy_image", [](const Args&, CommandContext& c) { return copy_image(c.store, c.image_picker); }},
      {"read_image",
       [](const Args& a, CommandContext& c) -> CommandResult {
         auto name = a.string("name");
         if (!name) return std::unexpected(name.error());
         return read_image(c.store, *name);
       }},
      {"save_image_bytes",
       [](const Args& a, CommandContext& c) -> CommandResult {
         auto data = a.string("data");
         if (!data) return std::unexpected(data.error());
         return save_image_bytes(c.store, *data);
       }},
      {"paste_clipboard_file",
       [](const Args&, CommandContext& c) { return paste_clipboard_file(c.store, c.clipboard); }},
  };
  return commands;
}

// No exception crosses a command boundary: one that escapes (and so poisoned any lock it
// unwound through) becomes the command's error text.
template <class Run>
CommandResult guarded(Run&& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    return std::unexpected(std::string(error.what()));
  } catch (...) {
    return std::unexpected(std::string("unknown failure"));
  }
}

// A worker command keeps its responder and answers when its work ends (the portrait lookup
// when its transfers end), so the worker that decoded the arguments is free again at once.
using WorkerCommand = void (*)(const Args& args, CommandContext& context, Responder respond);

// Commands handed to context.tasks, so a slow lookup never holds the event loop. Their
// arguments are decoded on the worker thread, in front of the command as for the others.
const std::map<std::string, WorkerCommand, std::less<>>& worker_commands() {
  static const std::map<std::string, WorkerCommand, std::less<>> commands{
      {"fetch_ranking_portrait",
       [](const Args& a, CommandContext& c, Responder respond) {
         auto name = a.string("name");
         if (!name) return respond(std::unexpected(name.error()));
         auto current = a.optional_string("current");
         if (!current) return respond(std::unexpected(current.error()));
         c.portraits.fetch(*name, *current, std::move(respond));
       }},
  };
  return commands;
}

void run_command(Command command, CommandRequest& request, CommandContext& context) {
  const Args args(request.command, request.args);
  request.respond(guarded([&] { return command(args, context); }));
}

}  // namespace

bool invoke_handler(CommandRequest request, CommandContext& context) {
  const auto& synchronous = synchronous_commands();
  if (const auto found = synchronous.find(request.command); found != synchronous.end()) {
    run_command(found->second, request, context);
    return true;
  }
  const auto& workers = worker_commands();
  if (const auto found = workers.find(request.command); found != workers.end()) {
    context.tasks.spawn([command = found->second, request = std::move(request), &context]() mutable {
      const Args args(request.command, request.args);
      // The answer goes out once: from the command, or from here when the command throws before
      // it has answered.
      auto answered = std::make_shared<std::atomic<bool>>(false);
      Responder once = [answered, respond = std::move(request.respond)](CommandResult result) {
        if (!answered->exchange(true)) respond(std::move(result));
      };
      CommandResult thrown = guarded([&]() -> CommandResult {
        command(args, context, once);
        return nlohmann::json(nullptr);
      });
      if (!thrown) once(std::move(thrown));
    });
    return true;
  }
  return false;
}

}  // namespace corvanel
