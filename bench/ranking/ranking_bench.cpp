// Portrait lookup benchmark against a local HTTPS server:
// 1. overhead: fetch_ranking_portrait (search page, image, stored file), median over the runs,
//    as a ratio to a bare libcurl client making the same two requests over one reused
//    connection and writing the file the same way (target at most 1.3);
// 2. concurrency: 16 lookups against a server that answers each search after 1 s, as a ratio
//    to the time of one such lookup (target at most 1.5).
// Usage: corvanel_ranking_bench   (exit status 1 when a target is missed)
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base64.h"
#include "fetch_ranking_portrait.h"
#include "local_https_server.h"
#include "time_name.h"
#include "write_atomic.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Odd, so the median is the middle value: index 20 of the 41 sorted times.
constexpr int kRuns = 41;
// Each of these lookups searches for "Slow", whose answer is held back by the server, so the batch
// is timed against one such lookup alone.
constexpr int kConcurrent = 16;
// Compared with the two ratios only at the end of main, which decides the exit status.
constexpr double kOverheadTarget = 1.3;
constexpr double kConcurrencyTarget = 1.5;

// The file steps run off the network thread, as the desktop's worker pool runs them.
class ThreadTasks final : public corvanel::TaskRunner {
 public:
  // Each task gets its own detached thread, so file steps never queue behind one another and may
  // outlive the call; a task must own everything it captures.
  void spawn(std::function<void()> task) override { std::thread(std::move(task)).detach(); }
};

std::string search_path(const std::string& name) {
  // The name is appended as is, and the same string serves both as the server's route key and in
  // the bare client's URL, so the two clients ask for the same path.
  return "/rank?type=overall&id=weekly&reboot_index=0&page_index=1&character_name=" + name;
}

// A portrait-sized PNG-signed body.
std::string portrait() {
  // The count is passed explicitly so all eight signature bytes are kept.
  std::string bytes("\x89PNG\r\n\x1a\n", 8);
  // Pads to 40,000 bytes with values made from the index alone, so the body is identical on every
  // run.
  for (int i = 0; bytes.size() < 40'000; ++i) bytes.push_back(static_cast<char>((i * 7919) >> 3));
  return bytes;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Takes a copy, so the caller's vector keeps its order; needs at least one value, and for an even
// count it returns the upper of the two middle values.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// libcurl write callback: appends the chunk to the std::string set as CURLOPT_WRITEDATA and
// returns the full byte count, so libcurl treats it as taken.
size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// What the lookup does at its least: two GETs on one handle, the page parsed, the file written.
bool bare_lookup(const corvanel::RankingSettings& settings, const std::string& search_url, const std::string& image_url,
                 const fs::path& folder) {
  // One handle for both requests, so the image request can reuse the search request's connection.
  CURL* curl = curl_easy_init();
  curl_slist* connect_to = nullptr;
  // The same host-to-local-port mappings as the lookup uses, so both clients reach the same
  // server.
  for (const auto& entry : settings.connect_to) connect_to = curl_slist_append(connect_to, entry.c_str());
  const std::string user_agent(corvanel::kRankingUserAgent);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent.c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, settings.ca_file.c_str());
  // The list must outlive every transfer, so it is freed only after the handle is cleaned up.
  curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connect_to);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  const std::string referer = "Referer: " + settings.page_url;
  bool ok = true;
  std::string image;
  for (const auto& [url, accept] :
       {std::pair{search_url, "Accept: application/json"}, std::pair{image_url, "Accept: image/*"}}) {
    // A fresh header list per request with its own Accept line and the shared Referer; it is freed
    // right after that request's transfer.
    curl_slist* headers = curl_slist_append(curl_slist_append(nullptr, accept), referer.c_str());
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Once a transfer fails, the short-circuit skips the remaining transfers.
    ok = ok && curl_easy_perform(curl) == CURLE_OK;
    curl_slist_free_all(headers);
    // Parsing with exceptions off yields a discarded value on invalid JSON; the tree itself is
    // dropped, so only the cost of parsing is timed.
    if (url == search_url) ok = ok && !json::parse(body, nullptr, false).is_discarded();
    else image = std::move(body);
  }
  curl_easy_cleanup(curl);
  curl_slist_free_all(connect_to);
  // Does nothing when the folder already exists, which is the case on every run after the first.
  fs::create_directories(folder / "images");
  // The nanosecond-time name gives each run a new file; after a failed transfer the short-circuit
  // skips the write.
  return ok && corvanel::write_atomic(folder / "images" / (corvanel::now_nanos_text() + ".png"), image).has_value();
}

}  // namespace

