// The bridge's rules: invoke key, request form, origin and the access decision.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/bridge.h"

namespace corvanel::platform {
namespace {

// 64 lowercase hex characters carry 32 bytes, and eight draws must give eight distinct keys.
TEST(InvokeKey, IsFreshHexOfThirtyTwoBytes) {
  std::set<std::string> keys;
  for (int i = 0; i < 8; ++i) {
    std::string key = draw_invoke_key();
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), 8u);
}

TEST(InvokeKey, MatchesOnlyTheWholeKey) {
  const std::string key = draw_invoke_key();
  EXPECT_TRUE(invoke_key_matches(key, key));
  std::string other = key;
  // Changes only the last character to another hex digit, so other has the full length and differs
  // in just one place.
  other.back() = other.back() == 'a' ? 'b' : 'a';
  // Offered keys tried: empty, one character changed, one character short, one character too long,
  // and all zeros.
  for (const std::string& offered : {std::string(), other, key.substr(0, 63), key + "0", std::string(64, '0')}) {
    EXPECT_FALSE(invoke_key_matches(key, offered)) << offered;
  }
  // Two empty keys are equal text but must still be refused.
  EXPECT_FALSE(invoke_key_matches("", "")) << "an empty key must never match";
}

TEST(Origin, IsSchemeAndHostOnly) {
  struct Case {
    const char* uri;
    const char* origin;
  } cases[] = {
      {"corvanel://localhost/index.html", "corvanel://localhost"},
      {"corvanel://localhost", "corvanel://localhost"},
      {"CORVANEL://LocalHost/a?b#c", "corvanel://localhost"},
      {"corvanel://localhost.evil.example/index.html", "corvanel://localhost.evil.example"},
      {"corvanel://user@evil/index.html", "corvanel://evil"},
      {"https://example.com:8443/x", "https://example.com:8443"},
      {"file:///tmp/dropped.html", ""},
      {"about:blank", ""},
      {"data:text/html,<p>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(origin_of(c.uri), c.origin) << c.uri;
}

TEST(BridgeRequest, ParsesTheThreeKeys) {
  auto request = parse_bridge_request(R"({"key":"k","command":"save_data","args":{"json":"{}","snapshot":true}})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->key, "k");
  EXPECT_EQ(request->command, "save_data");
  ASSERT_TRUE(request->args.find("snapshot"));
  EXPECT_TRUE(request->args.find("snapshot")->boolean);

  auto without_args = parse_bridge_request(R"({"key":"k","command":"bootstrap"})");
  ASSERT_TRUE(without_args);
  // A request with no args still gets an empty object, so commands can look up args without a null
  // check.
  EXPECT_EQ(without_args->args.type(), ArgType::object);
}

TEST(BridgeRequest, RefusesAnythingElse) {
  // Each text breaks one rule: it is not JSON, not an object, lacks key, has a key or command that
  // is not a string, has args that are not an object, or has text after the object.
  for (const char* text :
       {"", "null", "[]", "\"bootstrap\"", R"({"command":"bootstrap","args":{}})", R"({"key":1,"command":"bootstrap"})",
        R"({"key":"k","command":7})", R"({"key":"k","command":"bootstrap","args":[1]})",
        R"({"key":"k","command":"bootstrap","args":"x"})", R"({"key":"k","command":"x"} trailing)"}) {
    auto request = parse_bridge_request(text);
    ASSERT_FALSE(request) << text;
    // Every form of bad request gives the same kInvalidRequestText.
    EXPECT_EQ(request.error(), kInvalidRequestText);
  }
}

TEST(BridgeMessage, IsAdmittedOnlyWithTheKeyFromAPageOfOurOwnOrigin) {
  const std::string key = draw_invoke_key();
  const std::string keyed = R"({"key":")" + key + R"(","command":"bootstrap"})";
  const std::string unkeyed = R"({"key":"guess","command":"bootstrap"})";
  struct Case {
    std::optional<std::string> message;
    std::string page;
    std::string_view refusal;  // empty: admitted
  } cases[] = {
      {keyed, "corvanel://localhost/index.html", ""},
      {keyed, "CORVANEL://localhost/index.html#roster", ""},
      // A page of another origin that got hold of the key.
      {keyed, "https://example.com/index.html", kForeignOriginText},
      {keyed, "corvanel://localhost.evil.example/index.html", kForeignOriginText},
      {keyed, "file:///tmp/dropped.html", kForeignOriginText},
      {keyed, "about:blank", kForeignOriginText},
      {keyed, "", kForeignOriginText},
      // The key is checked first, the form before both.
      {unkeyed, "https://example.com/", kInvalidKeyText},
      {unkeyed, "corvanel://localhost/index.html", kInvalidKeyText},
      {std::nullopt, "corvanel://localhost/index.html", kInvalidRequestText},
      {"bootstrap", "https://example.com/", kInvalidRequestText},
  };
  // The checks run as form, then key, then origin: an unkeyed message from a foreign page is
  // refused for its key, not its origin, and a message that is no text at all never reaches the
  // key check.
  for (const auto& c : cases) {
    auto admitted = admit_bridge_message(key, c.message, c.page);
    const std::string label = c.message.value_or("(not a text)") + " from " + c.page;
    // An empty refusal marks a case that must be admitted.
    if (c.refusal.empty()) {
      ASSERT_TRUE(admitted) << label << ": " << admitted.error();
      EXPECT_EQ(admitted->command, "bootstrap");
    } else {
      ASSERT_FALSE(admitted) << label;
      EXPECT_EQ(admitted.error(), c.refusal) << label;
    }
  }
}

TEST(Access, GrantedCommandOnlyFromTheMainWindowAndOwnOrigin) {
  // The rules name the one window allowed and the commands granted to it.
  AccessRules rules{"main", {"window:show", "dialog:message", "window_state:save_window_state"}};
  struct Case {
    const char* command;
    const char* window;
    const char* origin;
    Access expected;
  } cases[] = {
      {"window:show", "main", "corvanel://localhost", Access::allowed},
      {"dialog:message", "main", "corvanel://localhost", Access::allowed},
      {"window:hide", "main", "corvanel://localhost", Access::not_granted},
      {"window_state:restore_state", "main", "corvanel://localhost", Access::not_granted},
      {"window:SHOW", "main", "corvanel://localhost", Access::not_granted},
      {"window:show", "other", "corvanel://localhost", Access::wrong_window},
      {"window:show", "main", "https://example.com", Access::wrong_origin},
      {"window:show", "main", "corvanel://localhost.evil", Access::wrong_origin},
      {"window:show", "main", "", Access::wrong_origin},
  };
  for (const auto& c : cases) {
    // Command names are matched exactly and case-sensitively, so "window:SHOW" is not granted even
    // though "window:show" is; a granted command is still refused from another window or another
    // origin, including an empty one.
    EXPECT_EQ(decide_access(rules, c.command, c.window, c.origin), c.expected)
        << c.command << " " << c.window << " " << c.origin;
  }
}

TEST(Access, RefusalTextsNameTheCommand) {
  // Only the not_granted text is fixed word for word; the others only need to contain the
  // command's name.
  EXPECT_EQ(refusal_text(Access::not_granted, "window:hide"), "Command window:hide not allowed.");
  EXPECT_NE(refusal_text(Access::wrong_origin, "window:show").find("window:show"), std::string::npos);
  EXPECT_NE(not_supported_text("menu:new").find("not supported"), std::string::npos);
}

TEST(Access, RefusalTextsShowTheWholeNameWithControlCharactersEscaped) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"save_data\0"s, "save_data\\u0000"}, {"a\0b\x1F\x7F"s, "a\\u0000b\\u001f\\u007f"},
      {"x\xC2\x85y"s, "x\\u0085y"},         {"caf\xC3\xA9:\t"s, "caf\xC3\xA9:\\u0009"},
      {"window:show", "window:show"},
  };
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(refusal_text(Access::not_granted, name), "Command " + shown + " not allowed.");
    EXPECT_EQ(unknown_command_text(name), "Command " + shown + " not found.");
    EXPECT_EQ(not_supported_text(name), "Command " + shown + " is not supported by this host.");
  }
}

