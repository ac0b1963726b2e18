/*
 * Finds this process's children by scanning /proc: each numeric entry's stat line is read and
 * parsed for name, state and parent. A process is kept when its parent is this process, its name
 * matches and its state is not a dead or zombie one. end_children_named sends SIGKILL to each
 * match, then rescans every 2 ms until none is left or the deadline passes. process_running reads
 * one process's stat line alone.
 */
#include "child_processes.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace corvanel::platform {
namespace {

struct ProcessStatus {
  std::string name;
  char state = '?';
  pid_t parent = 0;
};

// /proc/PID/stat: "PID (NAME) STATE PPID ...", where NAME may itself hold spaces and parentheses.
std::optional<ProcessStatus> status_of(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const auto open = line.find('(');
  const auto close = line.rfind(')');
  // The name lies between the first '(' and the last ')', so "12 (a) b) S 1 ..." gives name "a)
  // b", state 'S' two bytes past ')' and parent 1 four bytes past it; a line too short to reach
  // the parent is refused.
  if (open == std::string::npos || close == std::string::npos || close < open || close + 4 > line.size()) {
    return std::nullopt;
  }
  ProcessStatus status{.name = line.substr(open + 1, close - open - 1), .state = line[close + 2], .parent = 0};
  const char* parent = line.data() + close + 4;
  std::from_chars(parent, line.data() + line.size(), status.parent);
  return status;
}

// 'Z' is a zombie and 'X' or 'x' a dead process; every other state counts as running.
bool runs(const ProcessStatus& status) { return status.state != 'Z' && status.state != 'X' && status.state != 'x'; }

}  // namespace

std::vector<pid_t> running_children_named(std::string_view name) {
  std::vector<pid_t> children;
  const pid_t self = ::getpid();
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", failed)) {
    const std::string file = entry.path().filename().string();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(file.data(), file.data() + file.size(), pid);
    if (error != std::errc() || end != file.data() + file.size()) continue;
    const auto status = status_of(pid);
    if (status && status->parent == self && status->name == name && runs(*status)) children.push_back(pid);
  }
  return children;
}

bool end_children_named(std::string_view name, std::chrono::steady_clock::time_point deadline) {
  for (pid_t child : running_children_named(name)) ::kill(child, SIGKILL);
  while (!running_children_named(name).empty()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

bool process_running(pid_t pid) {
  const auto status = status_of(pid);
  return status && runs(*status);
}

}  // namespace corvanel::platform
