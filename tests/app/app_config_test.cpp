// The compiled configuration: grants, policy text, the embedded table and the window icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/app_config.h"
#include "app/embedded_files.h"
#include "platform/bridge.h"

namespace corvanel {
namespace {

namespace fs = std::filesystem;
using platform::Access;

// The set collapses duplicates, so equal sizes show that each of the 109 grants is distinct.
TEST(Grants, AreTheHundredAndNineDistinctCommands) {
  const auto& grants = granted_commands();
  EXPECT_EQ(grants.size(), 109u);
  EXPECT_EQ(std::set<std::string>(grants.begin(), grants.end()).size(), grants.size());
}

TEST(Grants, CoverEveryPlatformCommandThePageCalls) {
  platform::AccessRules rules = build_app_context({}).access;
  // Each command the page calls must be granted to the main window on the app's own origin.
  for (const char* command : {"window:show",
                              "window:set_focus",
                              "window:is_focused",
                              "window:destroy",
                              "window:inner_size",
                              "window:outer_size",
                              "window:outer_position",
                              "window:scale_factor",
                              "window:set_size",
                              "window:set_min_size",
                              "window:set_position",
                              "window:maximize",
                              "window:unmaximize",
                              "window:is_maximized",
                              "window:is_fullscreen",
                              "window:set_fullscreen",
                              "window:current_monitor",
                              "window:primary_monitor",
                              "dialog:message",
                              "window_state:save_window_state",
                              "process:restart",
                              "updater:check",
                              "event:listen",
                              "event:unlisten"}) {
    EXPECT_EQ(platform::decide_access(rules, command, "main", platform::kOwnOrigin), Access::allowed) << command;
    // A foreign origin and another window label each get their own refusal, so a grant is tied to
    // both the origin and the window.
    EXPECT_EQ(platform::decide_access(rules, command, "main", "https://example.com"), Access::wrong_origin) << command;
    EXPECT_EQ(platform::decide_access(rules, command, "second", platform::kOwnOrigin), Access::wrong_window) << command;
  }
}

TEST(Grants, RefuseWhatThePageMustNotDo) {
  platform::AccessRules rules = build_app_context({}).access;
  for (const char* command :
       {"window:hide", "window:minimize", "window:set_title", "window_state:restore_state", "window_state:filename",
        "dialog:open", "dialog:save", "process:exit", "window:set_decorations", "bootstrap:show"}) {
    // These are refused as not granted at all, which is distinct from a wrong origin or window.
    EXPECT_EQ(platform::decide_access(rules, command, "main", platform::kOwnOrigin), Access::not_granted) << command;
  }
}

TEST(ContentSecurityPolicy, IsTheSixDirectivesInOrder) {
  // Compared as one exact string, so both the directives and their order are fixed.
  EXPECT_EQ(content_security_policy(),
            "default-src 'self'; img-src 'self' data: https: http:; style-src 'self' 'unsafe-inline'; "
            "connect-src 'none'; object-src 'none'; base-uri 'self'");
}

TEST(AppContext, DefinesTheHiddenMainWindow) {
  platform::AppContext context = build_app_context({});
  EXPECT_EQ(context.identity.product_name, "Corvanel");
  EXPECT_EQ(context.identity.version, "1.2.0");
  EXPECT_EQ(context.identity.identifier, "com.ossmere.corvanel");
  const platform::WindowConfig& window = context.window;
  EXPECT_EQ(window.label, "main");
  EXPECT_EQ(window.page, "index.html");
  EXPECT_EQ(window.title, "Corvanel");
  EXPECT_EQ(std::tuple(window.width, window.height, window.min_width, window.min_height),
            std::tuple(1540, 950, 900, 620));
  EXPECT_EQ(std::tuple(window.background.red, window.background.green, window.background.blue, window.background.alpha),
            std::tuple(32, 32, 33, 255));
  // The main window is created hidden.
  EXPECT_FALSE(window.visible);
}

std::string read_file(const fs::path& path) {
  // Binary mode keeps the bytes unchanged, so they compare exactly with the decompressed embedded
  // copy.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(EmbeddedFiles, HoldEveryBuiltFileAndNothingElse) {
  platform::EmbeddedFiles files = embedded_ui_files();
  const fs::path dist = CORVANEL_UI_DIST;
  std::size_t on_disk = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    ++on_disk;
    // Embedded paths are the file's path relative to the built directory, with forward slashes and
    // a leading slash.
    std::string path = "/" + fs::relative(entry.path(), dist).generic_string();
    const platform::EmbeddedFile* file = files.find(path);
    ASSERT_NE(file, nullptr) << path;
    EXPECT_EQ(file->path_view(), path);
    auto bytes = platform::decompress(*file);
    ASSERT_TRUE(bytes) << path;
    EXPECT_TRUE(*bytes == read_file(entry.path())) << path;
  }
  // Every disk file was found and the counts are equal, so nothing is embedded that is absent from
  // disk.
  EXPECT_EQ(files.all.size(), on_disk);
  // Lookups are exact: a relative path, the root, an empty path, traversal, a different case or a
  // trailing slash finds nothing.
  for (std::string_view missing :
       {"/assets/missing.png", "index.html", "/", "", "/../CMakeLists.txt", "/INDEX.HTML", "/index.html/"}) {
    EXPECT_EQ(files.find(missing), nullptr) << missing;
  }
  // The 13-byte view holds "/index.html", a NUL and "x", so a lookup that stopped at the NUL would
  // wrongly match.
  EXPECT_EQ(files.find(std::string_view("/index.html\0x", 13)), nullptr) << "an embedded NUL must not match";
}

TEST(EmbeddedFiles, ServeNamesWithSpacesBracketsAndCommas) {
  const char* path = "/assets/Class Icons/ClassButton_Arch_Mage_(Fire,_Poison).png";
  // Skipped when the class icons were not built into the UI directory.
  if (!fs::exists(fs::path(CORVANEL_UI_DIST) / std::string(path).substr(1))) GTEST_SKIP() << "class icons not built";
  const platform::EmbeddedFile* file = embedded_ui_files().find(path);
  ASSERT_NE(file, nullptr);
  auto bytes = platform::decompress(*file);
  ASSERT_TRUE(bytes);
  // A PNG signature has one byte and then the letters PNG, so bytes 1 to 3 show the file
  // decompressed to a PNG.
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

TEST(DefaultWindowIcon, ComesFromTheAppIconPngs) {
  if (!fs::exists(fs::path(CORVANEL_UI_DIST) / "assets/App Icon/icon_32.png")) GTEST_SKIP() << "app icon not built";
  std::vector<platform::RgbaImage> icons = default_window_icon(embedded_ui_files());
  ASSERT_FALSE(icons.empty());
  bool has_32 = false;
  for (const auto& icon : icons) {
    // Each icon is RGBA, so it holds four bytes per pixel.
    EXPECT_EQ(icon.pixels.size(), static_cast<std::size_t>(icon.width) * icon.height * 4);
    has_32 = has_32 || (icon.width == 32 && icon.height == 32);
  }
  EXPECT_TRUE(has_32);
}

// An empty file set yields no icons rather than failing.
TEST(DefaultWindowIcon, IsNoneWithoutFiles) { EXPECT_TRUE(default_window_icon({}).empty()); }

// The user interface keeps its own copies of these; they must not drift from the host's.
TEST(UserInterfaceSources, AgreeOnTheVersion) {
  // Parsing with no callback and exceptions off gives a discarded value on bad JSON, which fails
  // is_object instead of throwing.
  auto package = nlohmann::json::parse(read_file(fs::path(CORVANEL_UI_SOURCE) / "package.json"), nullptr, false);
  ASSERT_TRUE(package.is_object());
  // A package.json without a version gives the empty string, which fails the comparison.
  EXPECT_EQ(package.value("version", ""), kVersion);
  EXPECT_EQ(build_app_context({}).identity.version, kVersion);
}

TEST(UserInterfaceSources, AgreeOnTheDefaultAndMinimumWindowSizes) {
  const std::string sizing = read_file(fs::path(CORVANEL_UI_SOURCE) / "src/window/windowSizing.ts");
  auto size_of = [&](const std::string& name) {
    std::smatch found;
    // The pattern needs the exported Size constant's exact formatting, so a reformatted source
    // fails the search rather than reading wrong numbers.
    const std::regex pattern("export const " + name + R"(: Size = \{ width: (\d+), height: (\d+) \};)");
    EXPECT_TRUE(std::regex_search(sizing, found, pattern)) << name;
    // On a failed search, (-1, -1) makes the comparison below fail as well.
    return found.empty() ? std::pair(-1, -1) : std::pair(std::stoi(found[1]), std::stoi(found[2]));
  };
  const platform::WindowConfig window = build_app_context({}).window;
  EXPECT_EQ(size_of("DEFAULT_WINDOW"), std::pair(window.width, window.height));
  EXPECT_EQ(size_of("MIN_NORMAL_WINDOW"), std::pair(window.min_width, window.min_height));
}

}  // namespace
}  // namespace corvanel