int main() {
  using namespace corvanel;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  const std::string image = portrait();
  // One server answers for both host names; settings.connect_to later points both at its port.
  testing::LocalHttpsServer server({"www.nexon.com", "msavatar1.nexon.net"});
  // Builds a route whose "json" value is the search answer: one rank entry with the character's
  // name and the image URL.
  const auto entry = [](const std::string& name) {
    return json{
        {"json", {{"ranks", {{{"characterName", name}, {"characterImgURL", "https://msavatar1.nexon.net/p.png"}}}}}}};
  };
  json slow = entry("Slow");
  // Holds back the answer to the "Slow" search, which is what the concurrency part measures.
  slow["header_delay"] = 1;
  server.set_routes({{search_path("Quick"), entry("Quick")},
                     {search_path("Slow"), slow},
                     {"/p.png", {{"body_base64", base64_encode(image)}}}});

  const std::string port = std::to_string(server.port());
  // Starts from the compiled settings and overrides only the service URL, the CA file and the host
  // mappings, so TLS is checked against the local server's CA.
  RankingSettings settings = compiled_ranking_settings();
  settings.service_url = "https://www.nexon.com/rank";
  settings.ca_file = server.ca_file().string();
  settings.connect_to = {"www.nexon.com:443:127.0.0.1:" + port, "msavatar1.nexon.net:443:127.0.0.1:" + port};

  // mkdtemp rewrites the X's in place, which is why the pattern is a writable array.
  char pattern[] = "/tmp/corvanel-ranking-bench-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  Store store;
  // The lookups store into the same temporary folder as the bare client.
  store.lock()->data_folder() = folder;
  RankingNetwork network;
  ThreadTasks tasks;

  // Turns the callback interface into a future; the promise sits in a shared_ptr because it is
  // move-only and the callback must be copyable.
  auto lookup = [&](const std::string& name) {
    auto promise = std::make_shared<std::promise<CommandResult>>();
    auto answer = promise->get_future();
    fetch_ranking_portrait(
        store, name, std::nullopt, [promise](CommandResult r) { promise->set_value(std::move(r)); }, settings, network,
        tasks);
    return answer;
  };

  std::vector<double> ours;
  std::vector<double> bare;
  // Each run times our lookup and then the bare one, so both see the same server and disk
  // conditions.
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    const auto answer = lookup("Quick").get();
    ours.push_back(seconds(Clock::now() - start));
    start = Clock::now();
    const bool bare_ok = bare_lookup(settings, "https://www.nexon.com" + search_path("Quick"),
                                     "https://msavatar1.nexon.net/p.png", folder);
    bare.push_back(seconds(Clock::now() - start));
    // Status 2 marks a failed lookup, apart from 1 for a missed target.
    if (!answer || !bare_ok) {
      // When the lookup's result holds a value, the failure came from the bare client.
      std::fprintf(stderr, "lookup failed: %s\n", answer ? "bare client" : answer.error().c_str());
      return 2;
    }
  }
  // For example, 12 ms against 10 ms gives 1.2, within the target.
  const double overhead = median(ours) / median(bare);
  std::printf("lookup overhead: median %.2f ms, bare libcurl %.2f ms, ratio %.2f (target <= %.1f)\n",
              median(ours) * 1e3, median(bare) * 1e3, overhead, kOverheadTarget);

  // A single slow lookup timed alone is the baseline: the server's delay plus the lookup's own
  // work.
  auto start = Clock::now();
  if (!lookup("Slow").get()) return 2;
  const double one = seconds(Clock::now() - start);
  start = Clock::now();
  std::vector<std::future<CommandResult>> answers;
  // All 16 are started before any is awaited, so they overlap; lookups run one after another would
  // give a ratio near 16.
  for (int i = 0; i < kConcurrent; ++i) answers.push_back(lookup("Slow"));
  // Waiting in order is enough, since the time is taken only after the last one finishes.
  for (auto& answer : answers) {
    if (!answer.get()) return 2;
  }
  const double all = seconds(Clock::now() - start);
  std::printf("concurrency: one slow lookup %.3f s, %d at once %.3f s, ratio %.2f (target <= %.1f)\n", one, kConcurrent,
              all, all / one, kConcurrencyTarget);
  // Only reached when every lookup succeeded; the early returns leave the folder in place.
  fs::remove_all(folder);
  return overhead <= kOverheadTarget && all / one <= kConcurrencyTarget ? 0 : 1;
}
