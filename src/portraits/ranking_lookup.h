// The fixed values and pure rules of the ranking-portrait lookup: the name, the search address,
// the choice of a ranking entry and the texts of failed requests.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/matched_texts.h"

namespace corvanel {

inline constexpr std::string_view kRankingUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/130.0 Safari/537.36";
inline constexpr std::string_view kRankingServiceUrl = "https://www.nexon.com/api/maplestory/no-auth/ranking/v2/eu";
inline constexpr std::string_view kRankingPageUrl = "https://www.nexon.com/maplestory/rankings/europe/overall/weekly";
inline constexpr std::chrono::milliseconds kRankingConnectTimeout{10'000};
inline constexpr std::chrono::milliseconds kRankingOverallTimeout{25'000};
inline constexpr long kRankingMaxRedirects = 2;
inline constexpr std::size_t kRankingNameMaxBytes = 13;
// A ranking page is a few kilobytes; a body past this is abandoned as an unexpected response.
inline constexpr std::size_t kMaxRankingPageBytes = 10u << 20;

// Where and how a lookup talks to the network. The command uses compiled_ranking_settings();
// tests point the same code at a local server.
struct RankingSettings {
  std::string service_url;              // the search address before its query
  std::string page_url;                 // sent as Referer
  std::string ca_file;                  // empty: the system's CA store
  std::vector<std::string> connect_to;  // libcurl CONNECT_TO entries; empty outside tests
  std::chrono::milliseconds connect_timeout;
  std::chrono::milliseconds overall_timeout;
};

RankingSettings compiled_ranking_settings();

// The name trimmed of Unicode white space, or none when it is empty, longer than 13 bytes or
// holds anything but ASCII letters and digits.
std::optional<std::string> ranking_name(std::string_view name);

// The search address for one reboot_index value.
std::string ranking_search_url(std::string_view service_url, int reboot_index, std::string_view name);

// The avatar address of the page's first entry naming the character with an acceptable address.
std::optional<std::string> find_portrait_address(const nlohmann::json& page, std::string_view name);

// A failed request: a final status from 400 to 599, or a failure of the transfer described by
// its own text and the texts of its causes (client error, detail, operating system).
struct RankingRequestError {
  struct Cause {
    std::string text;
    bool timed_out = false;
  };
  int status = 0;  // non-zero for a status error
  std::string description;
  std::vector<Cause> causes;
};

std::string error_chain_text(const RankingRequestError& error);
std::string ranking_error_message(const RankingRequestError& error);

}  // namespace corvanel
