// A private X server for a test program, and the small process helpers it needs.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace corvanel::testing {

inline bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path == nullptr ? "/usr/bin:/bin" : path;
  while (!dirs.empty()) {
    const auto end = dirs.find(':');
    if (::access((std::string(dirs.substr(0, end)) + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) break;
    dirs.remove_prefix(end + 1);
  }
  return false;
}

// Starts a program with its standard input from `input` (when given) and its output discarded.
inline pid_t spawn(const std::vector<std::string>& argv, int input = -1, int keep_open = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (keep_open < 0) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? pid : -1;
}

inline void stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGCONT);
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

// A private X server for this test program.
class Xvfb {
 public:
  bool start() {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    // -noreset: by default the server resets when its last client leaves, and refuses connections
    // while it does, so a program started just after another had ended could not open the display.
    pid_ = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset", "-screen", "0", "640x480x24"},
        -1, fds[1]);
    ::close(fds[1]);
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number_.push_back(c);
    ::close(fds[0]);
    if (number_.empty()) return false;
    ::setenv("DISPLAY", (":" + number_).c_str(), 1);
    return true;
  }
  ~Xvfb() { stop(pid_); }

  // Whether the server still runs and accepts a client within `limit`: after a failed case, this
  // tells a server that is gone from a program that failed on its own.
  bool answers(std::chrono::seconds limit = std::chrono::seconds(10)) {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, nullptr, WNOHANG) != 0) {
      pid_ = -1;
      return false;
    }
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%s", number_.c_str());
    // The connection set-up of the X protocol, without authorization: byte order, version 11.0.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char status = 0xff;
    pollfd ready{.fd = socket, .events = POLLIN, .revents = 0};
    const bool answered = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                          ::write(socket, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup) &&
                          ::poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(limit).count())) == 1 &&
                          ::read(socket, &status, 1) == 1 && status == 1;
    ::close(socket);
    return answered;
  }

 private:
  pid_t pid_ = -1;
  std::string number_;
};

}  // namespace corvanel::testing
