// The program's own child processes as the system lists them, so that the end can find the
// page's processes and wait until none of them runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string_view>
#include <vector>

namespace corvanel::platform {

// The running children of this process whose command name (at most 15 characters, as the system
// keeps it) is `name`. Children that have already ended and wait to be reaped are left out.
std::vector<pid_t> running_children_named(std::string_view name);

// Kills every running child of this process named `name` and waits until none runs; true when
// that happened before `deadline`. Processes of that name that are not this process's children
// (another program's, or a child's child) are left alone.
bool end_children_named(std::string_view name, std::chrono::steady_clock::time_point deadline);

// Whether `pid` names a process that still runs: neither gone nor ended and waiting to be reaped.
bool process_running(pid_t pid);

}  // namespace corvanel::platform
