// The window commands' answers in the page's shapes.
#include <gtest/gtest.h>

#include "platform/window_commands.h"

namespace corvanel::platform {
namespace {

TEST(MonitorJson, UsesTheAgreedKeys) {
  Monitor monitor{"screen", {2560, 1440}, {-2560, 0}, 1.5, {-2560, 0}, {2560, 1400}};
  EXPECT_EQ(monitor_json(monitor), nlohmann::json::parse(R"({"name":"screen","size":{"width":2560,"height":1440},
      "position":{"x":-2560,"y":0},"scale_factor":1.5,
      "work_area":{"position":{"x":-2560,"y":0},"size":{"width":2560,"height":1400}}})"));
  EXPECT_TRUE(monitor_json(std::nullopt).is_null());
}

}  // namespace
}  // namespace corvanel::platform
