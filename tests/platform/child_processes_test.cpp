// Finding this process's children by name, and telling a running child from one that has ended
// but is not reaped yet.
#include "platform/child_processes.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace corvanel::platform {
namespace {

using namespace std::chrono_literals;

// A child that names itself `name` and waits to be killed.
pid_t start_child_named(const char* name) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_NAME, name);
    (void)::write(ready[1], "x", 1);
    for (;;) ::pause();
  }
  char byte = 0;
  (void)::read(ready[0], &byte, 1);
  ::close(ready[0]);
  ::close(ready[1]);
  return pid;
}

// A child's child that names itself `name` and waits to be killed, with the child between them.
struct Grandchild {
  pid_t parent = -1;
  pid_t pid = -1;
};

Grandchild start_grandchild_named(const char* name) {
  int ready[2];
  if (::pipe(ready) != 0) return {};
  const pid_t parent = ::fork();
  if (parent == 0) {
    const pid_t child = start_child_named(name);
    (void)::write(ready[1], &child, sizeof child);
    for (;;) ::pause();
  }
  pid_t pid = -1;
  if (::read(ready[0], &pid, sizeof pid) != sizeof pid) pid = -1;
  ::close(ready[0]);
  ::close(ready[1]);
  return {.parent = parent, .pid = pid};
}

bool listed(pid_t pid, const char* name) {
  const auto children = running_children_named(name);
  return std::find(children.begin(), children.end(), pid) != children.end();
}

TEST(ChildProcesses, ListsOnlyRunningChildrenOfTheName) {
  const pid_t page = start_child_named("WebKitWebProces");
  const pid_t other = start_child_named("other (child)");
  ASSERT_GT(page, 0);
  ASSERT_GT(other, 0);
  EXPECT_TRUE(listed(page, "WebKitWebProces"));
  EXPECT_FALSE(listed(other, "WebKitWebProces"));
  EXPECT_TRUE(listed(other, "other (child)"));  // a name with a space and parentheses
  EXPECT_TRUE(process_running(page));

  // Killed but not reaped: it no longer runs, though the system still lists it.
  ::kill(page, SIGKILL);
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (process_running(page) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  EXPECT_FALSE(process_running(page));
  EXPECT_FALSE(listed(page, "WebKitWebProces"));
  int status = 0;
  EXPECT_EQ(::waitpid(page, &status, WNOHANG), page);  // a zombie, reaped only now
  EXPECT_FALSE(process_running(page));

  ::kill(other, SIGKILL);
  ::waitpid(other, &status, 0);
  EXPECT_FALSE(process_running(other));
}

TEST(ChildProcesses, TheEndKillsThisProcesssChildrenOfTheNameAndNoOtherProcessOfIt) {
  const pid_t page = start_child_named("WebKitWebProces");
  const Grandchild other = start_grandchild_named("WebKitWebProces");
  ASSERT_GT(page, 0);
  ASSERT_GT(other.pid, 0);
  EXPECT_TRUE(listed(page, "WebKitWebProces"));
  EXPECT_FALSE(listed(other.pid, "WebKitWebProces")) << "a child's child is listed";

  EXPECT_TRUE(end_children_named("WebKitWebProces", std::chrono::steady_clock::now() + 60s));
  EXPECT_FALSE(process_running(page));
  EXPECT_TRUE(process_running(other.pid)) << "a child's child was killed";

  int status = 0;
  EXPECT_EQ(::waitpid(page, &status, 0), page);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ::kill(other.pid, SIGKILL);
  ::kill(other.parent, SIGKILL);
  ::waitpid(other.parent, &status, 0);
}

}  // namespace
}  // namespace corvanel::platform
