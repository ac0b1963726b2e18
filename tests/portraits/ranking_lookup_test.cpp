// The lookup's pure rules: names, entry choice, error texts, and the avatar host rule shared with the page.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "avatar_host.h"
#include "ranking_lookup.h"

namespace corvanel {
namespace {

using nlohmann::json;

// The cases show the rule: Unicode White_Space is trimmed from both ends, including the
// ideographic space, the no-break space, the paragraph separator and NEL. What remains must be 1
// to 13 ASCII letters or digits, so 13 letters pass and 14 fail. Empty, all-space, underscore,
// inner space and accented input give nullopt.
TEST(RankingName, TrimsUnicodeWhiteSpaceAndAcceptsOnlyAsciiLettersAndDigits) {
  const struct {
    std::string input;
    std::optional<std::string> expected;
  } cases[] = {
      {"  Abc12\t", "Abc12"},
      {"\u3000\u00a0Abc12\u2029\u0085", "Abc12"},
      {"Abcdefghijklm", "Abcdefghijklm"},
      {"Abcdefghijklmn", std::nullopt},
      {"", std::nullopt},
      {" \t\u2003 ", std::nullopt},
      {"Abc_12", std::nullopt},
      {"Abc 12", std::nullopt},
      {"Ab\u00e9", std::nullopt},
      {"\u200bAbc", std::nullopt},  // zero-width space is no White_Space character
  };
  // Streaming the input names the failing case, since the loop otherwise reports only the shared
  // line.
  for (const auto& c : cases) EXPECT_EQ(ranking_name(c.input), c.expected) << c.input;
}

// The reboot index argument 1 shows up as reboot_index=1 between the fixed parameters, and the
// name comes last.
TEST(RankingSearchUrl, AppendsTheQueryInItsOrder) {
  EXPECT_EQ(ranking_search_url("https://h/x", 1, "Abc"),
            "https://h/x?type=overall&id=weekly&reboot_index=1&page_index=1&character_name=Abc");
}

TEST(AvatarAddress, AcceptsOnlyHttpsAndTheAvatarHost) {
  const struct {
    const char* address;
    bool accepted;
  } cases[] = {
      {"https://msavatar1.nexon.net/Character/A.png", true},
      {"https://msavatar.nexon.net", true},
      {"https://msavatar1.nexon.net?x#y", true},
      {"http://msavatar1.nexon.net/A.png", false},
      {"HTTPS://msavatar1.nexon.net/A.png", false},
      {"https://user@msavatar1.nexon.net/A.png", false},
      {"https://msavatar1.nexon.net:443/A.png", false},
      {"https://msavatar1:443.nexon.net/A.png", false},  // a ":" alone, the ending intact
      {"https://MSAVATAR1.nexon.net/A.png", false},
      {"https://msavatar1.nexon.net.evil.test/A.png", false},
      {"https://evil.test/msavatar1.nexon.net", false},
      {"https:///A.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_avatar_address(c.address), c.accepted) << c.address;
}

// The page's script has to declare the same two host constants. The test reads that file and
// extracts each quoted value, so a change to one copy alone fails here.
TEST(AvatarAddress, TheHostRuleEqualsThePagesCopy) {
  std::ifstream in(CORVANEL_UI_PORTRAIT_HOST_FILE);
  ASSERT_TRUE(in) << CORVANEL_UI_PORTRAIT_HOST_FILE;
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  auto constant = [&](const std::string& name) {
    std::smatch match;
    // This matches only a double-quoted literal after "export const NAME =", with any spacing
    // around "=". A declaration written another way yields "<missing>", which never equals a
    // constant.
    const std::regex pattern("export const " + name + R"(\s*=\s*"([^"]*)\")");
    return std::regex_search(source, match, pattern) ? match[1].str() : std::string("<missing>");
  };
  EXPECT_EQ(constant("AVATAR_HOST_PREFIX"), kAvatarHostPrefix);
  EXPECT_EQ(constant("AVATAR_HOST_SUFFIX"), kAvatarHostSuffix);
  // Fixed sizes catch both copies changing together, which the equality checks above would still
  // accept.
  EXPECT_EQ(kAvatarHostPrefix.size(), 8u);
  EXPECT_EQ(kAvatarHostSuffix.size(), 10u);
}

// These pin the values the shipped build uses, so any change to them has to be made on purpose.
TEST(CompiledRankingSettings, TimeOutAfterTenSecondsToConnectAndTwentyFiveInAll) {
  const RankingSettings settings = compiled_ranking_settings();
  EXPECT_EQ(settings.connect_timeout, std::chrono::seconds(10));
  EXPECT_EQ(settings.overall_timeout, std::chrono::seconds(25));
}

// Builds one ranks entry carrying only the two keys the lookup reads.
json entry(const std::string& name, const std::string& address) {
  return {{"characterName", name}, {"characterImgURL", address}};
}

// Names are compared without ASCII case, and only a whole-name match counts: "Abc123" and "Abc1"
// never match "Abc12". The first entry with a matching name and an address passing
// is_avatar_address wins. Non-object entries, entries without an image address and bad addresses
// are skipped. A page that is not an object, or whose ranks is missing or not an array, gives
// nullopt.
TEST(FindPortraitAddress, TakesTheFirstEntryPassingEveryTest) {
  const std::string good = "https://msavatar1.nexon.net/good.png";
  const std::string later = "https://msavatar2.nexon.net/later.png";
  const struct {
    const char* what;
    json page;
    std::optional<std::string> expected;
  } cases[] = {
      {"name differing in ASCII case", {{"ranks", {entry("aBC12", good)}}}, good},
      {"first of two", {{"ranks", {entry("Abc12", good), entry("Abc12", later)}}}, good},
      {"bad addresses passed over",
       {{"ranks",
         {entry("Abc12", "http://msavatar1.nexon.net/a.png"), entry("Abc12", "https://u@msavatar1.nexon.net/a.png"),
          entry("Abc12", "https://msavatar1.nexon.net:8443/a.png"), entry("Abc12", "https://other.test/a.png"),
          entry("Abc12", later)}}},
       later},
      {"other names and non-objects",
       {{"ranks",
         {42, "x", nullptr, entry("Abc123", good), entry("Abc1", good), json{{"characterName", "Abc12"}},
          entry("Abc12", later)}}},
       later},
      {"name not a string", {{"ranks", {json{{"characterName", 1}, {"characterImgURL", good}}}}}, std::nullopt},
      {"no ranks", json::object(), std::nullopt},
      {"ranks null", {{"ranks", nullptr}}, std::nullopt},
      {"ranks an object", {{"ranks", {{"a", entry("Abc12", good)}}}}, std::nullopt},
      {"ranks empty", {{"ranks", json::array()}}, std::nullopt},
      {"page an array", json::array({entry("Abc12", good)}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(find_portrait_address(c.page, "Abc12"), c.expected) << c.what;
}

TEST(FindPortraitAddress, ComparesNamesByBytes) {
  // Only ASCII letters fold; a name that is longer in bytes never matches.
  EXPECT_FALSE(find_portrait_address({{"ranks", {entry("Abc\u00c9", "https://msavatar1.nexon.net/a")}}}, "Abce"));
}

TEST(ErrorTexts, MapStatusTimeOutAndOtherFailures) {
  using Cause = RankingRequestError::Cause;
  // With a non-zero status, only the status appears in the text.
  const RankingRequestError status{.status = 503, .description = {}, .causes = {}};
  // A cause flagged true switches to the timed-out wording. os_timeout below shows that one
  // flagged cause among unflagged ones is enough.
  const RankingRequestError timed_out{
      .status = 0,
      .description = "request failed",
      .causes = {{"Timeout was reached", true}, {"Operation timed out after 1 ms", true}}};
  const RankingRequestError refused{.status = 0,
                                    .description = "request failed",
                                    .causes = {Cause{"Couldn't connect to server", false}, Cause{"", false},
                                               Cause{"failed", false}, Cause{"Connection refused", false}}};
  const RankingRequestError os_timeout{.status = 0,
                                       .description = "request failed",
                                       .causes = {{"Couldn't connect", false}, {"Connection timed out", true}}};
  // Without a flagged cause, the texts are joined with ": " under the unreachable wording.
  // Otherwise they are joined inside parentheses after "request timed out".
  EXPECT_EQ(ranking_error_message(status), "Rankings unavailable (HTTP 503)");
  EXPECT_EQ(
      ranking_error_message(timed_out),
      "Rankings unavailable: request timed out (request failed: Timeout was reached: Operation timed out after 1 ms)");
  // An empty cause and one repeating a part of an earlier text add nothing.
  EXPECT_EQ(ranking_error_message(refused),
            "Nexon is unreachable: request failed: Couldn't connect to server: Connection refused");
  EXPECT_EQ(ranking_error_message(os_timeout),
            "Rankings unavailable: request timed out (request failed: Couldn't connect: Connection timed out)");
}

}  // namespace
}  // namespace corvanel
