// fetch_ranking_portrait: finds a character in the rankings, downloads its avatar and keeps it
// as a managed image in the data folder.
#pragma once

#include <optional>
#include <string>

#include "bridge/command_request.h"
#include "commands/host_interfaces.h"
#include "commands/store.h"
#include "ranking_lookup.h"
#include "ranking_network.h"

namespace corvanel {

// Returns at once. done receives exactly once a "managed:" reference, null when the rankings
// do not list the character, or a message text. The transfers run on network's thread; the
// reading and writing of image files run as a task of files.
void fetch_ranking_portrait(Store& state, const std::string& name, const std::optional<std::string>& current,
                            Responder done, const RankingSettings& settings, RankingNetwork& network,
                            TaskRunner& files);

}  // namespace corvanel
