// The updater's fetch stopped at the program's end, against a local HTTPS server: a transfer
// stopped at any stage answers the closing text, and one stopped before it starts connects nowhere.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stop_token>
#include <thread>

#include "local_https_server.h"
#include "platform/updater/fetch.h"
#include "silent_name_server.h"

namespace corvanel::platform::updater {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using corvanel::testing::kSilentHost;
using corvanel::testing::silent_lookups;
using corvanel::testing::silent_lookups_released;

constexpr auto kLongWait = 60s;
constexpr auto kWellBefore = kLongWait / 3;

class FetchStop : public ::testing::Test {
 protected:
  // No time-out or stall limit of its own could end the transfer before the stop does.
  FetchOptions options(const std::string& path, std::stop_token stop) const {
    return {.url = server.url(path),
            .what = "the update package",
            .ca_bundle = server.ca_file().string(),
            .connect_timeout_ms = 10'000,
            .timeout_ms = 0,
            .stall_seconds = 600,
            .max_bytes = 64u << 20,
            .user_agent = "Corvanel/1.2.0",
            .stop = std::move(stop)};
  }

  corvanel::testing::LocalHttpsServer server;
};

TEST_F(FetchStop, AStoppedTransferAnswersTheClosingTextAtEveryStage) {
  struct Case {
    const char* name;
    json route;
    bool wait_for_body;  // stop once a chunk arrived, else once the server has the request
  } cases[] = {
      {"waiting for the response", {{"header_delay", 600}}, false},
      {"its body stalled", {{"size", 1 << 20}, {"stall_after", 1000}}, true},
      {"its body trickling in", {{"size", 1 << 20}, {"trickle_bytes", 64}, {"trickle_delay", 0.05}}, true},
  };
  for (const Case& c : cases) {
    server.clear_requests();
    server.set_routes({{"/slow", c.route}});
    std::stop_source stop;
    // On a thread of its own, left behind should the stop never end it: the case then fails
    // instead of hanging.
    auto chunk_came = std::make_shared<std::promise<void>>();
    auto answer = std::make_shared<std::promise<std::expected<void, std::string>>>();
    auto answered = answer->get_future();
    auto chunk_arrived = chunk_came->get_future();
    std::thread([options = options("/slow", stop.get_token()), chunk_came, answer] {
      bool first = true;
      answer->set_value(
          fetch(options, {.started = {}, .chunk = [&](std::string_view) -> std::expected<void, std::string> {
                            if (std::exchange(first, false)) chunk_came->set_value();
                            return {};
                          }}));
    }).detach();
    if (c.wait_for_body) {
      ASSERT_EQ(chunk_arrived.wait_for(kLongWait), std::future_status::ready) << c.name << ": no body came";
    } else {
      const auto deadline = Clock::now() + kLongWait;
      while (server.requests().empty() && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
      ASSERT_FALSE(server.requests().empty()) << c.name << ": the request did not reach the server";
    }
    const auto stopped = Clock::now();
    stop.request_stop();
    ASSERT_EQ(answered.wait_for(kLongWait), std::future_status::ready) << c.name << ": the stop did not end it";
    EXPECT_LT(Clock::now() - stopped, kWellBefore) << c.name;
    const auto result = answered.get();
    ASSERT_FALSE(result) << c.name << ": the stopped transfer succeeded";
    EXPECT_EQ(result.error(), kFetchStoppedText) << c.name;
  }
}

TEST_F(FetchStop, ATransferStoppedWhileItsNameServerNeverAnswersEndsAtOnce) {
  silent_lookups_released = false;
  const int lookups_before = silent_lookups;
  std::stop_source stop;
  auto answer = std::make_shared<std::promise<std::expected<std::string, std::string>>>();
  auto answered = answer->get_future();
  FetchOptions silent = options("/latest.json", stop.get_token());
  silent.url = "https://" + std::string(kSilentHost) + "/latest.json";
  std::thread([silent, answer] { answer->set_value(fetch_text(silent)); }).detach();
  const auto deadline = Clock::now() + kLongWait;
  while (silent_lookups == lookups_before && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
  ASSERT_GT(silent_lookups, lookups_before) << "the name was not looked up";

  const auto stopped = Clock::now();
  stop.request_stop();
  const bool ready = answered.wait_for(kLongWait) == std::future_status::ready;
  const auto waited = Clock::now() - stopped;
  silent_lookups_released = true;
  ASSERT_TRUE(ready) << "the stopped transfer waited for the name server";
  EXPECT_LT(waited, kWellBefore);
  const auto result = answered.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), kFetchStoppedText);
}

TEST_F(FetchStop, AFetchStoppedBeforeItStartsLooksUpNoNameAndConnectsNowhere) {
  server.set_routes({{"/latest.json", {{"body", "{}"}}}, {"/after.json", {{"body", "after"}}}});
  const int lookups_before = silent_lookups;
  std::stop_source stop;
  stop.request_stop();
  for (const std::string& url : {server.url("/latest.json"), "https://" + std::string(kSilentHost) + "/latest.json"}) {
    FetchOptions stopped = options("/latest.json", stop.get_token());
    stopped.url = url;
    const auto refused = fetch_text(stopped);
    ASSERT_FALSE(refused) << url;
    EXPECT_EQ(refused.error(), kFetchStoppedText) << url;
  }

  // The server counts connections in the order they came: once a later fetch's request is in,
  // a connection a stopped fetch had made would have been counted before it. A lookup a stopped
  // fetch had begun would have been counted by then too.
  const auto after = fetch_text(options("/after.json", {}));
  ASSERT_TRUE(after) << after.error();
  EXPECT_EQ(*after, "after");
  EXPECT_EQ(server.connections(), 1u) << "a stopped fetch connected";
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["path"], "/after.json");
  EXPECT_EQ(silent_lookups, lookups_before) << "a stopped fetch looked its host's name up";
}

}  // namespace
}  // namespace corvanel::platform::updater
