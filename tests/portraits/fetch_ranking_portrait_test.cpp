// fetch_ranking_portrait against a local HTTPS server scripted per case.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "../commands/test_support.h"
#include "base64.h"
#include "fetch_ranking_portrait.h"
#include "image_commands.h"
#include "local_https_server.h"
#include "local_ranking_settings.h"

namespace corvanel {
namespace {

using nlohmann::json;
using testing::error_of;
using testing::LocalHttpsServer;
using testing::TempDir;
using namespace std::chrono_literals;

// The eight-byte PNG signature followed by plain text, which is enough for the stored file to get
// a .png name.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "portrait-bytes";
// An https address on one of the avatar hosts the server answers for; its path is kAvatarPath.
const std::string kAvatar = "https://msavatar1.nexon.net/Character/Abc12.png";
constexpr const char* kAvatarPath = "/Character/Abc12.png";

// The request path expected for one page of the search. reboot_index 0 is what the tests call the
// first page and 1 the second, while page_index stays 1.
std::string search_path(int reboot_index, const std::string& name = "Abc12") {
  return "/rank?type=overall&id=weekly&reboot_index=" + std::to_string(reboot_index) +
         "&page_index=1&character_name=" + name;
}

// A route that answers {"ranks": entries} as JSON.
json page_with(const std::vector<json>& entries) { return {{"json", {{"ranks", entries}}}}; }
// One ranking entry: the character's name and the image address the fetcher follows.
json entry(const std::string& name, const std::string& address) {
  return {{"characterName", name}, {"characterImgURL", address}};
}
json image(const std::string& bytes) { return {{"body_base64", base64_encode(bytes)}}; }

class FetchRankingPortrait : public ::testing::Test {
 protected:
  // One server serves every test of the fixture and answers for the ranking host and both avatar
  // hosts. Its routes and request log outlive each test, so SetUp clears the log and each test
  // sets its own routes.
  static LocalHttpsServer& server() {
    static LocalHttpsServer instance({"www.nexon.com", "msavatar1.nexon.net", "msavatar2.nexon.net"});
    return instance;
  }

  void SetUp() override {
    server().clear_requests();
    // Images go under dir/images; without a data folder set, the call refuses.
    store.lock()->data_folder() = dir.path();
  }

  // `overall` is the time-out for the whole call; tests that wait out a stall shorten it.
  RankingSettings settings(std::chrono::milliseconds overall = 10s) const {
    return testing::local_ranking_settings(server(), overall);
  }

  std::future<CommandResult> start(const std::string& name, std::optional<std::string> current = std::nullopt,
                                   std::chrono::milliseconds overall = 10s) {
    // The callback owns the promise through a shared_ptr, so the future can still be answered
    // however late the result arrives.
    auto promise = std::make_shared<std::promise<CommandResult>>();
    auto answer = promise->get_future();
    fetch_ranking_portrait(
        store, name, current, [promise](CommandResult result) { promise->set_value(std::move(result)); },
        settings(overall), network, tasks);
    return answer;
  }

  CommandResult fetch(const std::string& name, std::optional<std::string> current = std::nullopt,
                      std::chrono::milliseconds overall = 10s) {
    auto answer = start(name, std::move(current), overall);
    // A call that never answers becomes the error "no answer" after 60 s instead of hanging the
    // test.
    if (answer.wait_for(60s) != std::future_status::ready) return std::unexpected(std::string("no answer"));
    return answer.get();
  }

  std::vector<std::string> requested_paths() const {
    std::vector<std::string> paths;
    for (const auto& request : server().requests()) paths.push_back(request["path"]);
    return paths;
  }

  std::vector<std::string> images() const { return testing::file_names(dir.path() / "images"); }

