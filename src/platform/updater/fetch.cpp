// The updater's libcurl transfers.
#include "fetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "bridge/matched_texts.h"

namespace corvanel::platform::updater {
namespace {

// Shared by the write and progress callbacks of one transfer; once either sets stop_reason, fetch
// returns it instead of libcurl's own error code.
struct Transfer {
  const FetchOptions& options;
  const FetchSink& sink;
  CURL* curl;
  bool started = false;
  std::uint64_t received = 0;
  std::optional<std::string> stop_reason;
};

// With what "the update manifest" and max_bytes 2097152, this gives "The update manifest exceeds 2
// MiB."; with max_bytes 1000 it gives "The update manifest exceeds 1000 bytes."
std::string over_cap(const FetchOptions& options) {
  return "The " + options.what.substr(options.what.starts_with("the ") ? 4 : 0) + " exceeds " +
         (options.max_bytes % (1 << 20) == 0 ? std::to_string(options.max_bytes >> 20) + " MiB"
                                             : std::to_string(options.max_bytes) + " bytes") +
         ".";
}

// libcurl's write callback, where the size argument is always 1, so length is the chunk's byte
// count; returning anything but length makes libcurl fail with CURLE_WRITE_ERROR.
std::size_t on_body(char* data, std::size_t, std::size_t length, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (!transfer.started) {
    transfer.started = true;
    // Without a Content-Length, libcurl reports -1 here and started gets nullopt.
    curl_off_t announced = -1;
    curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    std::optional<std::uint64_t> length_known;
    if (announced >= 0) length_known = static_cast<std::uint64_t>(announced);
    // A body announced larger than the cap is refused before any byte reaches the sink: a 2 MiB
    // Content-Length against a 1 MiB cap stops here.
    if (length_known && *length_known > transfer.options.max_bytes) {
      transfer.stop_reason = over_cap(transfer.options);
      return CURL_WRITEFUNC_ERROR;
    }
    if (transfer.sink.started) transfer.sink.started(length_known);
  }
  // Counted before the sink sees the chunk, so the chunk that crosses the cap is never handed
  // over: with a 100-byte cap, chunks of 60 and 50 bytes pass the first and stop at 110.
  transfer.received += length;
  if (transfer.received > transfer.options.max_bytes) {
    transfer.stop_reason = over_cap(transfer.options);
    return CURL_WRITEFUNC_ERROR;
  }
  if (transfer.sink.chunk) {
    if (auto taken = transfer.sink.chunk(std::string_view(data, length)); !taken) {
      transfer.stop_reason = taken.error();
      return CURL_WRITEFUNC_ERROR;
    }
  }
  return length;
}

// Installed only when the token can be stopped; returning nonzero makes libcurl abort, and fetch
// then reports stop_reason instead of the abort code.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (!transfer.options.stop.stop_requested()) return 0;
  transfer.stop_reason = std::string(kFetchStoppedText);
  return 1;
}

// These codes get kUpdateNetworkErrorPrefix in the error text instead of "Could not fetch ".
bool is_network_failure(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SSL_CONNECT_ERROR: return true;
    default: return false;
  }
}

}  // namespace

std::expected<void, std::string> fetch(const FetchOptions& options, const FetchSink& sink) {
  static std::once_flag initialised;
  // call_once runs curl_global_init once per process, even when several threads fetch at the same
  // time.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // A stop requested before the call skips the network entirely.
  if (options.stop.stop_requested()) return std::unexpected(std::string(kFetchStoppedText));

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::unexpected("Could not fetch " + options.what + ": " + kNetworkLibraryText);
  Transfer transfer{.options = options, .sink = sink, .curl = curl.get(), .stop_reason = {}};
  // libcurl writes its detailed message here on failure; it starts zeroed so that an empty buffer
  // shows no message was written.
  char error_text[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, options.url.c_str());
  // The first request and every redirect must be https; any other scheme ends with
  // CURLE_UNSUPPORTED_PROTOCOL, which gets its own message below.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  // An HTTP status of 400 or above fails the transfer instead of streaming the error page into the
  // sink.
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  // libcurl then uses no signals, which matters because transfers run on worker threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Stopped during a name lookup, the transfer leaves the resolver's thread to finish on its own:
  // joining it would hold the stop for the resolver's whole time-out (5 s by default).
  curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, options.connect_timeout_ms);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, options.timeout_ms);
  // Together with stall_seconds: less than 1 byte a second for that long aborts with
  // CURLE_OPERATION_TIMEDOUT, which counts as a network failure.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, options.stall_seconds);
  curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, 256L * 1024);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error_text);
  if (!options.user_agent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, options.user_agent.c_str());
  if (!options.ca_bundle.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, options.ca_bundle.c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  // Without a stoppable token, progress reports stay off and on_progress is never called.
  if (options.stop.stop_possible()) {
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  }

  CURLcode code = curl_easy_perform(handle);
  // A callback's reason is checked first, because the code alone would only say that a callback
  // ended the transfer.
  if (transfer.stop_reason) return std::unexpected(*transfer.stop_reason);
  if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    return std::unexpected("Could not fetch " + options.what + ": its address or a redirect is not https.");
  }
  if (code != CURLE_OK) {
    // Uses libcurl's specific message from the buffer when there is one, or else the generic text
    // for the code.
    std::string detail = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    return std::unexpected((is_network_failure(code) ? kUpdateNetworkErrorPrefix : "Could not fetch ") + options.what +
                           ": " + detail);
  }
  // A zero-byte body never calls on_body, so started is called here, once, with 0.
  if (!transfer.started && sink.started) sink.started(0);  // an empty body
  return {};
}

// Collects every chunk into one string, bounded by options.max_bytes; at 0, only an empty body
// passes.
std::expected<std::string, std::string> fetch_text(const FetchOptions& options) {
  std::string body;
  auto fetched =
      fetch(options, {.started = {}, .chunk = [&](std::string_view chunk) -> std::expected<void, std::string> {
                        body.append(chunk);
                        return {};
                      }});
  if (!fetched) return std::unexpected(fetched.error());
  return body;
}

}  // namespace corvanel::platform::updater
