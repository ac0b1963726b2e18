// The context thread and the start-up guard's exit statuses.
#include <gtest/gtest.h>
#include <pthread.h>

#include <climits>

#include "app/start_up.h"

namespace corvanel {
namespace {

std::size_t current_stack_size() {
  pthread_attr_t attributes;
  pthread_getattr_np(pthread_self(), &attributes);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
}

// The lambda runs on the thread that run_context_thread starts, so `seen` and `name` record that
// thread's stack size and name, not the test thread's. The AppContext it returns must come back
// through the result, which the product name checks. The 16-byte name buffer matches the Linux
// thread-name limit, terminator included.
TEST(ContextThread, RunsWithExactlyEightMebibytesAndHandsTheContextBack) {
  std::size_t seen = 0;
  std::string name(16, '\0');
  auto context = run_context_thread([&] {
    seen = current_stack_size();
    pthread_getname_np(pthread_self(), name.data(), name.size());
    platform::AppContext built;
    built.identity.product_name = "built on the thread";
    return built;
  });
  ASSERT_TRUE(context);
  EXPECT_EQ(context->identity.product_name, "built on the thread");
  EXPECT_EQ(seen, kContextStackBytes);
  EXPECT_EQ(kContextStackBytes, 8u * 1024 * 1024);
  EXPECT_STREQ(name.c_str(), "app-context");
}

TEST(ContextThread, ReportsAFailureInsideTheThread) {
  // An exception thrown by the builder becomes an error with `started` true and the exception's
  // text as the message, because the thread itself did start.
  auto context = run_context_thread([]() -> platform::AppContext { throw std::runtime_error("no configuration"); });
  ASSERT_FALSE(context);
  EXPECT_TRUE(context.error().started);
  EXPECT_EQ(context.error().message, "no configuration");
}

TEST(ContextThread, ReportsAThreadThatCannotStart) {
  // A stack size of SIZE_MAX / 2 bytes makes thread creation fail, so `started` is false and the
  // message carries an "(os error " part from the failed start.
  auto context = run_context_thread([] { return platform::AppContext{}; }, SIZE_MAX / 2);
  ASSERT_FALSE(context);
  EXPECT_FALSE(context.error().started);
  EXPECT_NE(context.error().message.find("(os error "), std::string::npos);
}

// run_guarded gives 0 for a normal return and 101 for both a StartFailure and a plain
// runtime_error. The stderr report names the 'main' thread, and for StartFailure it puts the
// message on its own line.
TEST(StartUpGuard, AnswersTheExitStatus) {
  EXPECT_EQ(run_guarded([] {}), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_guarded([] { throw StartFailure("Corvanel failed to start: cannot open display"); }), 101);
  std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("thread 'main' failed at "), std::string::npos);
  EXPECT_NE(report.find("\nCorvanel failed to start: cannot open display\n"), std::string::npos);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_guarded([] { throw std::runtime_error("anything else"); }), 101);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("anything else"), std::string::npos);
}

}  // namespace
}  // namespace corvanel
