// The platform areas' commands: argument errors in their own words, before any window or
// service is touched, and the page's event listening.
#include <gtest/gtest.h>

#include "platform/platform_commands.h"
#include "platform/updater/updater_service.h"
#include "platform/window_state.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

// The fixture holds four services and the set of events the page listens to. invoke drives
// invoke_platform with null window and app handles, so only argument checking and event listening
// can run to completion.
class PlatformCommands : public ::testing::Test {
 protected:
  // The services are pushed in a fixed order, and window_state_service is given an empty argument.
  PlatformCommands() {
    services_.push_back(message_dialog_service());
    services_.push_back(window_state_service({}));
    services_.push_back(process_relaunch_service());
    services_.push_back(updater::make_updater_service());
  }

  // No toolkit behind the handles: a command that got past its arguments would crash here.
  CommandResult invoke(std::string_view command, const json& args) {
    // The answer starts as an error, so a command that never answers fails the comparison instead
    // of passing as a success.
    CommandResult answer = std::unexpected(std::string("(no answer)"));
    // Answers are counted because each command must answer exactly once, never zero times and
    // never twice.
    int answers = 0;
    // The same listened_ set is passed on every call, so listen and unlisten change the state that
    // a later check inspects.
    invoke_platform(WindowHandle(nullptr, "main"), listened_, services_, AppHandle(nullptr), command, CommandArgs(args),
                    [&](CommandResult result) {
                      ++answers;
                      answer = std::move(result);
                    });
    EXPECT_EQ(answers, 1) << command;
    return answer;
  }

  ListenedEvents listened_;
  std::vector<std::unique_ptr<Service>> services_;
};

TEST_F(PlatformCommands, RefuseBadArgumentsInTheirOwnWords) {
  // 1e8 is a valid JSON number, yet as a width it is refused like the wrong type.
  const json huge = 1e8;
  // Each case gives a command, its arguments and the exact error text. A missing, mistyped,
  // negative, fractional or too-large argument is named in the message. Non-integral numbers are
  // refused as well, including 1.0 for flags, 1.5 for a timeout and -0.6 for a height. Commands
  // this host does not offer answer "not supported" whatever their arguments.
  const std::vector<std::tuple<std::string, json, std::string>> cases = {
      {"window:set_size", json::object(), "invalid args `width` for command `window:set_size`"},
      {"window:set_size", {{"width", 1}}, "invalid args `height` for command `window:set_size`"},
      {"window:set_size", {{"width", huge}, {"height", 1}}, "invalid args `width` for command `window:set_size`"},
      {"window:set_size", {{"width", "1"}, {"height", 1}}, "invalid args `width` for command `window:set_size`"},
      {"window:set_size", {{"width", -1}, {"height", 5}}, "invalid args `width` for command `window:set_size`"},
      // Both are read before either is checked for a negative value.
      {"window:set_size", {{"width", -1}, {"height", "x"}}, "invalid args `height` for command `window:set_size`"},
      {"window:set_min_size",
       {{"width", 1}, {"height", -0.6}},
       "invalid args `height` for command `window:set_min_size`"},
      {"window:set_position", {{"x", 1}}, "invalid args `y` for command `window:set_position`"},
      {"window:set_position", {{"x", nullptr}, {"y", 1}}, "invalid args `x` for command `window:set_position`"},
      {"window:set_fullscreen", {{"fullscreen", 1}}, "invalid args `fullscreen` for command `window:set_fullscreen`"},
      {"window:open_devtools", json::object(), "Command window:open_devtools is not supported by this host."},
      {"event:listen", json::object(), "invalid args `event` for command `event:listen`"},
      {"event:unlisten", {{"event", 1}}, "invalid args `event` for command `event:unlisten`"},
      {"event:emit", {{"event", "x"}}, "Command event:emit is not supported by this host."},
      {"dialog:message", {{"title", "t"}}, "invalid args `message` for command `dialog:message`"},
      {"dialog:message", {{"message", 1}}, "invalid args `message` for command `dialog:message`"},
      {"dialog:ask", {{"message", "m"}}, "Command dialog:ask is not supported by this host."},
      {"window_state:save_window_state", json::object(),
       "invalid args `flags` for command `window_state:save_window_state`"},
      {"window_state:save_window_state",
       {{"flags", -1}},
       "invalid args `flags` for command `window_state:save_window_state`"},
      {"window_state:save_window_state",
       {{"flags", 1.0}},
       "invalid args `flags` for command `window_state:save_window_state`"},
      {"window_state:save_window_state",
       {{"flags", kStateAll + 1}},
       "invalid args `flags` for command `window_state:save_window_state`"},
      // Beyond 32 bits: not read as its low bits.
      {"window_state:save_window_state",
       {{"flags", (1ull << 32) + 1}},
       "invalid args `flags` for command `window_state:save_window_state`"},
      {"updater:check", {{"timeout", -5}}, "invalid args `timeout` for command `updater:check`"},
      {"updater:check", {{"timeout", "100"}}, "invalid args `timeout` for command `updater:check`"},
      {"updater:check", {{"timeout", 1.5}}, "invalid args `timeout` for command `updater:check`"},
      {"updater:install", json::object(), "Command updater:install is not supported by this host."},
      {"process:exit", json::object(), "Command process:exit is not supported by this host."},
  };
  for (const auto& [command, args, expected] : cases) {
    // The whole result is compared, so both that it is an error and its exact text are checked.
    EXPECT_EQ(invoke(command, args), CommandResult(std::unexpected(expected))) << command << " " << args.dump();
  }
}

TEST_F(PlatformCommands, ThePageListensAndStopsListening) {
  // A successful listen or unlisten answers with JSON null.
  EXPECT_EQ(invoke("event:listen", {{"event", "window:close_requested"}}), CommandResult(json(nullptr)));
  EXPECT_EQ(invoke("event:listen", {{"event", "updater:download"}}), CommandResult(json(nullptr)));
  EXPECT_EQ(invoke("event:unlisten", {{"event", "window:close_requested"}}), CommandResult(json(nullptr)));
  // Unlistening an event that was never listened to still succeeds.
  EXPECT_EQ(invoke("event:unlisten", {{"event", "never"}}), CommandResult(json(nullptr)));
  // Only updater:download remains: the unlisten removed close_requested, and the unknown name
  // changed nothing.
  EXPECT_EQ(listened_, ListenedEvents{"updater:download"});
}

}  // namespace
}  // namespace corvanel::platform
