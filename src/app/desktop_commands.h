// The program's commands on the desktop: the command context with the native pickers, the
// clipboard and the worker threads, handed to invoke_handler.
#pragma once

#include "bridge/command_request.h"
#include "platform/platform.h"

namespace corvanel {

// The command handler that run_app registers; false for a name that matches no command.
bool handle_desktop_command(CommandRequest request, const platform::AppHandle& app);

}  // namespace corvanel
