// How a child process ended, in words for a test's failure message.
#pragma once

#include <sys/wait.h>

#include <cstring>
#include <string>

namespace corvanel::testing {

inline std::string exit_status_text(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace corvanel::testing
