// RankingNetwork::end, the lookup network's part of the program's end: it abandons transfers in
// flight at once (a name lookup whose server never answers too), and it tells when its thread is
// held past the deadline.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "../commands/test_support.h"
#include "base64.h"
#include "fetch_ranking_portrait.h"
#include "local_https_server.h"
#include "local_ranking_settings.h"
#include "ranking_network.h"
#include "silent_name_server.h"

namespace corvanel {
namespace {

using nlohmann::json;
using testing::LocalHttpsServer;
using testing::TempDir;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kLongWait = 60s;
constexpr auto kWellBefore = kLongWait / 3;

std::string search_path(const std::string& name) {
  return "/rank?type=overall&id=weekly&reboot_index=0&page_index=1&character_name=" + name;
}

class RankingNetworkEnd : public ::testing::Test {
 protected:
  RankingSettings settings() const {
    // Past the end's long deadline, so that only the end stops these transfers; yet an end that
    // waits for them still lets the network's destructor join its thread in the test's time.
    return testing::local_ranking_settings(server, kLongWait + 10s);
  }

  // Waits until the server has seen `count` requests.
  bool requested(std::size_t count) const {
    const auto deadline = Clock::now() + kLongWait;
    while (server.requests().size() < count) {
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
    return true;
  }

  LocalHttpsServer server{{"www.nexon.com", "msavatar1.nexon.net"}};
  TempDir folder;
  Store store;
  testing::InlineTaskRunner files;
};

TEST_F(RankingNetworkEnd, AbandonsTransfersInFlightAndEndsWellBeforeTheDeadline) {
  // A ranking page whose headers never come, an image that stops sending and one that trickles,
  // and a ranking server whose name is still being looked up.
  const std::string image_start = std::string("\x89PNG\r\n\x1a\n", 8);
  json routes = {{search_path("Waits"), {{"header_delay", 600}}}};
  const std::pair<const char*, json> images[] = {
      {"Stalls", {{"stall_after", 1000}}},
      {"Trickles", {{"trickle_bytes", 1}, {"trickle_delay", 0.5}}},
  };
  for (const auto& [name, route] : images) {
    const std::string path = std::string("/Character/") + name + ".png";
    routes[search_path(name)] = {
        {"json", {{"ranks", {{{"characterName", name}, {"characterImgURL", "https://msavatar1.nexon.net" + path}}}}}}};
    json image = route;
    image["body_base64"] = base64_encode(image_start);
    image["size"] = 1 << 20;
    routes[path] = image;
  }
  server.set_routes(routes);
  store.lock()->data_folder() = folder.path();

  testing::silent_lookups_released = false;
  const int lookups_before = testing::silent_lookups;
  RankingSettings silent = settings();
  silent.connect_to = {"www.nexon.com:443:" + std::string(testing::kSilentHost) + ":443"};

  std::atomic<int> answered{0};
  {
    RankingNetwork network;
    const auto respond = [&](const CommandResult&) { ++answered; };
    for (const char* name : {"Waits", "Stalls", "Trickles"})
      fetch_ranking_portrait(store, name, std::nullopt, respond, settings(), network, files);
    fetch_ranking_portrait(store, "Silent", std::nullopt, respond, silent, network, files);
    ASSERT_TRUE(requested(5)) << "the transfers did not reach the server";
    const auto deadline = Clock::now() + kLongWait;
    while (testing::silent_lookups == lookups_before && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
    ASSERT_GT(testing::silent_lookups, lookups_before) << "the silent host's name was not looked up";

    const auto start = Clock::now();
    EXPECT_TRUE(network.end(start + kLongWait));
    EXPECT_LT(Clock::now() - start, kWellBefore) << "the end waited for the transfers instead of abandoning them";
    testing::silent_lookups_released = true;

    // Ended: work posted now is let go unrun before the post returns, so it can never run.
    std::atomic<bool> ran{false};
    const auto held = std::make_shared<int>(0);
    network.post([&ran, held] { ran = true; });
    EXPECT_EQ(held.use_count(), 1) << "work posted after the end was kept";
    EXPECT_FALSE(ran);
  }
  EXPECT_EQ(answered, 0) << "an abandoned call was answered";
}

// libcurl waits for a lookup that ran out of time unless told to leave it behind; on the network
// thread that would hold every lookup, and the end, until the name server gave up.
TEST_F(RankingNetworkEnd, ALookupWhoseNameServerNeverAnswersDoesNotHoldTheThreadPastItsTimeOut) {
  testing::silent_lookups_released = false;
  RankingSettings silent = settings();
  silent.connect_to = {"www.nexon.com:443:" + std::string(testing::kSilentHost) + ":443"};
  silent.connect_timeout = 300ms;
  store.lock()->data_folder() = folder.path();
  RankingNetwork network;
  auto answer = std::make_shared<std::promise<CommandResult>>();
  auto answered = answer->get_future();
  fetch_ranking_portrait(
      store, "Silent", std::nullopt, [answer](const CommandResult& result) { answer->set_value(result); }, silent,
      network, files);
  const bool ready = answered.wait_for(kLongWait) == std::future_status::ready;
  testing::silent_lookups_released = true;
  ASSERT_TRUE(ready) << "the lookup's time-out waited for the name server";
  EXPECT_FALSE(answered.get()) << "a lookup that never reached its server succeeded";
}

TEST_F(RankingNetworkEnd, AnswersFalseWhenTheDeadlinePassesWhileTheThreadIsHeld) {
  RankingNetwork network;
  std::promise<void> started;
  std::promise<void> release;
  // Held until the end answered, or kLongWait at the most so that an end that ignores its
  // deadline answers at last (and fails) instead of hanging.
  network.post([&started, held = release.get_future().share()] {
    started.set_value();
    held.wait_for(kLongWait);
  });
  ASSERT_EQ(started.get_future().wait_for(kLongWait), std::future_status::ready);
  const auto start = Clock::now();
  const bool ended = network.end(start + 300ms);
  const auto waited = Clock::now() - start;
  release.set_value();
  EXPECT_FALSE(ended);
  EXPECT_LT(waited, kWellBefore) << "the end did not keep to its deadline";
}

}  // namespace
}  // namespace corvanel
