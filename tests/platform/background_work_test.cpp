// The program's end: the count of running work it waits for, the order and the exit of
// end_program, and the worker pool's tasks. end_program never returns and the worker pool is made
// once a process, so those cases run in child processes of their own that report on a pipe; this
// process itself never spawns a worker task (a fork would copy the pool without its threads).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "platform/background_work.h"
#include "platform/platform.h"

namespace corvanel::platform {
namespace {

using namespace std::chrono_literals;
using corvanel::testing::ChildReport;
using corvanel::testing::describe;
using corvanel::testing::Ending;
using corvanel::testing::exited_with_zero;
using corvanel::testing::fork_child;
using corvanel::testing::wait_for;
using Clock = std::chrono::steady_clock;

constexpr auto kLongWait = 60s;
// Work that ends at once must be seen to end well before kLongWait.
constexpr auto kWellBefore = kLongWait / 3;

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "[" + line + "] ";
  return text;
}

TEST(RunningWork, RefusesWorkOnceClosedWhetherOrNotWorkStillRuns) {
  RunningWork idle;
  ASSERT_TRUE(idle.close_and_wait(Clock::now() + kLongWait));
  EXPECT_FALSE(idle.begin());

  RunningWork busy;
  ASSERT_TRUE(busy.begin());
  EXPECT_FALSE(busy.close_and_wait(Clock::now() + 50ms));
  EXPECT_FALSE(busy.begin());
  busy.finish();
  EXPECT_TRUE(busy.close_and_wait(Clock::now() + kLongWait));
  EXPECT_FALSE(busy.begin());
}

TEST(RunningWork, WakesTheWaiterWhenTheLastPieceFinishes) {
  RunningWork work;
  constexpr int kPieces = 3;
  std::atomic<int> finished{0};
  std::vector<std::thread> pieces;
  for (int i = 0; i < kPieces; ++i) {
    ASSERT_TRUE(work.begin());
    pieces.emplace_back([&, i] {
      std::this_thread::sleep_for(100ms * (i + 1));
      ++finished;
      work.finish();
    });
  }
  const auto start = Clock::now();
  const bool ended = work.close_and_wait(start + kLongWait);
  const auto waited = Clock::now() - start;
  const int finished_then = finished.load();
  for (auto& piece : pieces) piece.join();
  EXPECT_TRUE(ended);
  EXPECT_EQ(finished_then, kPieces) << "the waiter went on before the last piece finished";
  EXPECT_LT(waited, kWellBefore) << "the waiter was woken by the deadline, not by the last piece";
}

TEST(RunningWork, AnswersFalseWhenTheDeadlinePassesWithWorkRunning) {
  RunningWork work;
  ASSERT_TRUE(work.begin());
  ASSERT_TRUE(work.begin());
  work.finish();  // one of the two still runs
  EXPECT_FALSE(work.close_and_wait(Clock::now() + 200ms));
  work.finish();
}

// Reported by an atexit handler: only the normal exit runs it.
constexpr const char* kNormalExit = "normal exit";
ChildReport* exit_report = nullptr;

// Each case runs end_program in a child with `ends`; every end reports that it ran.
struct EndCase {
  const char* name;
  std::vector<bool> answers;   // what each end answers
  bool hands_over = false;     // the first end hands a task to the worker pool
  bool task_outlives = false;  // that task is still running at the deadline
  std::chrono::milliseconds wait = kLongWait;
  bool normal_exit;
};

std::vector<std::string> end_program_in_child(const EndCase& c, Ending& ending) {
  ChildReport report;
  const pid_t child = fork_child([&] {
    exit_report = &report;
    std::atexit([] { exit_report->write(kNormalExit); });
    std::vector<BackgroundWorkEnd> ends;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      ends.push_back([&, i](Deadline) {
        report.write("end " + std::to_string(i));
        if (i == 0 && c.hands_over) {
          spawn_worker_task([&] {
            if (c.task_outlives) std::this_thread::sleep_for(kLongWait);
            report.write("handed-over task ran");
          });
        }
        return static_cast<bool>(c.answers[i]);
      });
    }
    end_program(ends, c.wait);
  });
  ending = wait_for(child, std::chrono::duration_cast<std::chrono::seconds>(kWellBefore));
  return report.lines();
}

