// Lookup settings whose publisher hosts lead to a local HTTPS server, for the lookup's tests.
#pragma once

#include <chrono>
#include <string>

#include "local_https_server.h"
#include "portraits/ranking_lookup.h"

namespace corvanel::testing {

inline RankingSettings local_ranking_settings(const LocalHttpsServer& server,
                                              std::chrono::milliseconds overall_timeout) {
  const std::string port = std::to_string(server.port());
  return {.service_url = "https://www.nexon.com/rank",
          .page_url = "https://www.nexon.com/page",
          .ca_file = server.ca_file().string(),
          .connect_to = {"www.nexon.com:443:127.0.0.1:" + port, "msavatar1.nexon.net:443:127.0.0.1:" + port,
                         "msavatar2.nexon.net:443:127.0.0.1:" + port},
          .connect_timeout = std::chrono::seconds(5),
          .overall_timeout = overall_timeout};
}

}  // namespace corvanel::testing