  TempDir dir;
  Store store;
  testing::InlineTaskRunner tasks;
  RankingNetwork network;
};

// The name is trimmed before the search and matched without regard to case ("abc12" here). The
// first page lists it, so two requests are enough. The answer is "managed:" plus the stored file's
// name. Both requests carry the same user agent and referer, with an Accept suited to JSON or to
// an image.
TEST_F(FetchRankingPortrait, StoresThePortraitOfTheFirstPageWithTwoRequests) {
  server().set_routes({{search_path(0), page_with({entry("abc12", kAvatar)})}, {kAvatarPath, image(kPng)}});
  const auto result = fetch("  Abc12 ");
  ASSERT_TRUE(result) << result.error();
  ASSERT_EQ(images().size(), 1u);
  EXPECT_EQ(*result, "managed:" + images()[0]);
  EXPECT_TRUE(images()[0].ends_with(".png"));
  EXPECT_EQ(testing::read_file(dir.path() / "images" / images()[0]), kPng);

  const auto requests = server().requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0]["path"], search_path(0));
  EXPECT_EQ(requests[1]["path"], kAvatarPath);
  const std::string accepts[] = {"application/json", "image/*"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(requests[i]["headers"]["user-agent"], kRankingUserAgent);
    EXPECT_EQ(requests[i]["headers"]["referer"], "https://www.nexon.com/page");
    EXPECT_EQ(requests[i]["headers"]["accept"], accepts[i]);
  }
}

// Every first page here yields nothing usable, so the second page is asked for. The refused
// addresses use plain http, user info, an explicit :443 and another host, and one entry has a
// different name. The page shapes are an object without ranks, null ranks, ranks as an object, a
// bare array, and a body with trailing whitespace that still parses. "ABC12" on the second page is
// a match.
TEST_F(FetchRankingPortrait, SearchesTheSecondPageWhenTheFirstLacksTheCharacter) {
  const std::string later = "https://msavatar2.nexon.net/later.png";
  const json first_pages[] = {
      page_with({entry("Abc12", "http://msavatar1.nexon.net/a.png"), entry("Abc12", "https://x@msavatar1.nexon.net/a"),
                 entry("Abc12", "https://msavatar1.nexon.net:443/a"), entry("Abc12", "https://other.test/a"),
                 entry("Other", kAvatar)}),
      {{"json", json::object()}},
      {{"json", {{"ranks", nullptr}}}},
      {{"json", {{"ranks", {{"x", 1}}}}}},
      {{"json", json::array()}},
      {{"body", "{\"ranks\": []}\n  "}},
  };
  for (const auto& first : first_pages) {
    server().clear_requests();
    server().set_routes(
        {{search_path(0), first}, {search_path(1), page_with({entry("ABC12", later)})}, {"/later.png", image(kPng)}});
    const auto result = fetch("Abc12");
    EXPECT_TRUE(result) << first.dump() << ": " << error_of(result);
    EXPECT_EQ(requested_paths(), (std::vector<std::string>{search_path(0), search_path(1), "/later.png"}))
        << first.dump();
  }
}

// "Abc123" is a different name, not a match by prefix. With no match on either page the answer is
// JSON null and nothing is stored.
TEST_F(FetchRankingPortrait, AnswersNullWhenNeitherPageListsTheCharacter) {
  server().set_routes({{search_path(0), page_with({})}, {search_path(1), page_with({entry("Abc123", kAvatar)})}});
  const auto result = fetch("Abc12");
  ASSERT_TRUE(result) << result.error();
  EXPECT_TRUE(result->is_null());
  EXPECT_EQ(requested_paths().size(), 2u);
  EXPECT_TRUE(images().empty());
}

// Refused without a request: an empty name, a blank one, 14 letters, an underscore, an inner space
// and a non-ASCII letter.
TEST_F(FetchRankingPortrait, RefusesBadNamesWithoutARequest) {
  for (const std::string name : {"", "   ", "Abcdefghijklmn", "Abc_12", "Abc 12", "Ab\u00e7"}) {
    EXPECT_EQ(error_of(fetch(name)), kRankingNameText) << name;
  }
  store.lock()->data_folder().reset();
  // Without a data folder even an invalid name gets the folder error, so the folder is checked
  // before the name.
  EXPECT_EQ(error_of(fetch("Abc_12")), "Choose a data folder first");
  EXPECT_EQ(error_of(fetch("Abc12")), "Choose a data folder first");
  EXPECT_TRUE(server().requests().empty());
}