TEST(EndProgram, CallsEveryEndThenExitsNormallyOnlyWhenEverythingEnded) {
  const EndCase cases[] = {
      {.name = "every end answers true", .answers = {true, true, true}, .normal_exit = true},
      {.name = "the first end answers false", .answers = {false, true, true}, .wait = 200ms, .normal_exit = false},
      {.name = "a middle end answers false", .answers = {true, false, true}, .wait = 200ms, .normal_exit = false},
      {.name = "the last end answers false", .answers = {true, true, false}, .wait = 200ms, .normal_exit = false},
      {.name = "an end hands a task to the worker pool",
       .answers = {true, true},
       .hands_over = true,
       .normal_exit = true},
      {.name = "the worker pool's task still runs at the deadline",
       .answers = {true, true},
       .hands_over = true,
       .task_outlives = true,
       .wait = 200ms,
       .normal_exit = false},
  };
  for (const EndCase& c : cases) {
    Ending ending;
    const auto lines = end_program_in_child(c, ending);
    EXPECT_TRUE(exited_with_zero(ending)) << c.name << ": " << describe(ending);
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_TRUE(contains(lines, "end " + std::to_string(i)))
          << c.name << ": end " << i << " was not called; " << joined(lines);
    }
    if (c.hands_over && !c.task_outlives) {
      EXPECT_TRUE(contains(lines, "handed-over task ran")) << c.name << ": " << joined(lines);
    }
    EXPECT_EQ(contains(lines, kNormalExit), c.normal_exit)
        << c.name
        << (c.normal_exit ? ": the exit skipped the exit-time cleanup" : ": the exit ran the exit-time cleanup") << "; "
        << joined(lines);
    // The normal exit comes last, once the handed-over task ran.
    if (c.normal_exit) {
      EXPECT_EQ(lines.empty() ? "" : lines.back(), kNormalExit) << c.name << "; " << joined(lines);
    }
  }
}

TEST(EndProgram, CutsAnExitTimeCleanupThatRunsPastTheDeadline) {
  ChildReport report;
  const pid_t child = fork_child([&] {
    exit_report = &report;
    // A library's cleanup that waits far longer than the end may.
    std::atexit([] {
      exit_report->write("exit-time cleanup began");
      std::this_thread::sleep_for(kLongWait);
      exit_report->write("exit-time cleanup finished");
    });
    end_program({[](Deadline) { return true; }}, 500ms);
  });
  const Ending ending = wait_for(child, std::chrono::duration_cast<std::chrono::seconds>(kWellBefore));
  EXPECT_TRUE(exited_with_zero(ending)) << describe(ending);
  EXPECT_EQ(report.lines(), std::vector<std::string>{"exit-time cleanup began"});
}

// The worker pool in a child: a task that is running when the pool's end begins.
struct PoolCase {
  const char* name;
  std::chrono::milliseconds task_runs;  // how long the task runs once started
  std::chrono::milliseconds deadline;   // the pool's end waits this long
  bool ended;                           // what the end answers
};

TEST(WorkerPool, EndWaitsForARunningTaskAndThenRunsNoMore) {
  const PoolCase cases[] = {
      {.name = "a task that finishes well before the deadline",
       .task_runs = 300ms,
       .deadline = kLongWait,
       .ended = true},
      {.name = "a task that runs past the deadline", .task_runs = kLongWait, .deadline = 200ms, .ended = false},
  };
  for (const PoolCase& c : cases) {
    ChildReport report;
    const pid_t child = fork_child([&] {
      std::promise<void> started;
      std::atomic<bool> finished{false};
      spawn_worker_task([&] {
        started.set_value();
        std::this_thread::sleep_for(c.task_runs);
        finished = true;
      });
      if (started.get_future().wait_for(kLongWait) != std::future_status::ready) std::_Exit(2);
      const auto start = Clock::now();
      const bool ended = end_worker_tasks(start + c.deadline);
      const auto waited = Clock::now() - start;
      report.write(std::string("ended ") + (ended ? "true" : "false"));
      report.write(std::string("task finished: ") + (finished ? "yes" : "no"));
      report.write(std::string("waited well before the deadline: ") + (waited < kWellBefore ? "yes" : "no"));
      // Work handed over once the pool ended is let go unrun before the hand-over returns.
      std::atomic<bool> late_ran{false};
      const auto held = std::make_shared<int>(0);
      spawn_worker_task([&late_ran, held] { late_ran = true; });
      report.write(std::string("late task kept: ") + (held.use_count() > 1 ? "yes" : "no"));
      report.write(std::string("late task ran: ") + (late_ran ? "yes" : "no"));
      std::_Exit(0);
    });
    const Ending ending = wait_for(child, std::chrono::duration_cast<std::chrono::seconds>(kWellBefore));
    const auto lines = report.lines();
    EXPECT_TRUE(exited_with_zero(ending)) << c.name << ": " << describe(ending);
    const std::vector<std::string> expected = {
        std::string("ended ") + (c.ended ? "true" : "false"),
        std::string("task finished: ") + (c.ended ? "yes" : "no"),
        "waited well before the deadline: yes",
        "late task kept: no",
        "late task ran: no",
    };
    EXPECT_EQ(lines, expected) << c.name;
  }
}

}  // namespace
}  // namespace corvanel::platform
