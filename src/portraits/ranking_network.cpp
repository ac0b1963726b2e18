/*
 * Drives every lookup's HTTP transfers on one background thread through a libcurl multi handle,
 * and wraps one lookup's easy handle, headers and callbacks as a client. Other threads hand work
 * over with post, which queues it under the loop's mutex and wakes the poll. Each turn of run
 * executes the queued work, lets libcurl advance, finishes completed transfers by calling their
 * callbacks, then waits up to a second. RankingClient::get resets the per-request state in
 * Handles, the header and body callbacks fill a RankingResponse, and outcome classifies it when
 * the transfer ends. Stopping sets a flag, after which run abandons queued work and running
 * transfers and signals end.
 */
#include "ranking_network.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string_view>

namespace corvanel {

struct RankingNetwork::Loop {
  CURLM* multi = curl_multi_init();
  std::mutex mutex;
  std::vector<std::function<void()>> posted;
  // Set once and never cleared. post checks it under the mutex, so work that arrives late is
  // dropped.
  bool stopping = false;
  // Set by abandon under the mutex, and waited on by end.
  bool ended = false;
  std::condition_variable ended_signal;
  // Maps each easy handle in the multi handle to its completion callback. It is used without the
  // mutex, so add, remove and finish belong on the network thread.
  std::map<CURL*, std::function<void(CURLcode)>> running;

  ~Loop() { curl_multi_cleanup(multi); }

  // From any thread: the loop leaves at its next turn and abandons what it still runs.
  void request_stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // Wakes a curl_multi_poll that may otherwise wait up to a second, so the stop is seen
    // promptly.
    curl_multi_wakeup(multi);
  }

  void add(CURL* easy, std::function<void(CURLcode)> done) {
    // The callback is stored before the handle is added, so finish can find it if adding fails. In
    // that case the callback runs at once, inside add, with CURLE_FAILED_INIT.
    running[easy] = std::move(done);
    const CURLMcode added = curl_multi_add_handle(multi, easy);
    if (added != CURLM_OK) finish(easy, CURLE_FAILED_INIT);
  }

  void remove(CURL* easy) {
    // Removes the handle only when it is still listed, so a finished handle is not removed twice.
    // Its callback is dropped unrun.
    if (running.erase(easy) != 0) curl_multi_remove_handle(multi, easy);
  }

  void finish(CURL* easy, CURLcode code) {
    const auto found = running.find(easy);
    if (found == running.end()) return;
    // The callback is moved out, and the handle is erased and removed, before done runs. This lets
    // done call get again on the same client, which re-adds the handle cleanly.
    auto done = std::move(found->second);
    running.erase(found);
    curl_multi_remove_handle(multi, easy);
    done(code);
  }

  void run() {
    for (;;) {
      std::vector<std::function<void()>> work;
      {
        std::lock_guard lock(mutex);
        // The stop is checked only at the top of a turn, so work already taken in this turn still
        // runs.
        if (stopping) break;
        work.swap(posted);
      }
      // Work runs outside the mutex, so it may post more; that work lands in the next turn's
      // batch.
      for (auto& item : work) item();
      int still_running = 0;
      curl_multi_perform(multi, &still_running);
      int queued = 0;
      // Every completion is drained before polling. Callbacks run by finish may add transfers, and
      // the next perform starts them.
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
      }
      // Waits for socket activity, a wakeup or 1000 ms, whichever comes first.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    abandon();
  }

  // On the network thread, which alone touches the handles: the calls still waiting are dropped,
  // and with them their clients.
  void abandon() {
    // Queued work is destroyed after the lock is released, as in post, because what a closure
    // holds may post as it goes, and post takes the same mutex.
    std::vector<std::function<void()>> unstarted;
    {
      std::lock_guard lock(mutex);
      unstarted.swap(posted);
    }
    unstarted.clear();
    for (const auto& [easy, done] : running) curl_multi_remove_handle(multi, easy);
    // running is emptied into a local before the callbacks are destroyed. A callback may own a
    // client whose destructor calls remove, and remove then finds an empty map instead of one
    // being cleared.
    auto left = std::move(running);
    running.clear();
    left.clear();
    // ended is set under the mutex, so end's wait_until cannot miss the notify.
    std::lock_guard lock(mutex);
    ended = true;
    ended_signal.notify_all();
  }
};

RankingNetwork::RankingNetwork() {
  static std::once_flag global;
  // curl_global_init runs once per process, before the first multi handle is created.
  std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // loop_ exists before the thread starts, so run never sees it empty.
  loop_ = std::make_unique<Loop>();
  thread_ = std::thread([this] { loop_->run(); });
}

RankingNetwork::~RankingNetwork() {
  // Unlike end, this joins with no deadline. joinable is false when end has already joined.
  loop_->request_stop();
  if (thread_.joinable()) thread_.join();
}

void RankingNetwork::post(std::function<void()> work) {
  std::function<void()> dropped;  // let go outside the lock: what it holds may post as it goes
  {
    std::lock_guard lock(loop_->mutex);
    if (loop_->stopping) {
      dropped = std::move(work);
    } else {
      loop_->posted.push_back(std::move(work));
    }
  }
  // No wakeup is needed when the work was dropped, since the loop is already stopping; dropped is
  // destroyed on return, outside the lock.
  if (!dropped) curl_multi_wakeup(loop_->multi);
}