// Any status from 400 through 599 on either request fails and reports that status. 399 and 600 lie
// just outside that range and succeed.
TEST_F(FetchRankingPortrait, MapsStatusesOfEitherRequest) {
  const struct {
    int status;
    bool on_image;
    const char* expected;  // empty: success
  } cases[] = {
      {404, false, "Rankings unavailable (HTTP 404)"},
      {503, false, "Rankings unavailable (HTTP 503)"},
      {400, false, "Rankings unavailable (HTTP 400)"},
      {599, false, "Rankings unavailable (HTTP 599)"},
      {404, true, "Rankings unavailable (HTTP 404)"},
      {503, true, "Rankings unavailable (HTTP 503)"},
      {399, false, ""},
      {600, false, ""},
      {399, true, ""},
      {600, true, ""},
  };
  for (const auto& c : cases) {
    server().clear_requests();
    json search = page_with({entry("Abc12", kAvatar)});
    json avatar = image(kPng);
    (c.on_image ? avatar : search)["status"] = c.status;
    server().set_routes(
        {{search_path(0), search}, {search_path(1), page_with({entry("Abc12", kAvatar)})}, {kAvatarPath, avatar}});
    const auto result = fetch("Abc12");
    const std::string where = std::to_string(c.status) + (c.on_image ? " on the image" : " on the page");
    if (*c.expected) {
      EXPECT_EQ(error_of(result), c.expected) << where;
      // A failed request ends the call: the second page is never asked.
      EXPECT_EQ(requested_paths().size(), c.on_image ? 2u : 1u) << where;
    } else {
      EXPECT_TRUE(result) << where << ": " << error_of(result);
    }
  }
}

// With a 1 s overall time-out, headers delayed by 3 fail as a time-out. Bodies that stall for 4
// after a few bytes fail with the unexpected-response text for the page and the interrupted text
// for the image.
TEST_F(FetchRankingPortrait, TellsSlowHeadersFromStalledBodies) {
  const json late = {{"header_delay", 3}, {"json", {{"ranks", json::array()}}}};
  // The padding makes the body longer than the 5 bytes sent before the stall.
  const json stalled_page = {{"body", "{\"ranks\": [              ]}"}, {"stall_after", 5}, {"stall_seconds", 4}};
  const json stalled_image = {{"body_base64", base64_encode(kPng)}, {"stall_after", 4}, {"stall_seconds", 4}};
  const json found = page_with({entry("Abc12", kAvatar)});
  const struct {
    const char* what;
    json search;
    json avatar;
    const char* prefix;
  } cases[] = {
      {"page headers late", late, image(kPng),
       "Rankings unavailable: request timed out (error sending request for url ("},
      {"image headers late", found, late, "Rankings unavailable: request timed out ("},
      {"page body stalls", stalled_page, image(kPng), kRankingUnexpectedText},
      {"image body stalls", found, stalled_image, kPortraitInterruptedText},
  };
  for (const auto& c : cases) {
    server().set_routes({{search_path(0), c.search}, {kAvatarPath, c.avatar}});
    const std::string error = error_of(fetch("Abc12", std::nullopt, 1s));
    EXPECT_TRUE(error.starts_with(c.prefix)) << c.what << ": " << error;
  }
  // No case leaves a file behind, not even the stalled image.
  EXPECT_TRUE(images().empty());
}

