// One request from the page to the host: a command name, its arguments and where the answer goes.
#pragma once

#include <expected>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/command_args.h"

namespace corvanel {

// A command answers one JSON value or a user-facing error text.
using CommandResult = std::expected<nlohmann::json, std::string>;

// Receives the answer exactly once. The desktop bridge makes it safe to call
// from any thread (answers of worker tasks are handed to the main loop).
using Responder = std::function<void(CommandResult)>;

struct CommandRequest {
  std::string command;
  CommandArgs args;
  Responder respond;
};

}  // namespace corvanel