bool RankingNetwork::end(std::chrono::steady_clock::time_point deadline) {
  loop_->request_stop();
  {
    std::unique_lock lock(loop_->mutex);
    // On timeout the thread is left running and unjoined, and false is returned.
    if (!loop_->ended_signal.wait_until(lock, deadline, [&] { return loop_->ended; })) return false;
  }
  if (thread_.joinable()) thread_.join();
  return true;
}

namespace {

std::mutex shared_network_mutex;
RankingNetwork* shared_network = nullptr;  // never destroyed: the program ends it with end_shared

}  // namespace

RankingNetwork& RankingNetwork::shared() {
  std::lock_guard lock(shared_network_mutex);
  // Created on the first call, under the mutex, so concurrent first calls make only one network.
  if (shared_network == nullptr) shared_network = new RankingNetwork();
  return *shared_network;
}

bool RankingNetwork::end_shared(std::chrono::steady_clock::time_point deadline) {
  std::lock_guard lock(shared_network_mutex);
  // With no shared network started there is nothing to end, and the result is true.
  return shared_network == nullptr || shared_network->end(deadline);
}

struct RankingClient::Handles {
  CURL* easy = nullptr;
  CURLSH* share = nullptr;
  curl_slist* connect_to = nullptr;
  curl_slist* headers = nullptr;
  std::string referer;
  // libcurl writes its detailed message here during a transfer. get clears it before each request.
  char error_text[CURL_ERROR_SIZE] = {};

  // The request in flight.
  std::optional<std::size_t> body_cap;
  RankingResponse response;
  // Whether the current response named a non-empty Location. It is reset at each status line.
  bool location_seen = false;
  // Set once a final response's headers end. After that, a failing code counts as a body failure
  // rather than a transfer error.
  bool final_headers = false;
  bool status_error = false;

  ~Handles() {
    if (easy) curl_easy_cleanup(easy);
    if (share) curl_share_cleanup(share);
    curl_slist_free_all(connect_to);
    curl_slist_free_all(headers);
  }

  static size_t on_header(char* data, size_t size, size_t count, void* self) {
    // Returning fewer bytes than given makes libcurl abort with a write error. A status error and
    // a body past its cap stop the transfer this way.
    return static_cast<Handles*>(self)->header_line(std::string_view(data, size * count)) ? size * count : 0;
  }

  static size_t on_body(char* data, size_t size, size_t count, void* self) {
    return static_cast<Handles*>(self)->body_chunk(std::string_view(data, size * count)) ? size * count : 0;
  }

  // Tells the final response's headers from those of interim and followed redirect responses,
  // and turns a final status from 400 to 599 into an error before any of its body is read.
  bool header_line(std::string_view line) {
    if (line.starts_with("HTTP/")) {
      location_seen = false;
      return true;
    }
    if (line == "\r\n" || line == "\n") {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      // A 1xx interim response also ends with a blank line. It is skipped so that the real final
      // headers follow.
      if (status >= 100 && status < 200) return true;
      // libcurl follows every 3xx that names a Location.
      if (status >= 300 && status < 400 && location_seen) return true;
      final_headers = true;
      response.status = status;
      if (status >= 400 && status <= 599) {
        status_error = true;
        // The abort happens before any body byte arrives. outcome then reports the status, not the
        // write error it caused.
        return false;
      }
      return true;
    }
    constexpr std::string_view location = "location:";
    // A case-insensitive prefix match that requires at least one byte after the colon. A Location
    // holding only white space does not count, so that 3xx is treated as final.
    if (line.size() > location.size() && strncasecmp(line.data(), location.data(), location.size()) == 0) {
      const auto value = line.substr(location.size());
      location_seen = value.find_first_not_of(" \t\r\n") != std::string_view::npos;
    }
    return true;
  }

  bool body_chunk(std::string_view chunk) {
    response.body.append(chunk);
    // The chunk is appended before the check, so the body can hold up to one chunk past the cap.
    // Example: with a cap of 10, chunks of 8 and 8 leave 16 bytes and set over_cap.
    if (body_cap && response.body.size() > *body_cap) {
      response.over_cap = true;
      return false;
    }
    return true;
  }

  RankingResponse outcome(CURLcode code) {
    // The response is moved out and reset, so the handle is ready for the next get.
    RankingResponse result = std::move(response);
    response = {};
    // A status error also ended with a write error but is reported by its status. A failure after
    // the final headers keeps status and body and sets body_failed, unless over_cap already
    // explains it. Only a failure before the final headers becomes a transfer error.
    if (status_error) {
      result.error = RankingRequestError{.status = static_cast<int>(result.status), .description = {}, .causes = {}};
    } else if (code != CURLE_OK && final_headers) {
      if (!result.over_cap) result.body_failed = true;
    } else if (code != CURLE_OK) {
      result.error = transfer_error(code);
    }
    return result;
  }