// Two hops are followed, one with the default redirect status and one with 301. A third hop, a
// move to http or to file:, or an image redirected to http all fail with the unreachable text.
TEST_F(FetchRankingPortrait, FollowsTwoHttpsRedirectsAndNoMore) {
  const std::string hop = "https://www.nexon.com/hop";
  const json page = page_with({entry("Abc12", kAvatar)});
  server().set_routes({{search_path(0), {{"redirect", hop + "1"}}},
                       {"/hop1", {{"status", 301}, {"redirect", hop + "2"}}},
                       {"/hop2", page},
                       {kAvatarPath, image(kPng)}});
  EXPECT_TRUE(fetch("Abc12"));

  const struct {
    const char* what;
    json routes;
  } refused[] = {
      {"three redirects",
       {{search_path(0), {{"redirect", hop + "1"}}},
        {"/hop1", {{"redirect", hop + "2"}}},
        {"/hop2", {{"redirect", hop + "3"}}},
        {"/hop3", page}}},
      {"to http", {{search_path(0), {{"redirect", "http://www.nexon.com/hop1"}}}, {"/hop1", page}}},
      {"to file", {{search_path(0), {{"redirect", "file:///etc/hostname"}}}}},
      {"image to http", {{search_path(0), page}, {kAvatarPath, {{"redirect", "http://msavatar1.nexon.net/a.png"}}}}},
  };
  for (const auto& c : refused) {
    server().set_routes(c.routes);
    const std::string error = error_of(fetch("Abc12"));
    EXPECT_TRUE(error.starts_with("Nexon is unreachable: ")) << c.what << ": " << error;
  }
}

TEST_F(FetchRankingPortrait, AnswersAnUnexpectedResponseForBodiesThatAreNotJson) {
  // HTML, JSON followed by text, and an empty body are none of them a single JSON document.
  for (const char* body : {"<!doctype html><html></html>", "{\"ranks\": []} trailing", ""}) {
    server().set_routes({{search_path(0), {{"body", body}}}});
    EXPECT_EQ(error_of(fetch("Abc12")), kRankingUnexpectedText) << body;
  }
}

// The route's `size` sets the body length. Exactly kMaxImageBytes is stored whole, while one byte
// more is refused and nothing is written.
TEST_F(FetchRankingPortrait, CapsTheDownloadAtTenMebibytes) {
  server().set_routes({{search_path(0), page_with({entry("Abc12", kAvatar)})},
                       {kAvatarPath, {{"body_base64", base64_encode(kPng)}, {"size", kMaxImageBytes}}}});
  const auto stored = fetch("Abc12");
  ASSERT_TRUE(stored) << stored.error();
  ASSERT_EQ(images().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "images" / images()[0]), kMaxImageBytes);

  // Cleared so that the refused download can be seen to store nothing.
  std::filesystem::remove_all(dir.path() / "images");
  server().set_routes({{search_path(0), page_with({entry("Abc12", kAvatar)})},
                       {kAvatarPath, {{"body_base64", base64_encode(kPng)}, {"size", kMaxImageBytes + 1}}}});
  EXPECT_EQ(error_of(fetch("Abc12")), kImageTooLargeText);
  EXPECT_TRUE(images().empty());
}

TEST_F(FetchRankingPortrait, AbandonsARankingPageThatNeverEnds) {
  // Still valid JSON so far, so only its length can end the read.
  server().set_routes({{search_path(0), {{"body", "{\"ranks\": ["}, {"endless", " "}}}});
  // The time-out lies far beyond the wait: an answer in time comes from the cap.
  auto answer = start("Abc12", std::nullopt, 600s);
  ASSERT_EQ(answer.wait_for(30s), std::future_status::ready) << "the page is still being read";
  EXPECT_EQ(error_of(answer.get()), kRankingUnexpectedText);
  // Only the page was requested; an unexpected response leads to no second page.
  EXPECT_EQ(requested_paths(), std::vector<std::string>{search_path(0)});
}

// An HTML body on the image route fails the signature check, and nothing is stored.
TEST_F(FetchRankingPortrait, RefusesAnImageThatIsAWebPage) {
  server().set_routes({{search_path(0), page_with({entry("Abc12", kAvatar)})}, {kAvatarPath, {{"body", "<html>"}}}});
  EXPECT_EQ(error_of(fetch("Abc12")), kUnknownSignatureText);
  EXPECT_TRUE(images().empty());
}

