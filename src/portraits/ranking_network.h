// One network thread that drives every portrait lookup's transfers through libcurl's multi
// interface: a call waiting on a slow server holds no thread, so any number run side by side.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ranking_lookup.h"

namespace corvanel {

class RankingNetwork {
 public:
  RankingNetwork();
  // Stops the thread. Transfers still running are dropped without an answer.
  ~RankingNetwork();
  RankingNetwork(const RankingNetwork&) = delete;
  RankingNetwork& operator=(const RankingNetwork&) = delete;

  // Runs work on the network thread, soon; callable from any thread. Once the network is
  // ending, the work is dropped unrun.
  void post(std::function<void()> work);

  // Takes no more work, abandons the transfers (their calls are dropped without an answer) and
  // joins the thread; false when the thread had not ended by the deadline.
  bool end(std::chrono::steady_clock::time_point deadline);

  // The process's own network thread, started on first use and kept until the program ends it.
  static RankingNetwork& shared();
  // end() of the shared network, when it was started.
  static bool end_shared(std::chrono::steady_clock::time_point deadline);

 private:
  friend class RankingClient;
  struct Loop;
  std::unique_ptr<Loop> loop_;
  std::thread thread_;
};

// What one GET answered.
struct RankingResponse {
  // The request's error: it failed before the final response's headers arrived, or that
  // response's status lies from 400 to 599 (its body is then not read).
  std::optional<RankingRequestError> error;
  long status = 0;
  std::string body;
  bool body_failed = false;  // the body stopped short (a time-out included)
  bool over_cap = false;     // the body grew past the cap and was abandoned
};

// The client of one lookup: one easy handle and one connection cache, so the call's requests
// reuse its connections and nothing of it outlives the call. Used on the network thread only.
class RankingClient {
 public:
  // None when libcurl cannot make a handle; the text says why.
  static std::unique_ptr<RankingClient> make(RankingNetwork& network, const RankingSettings& settings,
                                             std::string& failure);
  ~RankingClient();
  RankingClient(const RankingClient&) = delete;
  RankingClient& operator=(const RankingClient&) = delete;

  // Sends one GET with Accept and Referer; body_cap: abandon the body once it holds more bytes.
  // done runs on the network thread. One request at a time.
  void get(const std::string& url, const std::string& accept, std::optional<std::size_t> body_cap,
           std::function<void(RankingResponse)> done);

 private:
  struct Handles;
  explicit RankingClient(RankingNetwork& network, std::unique_ptr<Handles> handles);
  RankingNetwork& network_;
  std::unique_ptr<Handles> handles_;
};

}  // namespace corvanel
