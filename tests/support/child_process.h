// Tests that end a child process of their own: a fork whose end is waited for with a limit, told in
// words, and a pipe on which the child reports what it did.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "exit_status.h"

namespace corvanel::testing {

// Runs body in a child process. A body that returns ends the child with status 111, which no
// case expects. The parent's buffered output is written first, or the child's exit writes it again.
inline pid_t fork_child(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    std::_Exit(111);
  }
  return child;
}

// How a child ended; one still running at the limit is killed and counts as hung.
struct Ending {
  bool hung = false;
  int status = 0;
};

inline Ending wait_for(pid_t child, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return {.hung = true, .status = status};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {.hung = false, .status = status};
}

inline bool exited_with_zero(const Ending& ending) {
  return !ending.hung && WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0;
}

inline std::string describe(const Ending& ending) {
  if (ending.hung) return "hung";
  return exit_status_text(ending.status);
}

// Lines from a child to the parent. Made before the fork; the child writes (from any thread, a
// line in one write, so lines never interleave), the parent reads once the child ended.
class ChildReport {
 public:
  ChildReport() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) std::abort();
  }
  ~ChildReport() {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  ChildReport(const ChildReport&) = delete;
  ChildReport& operator=(const ChildReport&) = delete;

  void write(std::string_view line) const {
    const std::string text = std::string(line) + "\n";
    [[maybe_unused]] const auto written = ::write(fds_[1], text.data(), text.size());
  }

  // In the parent, after the child ended: every line it wrote, in order.
  std::vector<std::string> lines() {
    ::close(fds_[1]);
    fds_[1] = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }

 private:
  int fds_[2] = {-1, -1};
};

}  // namespace corvanel::testing
