// The window commands' arguments and their answers in the page's shapes.
#include <gtest/gtest.h>

#include "platform/gtk/app_core.h"
#include "platform/window_commands.h"

namespace corvanel::platform {
namespace {

using nlohmann::json;

// The monitor's fields, in order, are name, size, position, scale factor, work-area position and
// work-area size. The JSON nests the work area's position and size in an object of its own.
TEST(MonitorJson, UsesTheAgreedKeys) {
  Monitor monitor{"screen", {2560, 1440}, {-2560, 0}, 1.5, {-2560, 0}, {2560, 1400}};
  EXPECT_EQ(monitor_json(monitor), nlohmann::json::parse(R"({"name":"screen","size":{"width":2560,"height":1440},
      "position":{"x":-2560,"y":0},"scale_factor":1.5,
      "work_area":{"position":{"x":-2560,"y":0},"size":{"width":2560,"height":1400}}})"));
  // No monitor becomes JSON null, not an empty object.
  EXPECT_TRUE(monitor_json(std::nullopt).is_null());
}

// Sizes and positions up to 10^7 pixels either way reach the window; one pixel more is refused.
// The core has no window, so what gets past the arguments is answered that the window is gone.
TEST(WindowCommands, TakePixelsUpToTenMillionEitherWay) {
  // Arguments within range pass validation and then meet the missing window, so this message
  // proves they were accepted.
  const std::string gone = "The window \"main\" no longer exists.";
  // 10'000'000.5 is half a pixel over the limit and is refused just as 10'000'001 is.
  const struct Case {
    const char* command;
    json args;
    std::string answer;
  } cases[] = {
      {"set_position", {{"x", 10'000'000}, {"y", 0}}, gone},
      {"set_position", {{"x", -10'000'000}, {"y", 0}}, gone},
      {"set_position", {{"x", 0}, {"y", 10'000'000}}, gone},
      {"set_position", {{"x", 0}, {"y", -10'000'000}}, gone},
      {"set_position", {{"x", 10'000'001}, {"y", 0}}, "invalid args `x` for command `window:set_position`"},
      {"set_position", {{"x", -10'000'001}, {"y", 0}}, "invalid args `x` for command `window:set_position`"},
      {"set_position", {{"x", 0}, {"y", 10'000'000.5}}, "invalid args `y` for command `window:set_position`"},
      {"set_position", {{"x", 0}, {"y", -10'000'001}}, "invalid args `y` for command `window:set_position`"},
      {"set_size", {{"width", 10'000'000}, {"height", 10'000'000}}, gone},
      {"set_size", {{"width", 10'000'001}, {"height", 1}}, "invalid args `width` for command `window:set_size`"},
      {"set_size", {{"width", 1}, {"height", 10'000'001}}, "invalid args `height` for command `window:set_size`"},
      {"set_min_size", {{"width", 10'000'000}, {"height", 10'000'000}}, gone},
      {"set_min_size",
       {{"width", 10'000'000.5}, {"height", 1}},
       "invalid args `width` for command `window:set_min_size`"},
  };
  // An AppCore built from empty HostParts, with a handle to a window named "main" that was never
  // created.
  const WindowHandle window(std::make_shared<AppCore>(HostParts{}), "main");
  for (const Case& c : cases) {
    std::vector<CommandResult> answers;
    Responder respond = [&](CommandResult result) { answers.push_back(std::move(result)); };
    // The command must be known, and exactly one failed answer must come back for every case.
    ASSERT_TRUE(invoke_window_command(window, c.command, CommandArgs(c.args), respond)) << c.command;
    ASSERT_EQ(answers.size(), 1u) << c.command << " " << c.args;
    ASSERT_FALSE(answers[0]) << c.command << " " << c.args;
    EXPECT_EQ(answers[0].error(), c.answer) << c.command << " " << c.args;
  }
}

}  // namespace
}  // namespace corvanel::platform
