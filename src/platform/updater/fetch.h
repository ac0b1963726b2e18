// One HTTPS GET with libcurl, streamed to the caller: https only (redirects too), time-outs,
// a byte cap checked against the announced length and while reading.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace corvanel::platform::updater {

struct FetchOptions {
  std::string url;
  std::string what;       // what the address serves, for error texts: "the update manifest"
  std::string ca_bundle;  // empty: the system's certificate store
  long connect_timeout_ms = 10'000;
  long timeout_ms = 0;      // the whole transfer; 0 for none
  long stall_seconds = 30;  // fails when less than a byte a second arrives for this long
  std::uint64_t max_bytes = 0;
  std::string user_agent;
  // A stop requested here ends the transfer at libcurl's next progress report (at least once a
  // second, waiting for a host included) with kFetchStoppedText.
  std::stop_token stop = {};
};

inline constexpr std::string_view kFetchStoppedText = "The transfer was stopped: the program is closing.";

struct FetchSink {
  // Once, before the first chunk, with the announced length when the server sent one.
  std::function<void(std::optional<std::uint64_t>)> started;
  // Each chunk as it arrives; an error stops the transfer and becomes its error.
  std::function<std::expected<void, std::string>(std::string_view)> chunk;
};

std::expected<void, std::string> fetch(const FetchOptions& options, const FetchSink& sink);

// The whole body as text.
std::expected<std::string, std::string> fetch_text(const FetchOptions& options);

}  // namespace corvanel::platform::updater