// The current reference survives only as managed:<name> of a file in images with the same bytes,
// and 1.png qualifies, so no file is added. The other eight fail: 2.png is longer, 4.png has its
// last bit flipped, 9.png is missing, and so do null, an https address, an empty name, a path out
// to 3.png and an upper-case prefix. Each stores a new file, from 4 up to 11.
TEST_F(FetchRankingPortrait, KeepsTheCurrentReferenceOnlyWhenItNamesTheSameBytes) {
  server().set_routes({{search_path(0), page_with({entry("Abc12", kAvatar)})}, {kAvatarPath, image(kPng)}});
  testing::write_file(dir.path() / "images" / "1.png", kPng);
  testing::write_file(dir.path() / "images" / "2.png", kPng + "x");
  std::string same_size = kPng;
  same_size.back() ^= 1;
  testing::write_file(dir.path() / "images" / "4.png", same_size);
  testing::write_file(dir.path() / "3.png", kPng);

  const auto same = fetch("Abc12", "managed:1.png");
  ASSERT_TRUE(same) << same.error();
  EXPECT_EQ(*same, "managed:1.png");
  EXPECT_EQ(images().size(), 3u);

  const std::optional<std::string> others[] = {"managed:2.png", "managed:4.png", "managed:9.png",    std::nullopt,
                                               kAvatar,         "managed:",      "managed:../3.png", "MANAGED:1.png"};
  std::size_t expected_files = 3;
  for (const auto& current : others) {
    const auto result = fetch("Abc12", current);
    ASSERT_TRUE(result) << current.value_or("null") << ": " << result.error();
    EXPECT_NE(*result, current.value_or("")) << current.value_or("null");
    EXPECT_EQ(images().size(), ++expected_files) << current.value_or("null");
  }
}

// A slow first page, with a header delay of 4, must not hold back two calls started after it: both
// finish within 3 s while the slow call is still waiting. Its second page is empty, so it ends
// with null.
TEST_F(FetchRankingPortrait, RunsCallsSideBySide) {
  server().set_routes({{search_path(0, "Slow"), {{"header_delay", 4}, {"json", {{"ranks", json::array()}}}}},
                       {search_path(1, "Slow"), page_with({})},
                       {search_path(0), page_with({entry("Abc12", kAvatar)})},
                       {kAvatarPath, image(kPng)}});
  auto slow = start("Slow");
  const auto began = std::chrono::steady_clock::now();
  auto first = start("Abc12");
  auto second = start("Abc12");
  ASSERT_EQ(first.wait_for(3s), std::future_status::ready);
  ASSERT_EQ(second.wait_for(3s), std::future_status::ready);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
  EXPECT_EQ(slow.wait_for(0s), std::future_status::timeout);
  // The same download twice is two files: each call stores its own.
  const auto a = first.get();
  const auto b = second.get();
  ASSERT_TRUE(a && b);
  // The same download made by two calls gives two distinct stored files.
  EXPECT_NE(*a, *b);
  EXPECT_EQ(images().size(), 2u);
  ASSERT_EQ(slow.wait_for(20s), std::future_status::ready);
  EXPECT_TRUE(slow.get().value_or(json("failed")).is_null());
}

// The page is delayed by 1 so that the data folder changes while the call runs. The image still
// lands in the first folder's images, and the new folder stays empty.
TEST_F(FetchRankingPortrait, StoresIntoTheFolderCopiedAtTheStart) {
  server().set_routes({{search_path(0), {{"header_delay", 1}, {"json", {{"ranks", {entry("Abc12", kAvatar)}}}}}},
                       {kAvatarPath, image(kPng)}});
  auto answer = start("Abc12");
  TempDir other;
  store.lock()->data_folder() = other.path();
  ASSERT_EQ(answer.wait_for(20s), std::future_status::ready);
  EXPECT_TRUE(answer.get());
  EXPECT_EQ(images().size(), 1u);
  EXPECT_TRUE(testing::file_names(other.path()).empty());
}

}  // namespace
}  // namespace corvanel