  RankingRequestError transfer_error(CURLcode code) const {
    char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    long os_error = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_error);
    const bool timed_out = code == CURLE_OPERATION_TIMEDOUT;
    // The libcurl causes are marked as timed out only for CURLE_OPERATION_TIMEDOUT. An empty error
    // buffer is later dropped by error_chain_text.
    RankingRequestError error{.status = 0,
                              .description = std::string("error sending request for url (") + (url ? url : "") + ")",
                              .causes = {{curl_easy_strerror(code), timed_out}, {error_text, timed_out}}};
    // The OS cause is added only when the system reported an error number. It counts as a time-out
    // only for ETIMEDOUT.
    if (os_error != 0) error.causes.push_back({std::strerror(static_cast<int>(os_error)), os_error == ETIMEDOUT});
    return error;
  }
};

RankingClient::RankingClient(RankingNetwork& network, std::unique_ptr<Handles> handles)
    : network_(network), handles_(std::move(handles)) {}

// Removes a still-running transfer and drops its callback. handles_ is destroyed after this body,
// so the easy handle is cleaned only once it has left the multi handle.
RankingClient::~RankingClient() { network_.loop_->remove(handles_->easy); }

std::unique_ptr<RankingClient> RankingClient::make(RankingNetwork& network, const RankingSettings& settings,
                                                   std::string& failure) {
  auto handles = std::make_unique<Handles>();
  handles->easy = curl_easy_init();
  handles->share = curl_share_init();
  // On failure the partly built Handles is destroyed, which frees whatever was created.
  if (!handles->easy || !handles->share) {
    failure = "libcurl could not create a transfer handle";
    return nullptr;
  }
  // The call's own connection cache: its requests share connections, and they close with it.
  for (curl_lock_data data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_SSL_SESSION, CURL_LOCK_DATA_DNS}) {
    if (const CURLSHcode shared = curl_share_setopt(handles->share, CURLSHOPT_SHARE, data); shared != CURLSHE_OK) {
      failure = curl_share_strerror(shared);
      return nullptr;
    }
  }
  handles->referer = settings.page_url;
  for (const auto& entry : settings.connect_to)
    handles->connect_to = curl_slist_append(handles->connect_to, entry.c_str());

  CURL* easy = handles->easy;
  CURLcode code = CURLE_OK;
  // Each option is set only while every earlier one succeeded, so the first failing option's code
  // is the one reported.
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy, option, value);
  };
  const std::string user_agent(kRankingUserAgent);
  set(CURLOPT_SHARE, handles->share);
  set(CURLOPT_USERAGENT, user_agent.c_str());
  set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connect_timeout.count()));
  set(CURLOPT_TIMEOUT_MS, static_cast<long>(settings.overall_timeout.count()));
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kRankingMaxRedirects);
  // Redirects lead only to https: a redirect to http:, file: or anything else fails the request.
  set(CURLOPT_PROTOCOLS_STR, "https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  set(CURLOPT_NOSIGNAL, 1L);
  // A transfer that ends during a name lookup (timed out or abandoned) leaves the resolver's thread
  // to finish on its own: joining it would hold the network thread, and every lookup on it, for
  // the resolver's whole time-out (5 s by default).
  set(CURLOPT_QUICK_EXIT, 1L);
  if (!settings.ca_file.empty()) set(CURLOPT_CAINFO, settings.ca_file.c_str());
  // CURLOPT_CONNECT_TO keeps the list pointer, so the list lives in Handles until Handles is
  // destroyed.
  if (handles->connect_to) set(CURLOPT_CONNECT_TO, handles->connect_to);
  set(CURLOPT_ERRORBUFFER, handles->error_text);
  set(CURLOPT_HEADERFUNCTION, &Handles::on_header);
  set(CURLOPT_HEADERDATA, handles.get());
  set(CURLOPT_WRITEFUNCTION, &Handles::on_body);
  set(CURLOPT_WRITEDATA, handles.get());
  if (code != CURLE_OK) {
    failure = curl_easy_strerror(code);
    return nullptr;
  }
  return std::unique_ptr<RankingClient>(new RankingClient(network, std::move(handles)));
}

void RankingClient::get(const std::string& url, const std::string& accept, std::optional<std::size_t> body_cap,
                        std::function<void(RankingResponse)> done) {
  Handles& h = *handles_;
  // Freeing and rebuilding the header list relies on no request running on this handle, since only
  // one request runs at a time.
  curl_slist_free_all(h.headers);
  h.headers = nullptr;
  h.headers = curl_slist_append(h.headers, ("Accept: " + accept).c_str());
  h.headers = curl_slist_append(h.headers, ("Referer: " + h.referer).c_str());
  h.body_cap = body_cap;
  h.response = {};
  h.location_seen = h.final_headers = h.status_error = false;
  h.error_text[0] = '\0';
  curl_easy_setopt(h.easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.easy, CURLOPT_HTTPHEADER, h.headers);
  // The callback holds Handles by reference. The client's destructor removes a running transfer,
  // which drops this callback unrun.
  network_.loop_->add(h.easy, [&h, done = std::move(done)](CURLcode code) { done(h.outcome(code)); });
}

}  // namespace corvanel