TEST(PlatformCommand, HasAnAreaBeforeAColon) {
  // A name with an area before a colon is a platform command; a plain name like save_data is not.
  EXPECT_TRUE(is_platform_command("window:show"));
  EXPECT_FALSE(is_platform_command("save_data"));
}

TEST(BridgeScript, CarriesTheKeyAndTheHandlerName) {
  std::string script = bridge_script("0123abcd");
  // The key is embedded as a quoted script string, and no @KEY@ placeholder may be left
  // unreplaced.
  EXPECT_NE(script.find("const key = \"0123abcd\";"), std::string::npos);
  EXPECT_NE(script.find(std::string("handlers[\"") + std::string(kMessageHandlerName) + "\"]"), std::string::npos);
  EXPECT_EQ(script.find("@KEY@"), std::string::npos);
}

TEST(Reply, IsUtf8WhateverTheCommandGave) {
  struct Case {
    CommandResult result;
    Reply expected;
  };
  // A success becomes its JSON text; an error keeps its text as is, quotes, backslashes, U+2028
  // and emoji included. In both, invalid UTF-8 becomes U+FFFD (EF BF BD). For example, the lone
  // lead byte C2 in "cut \xC2" is replaced, and in "\xEF\xBB{ \xFF" the cut-off sequence EF BB and
  // the byte FF each become one U+FFFD.
  const std::vector<Case> cases = {
      {nlohmann::json(nullptr), {false, "null"}},
      {nlohmann::json{{"folder", "/d\xC3\xA9"}, {"json", nullptr}},
       {false, "{\"folder\":\"/d\xC3\xA9\",\"json\":null}"}},
      {nlohmann::json("cut \xC2"), {false, "\"cut \xEF\xBF\xBD\""}},
      {std::unexpected(std::string("Choose a data folder first")), {true, "Choose a data folder first"}},
      {std::unexpected(std::string("last read: '\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80\\\"\t'")),
       {true, "last read: '\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80\\\"\t'"}},
      // A text cut inside a character, or with bytes of no character at all.
      {std::unexpected(std::string("last read: '{}\xC2'")), {true, "last read: '{}\xEF\xBF\xBD'"}},
      {std::unexpected(std::string("\xEF\xBB{ \xFF")), {true, "\xEF\xBF\xBD{ \xEF\xBF\xBD"}},
  };
  for (const auto& [result, expected] : cases) {
    const Reply reply = reply_of(result);
    EXPECT_EQ(reply.is_error, expected.is_error) << expected.text;
    EXPECT_EQ(reply.text, expected.text);
  }
}

TEST(EventScript, EncodesNameAndPayloadAsJson) {
  EXPECT_EQ(event_script("window:focus_changed", true),
            R"(window.__corvanelHostEmit && window.__corvanelHostEmit("window:focus_changed", true);)");
  // The event name is written as a JSON string, so its quote is escaped and the injected text
  // stays inside the literal.
  EXPECT_NE(event_script("x\");alert(1);//", nullptr).find(R"("x\");alert(1);//")"), std::string::npos);
}

}  // namespace
}  // namespace corvanel::platform
