// The Store's lock and its poisoning.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data_folder.h"
#include "store.h"

namespace corvanel {
namespace {

// A new Store has no folder until one is set under its lock.
TEST(Store, StartsWithoutAFolder) {
  Store store;
  EXPECT_EQ(require_data_folder(store).error(), "Choose a data folder first");
  store.lock()->data_folder() = "/data";
  EXPECT_EQ(*require_data_folder(store), "/data");
}

// A second failed attempt shows a failed lock does not clear the poisoning, and
// require_data_folder answers the same text because it also takes the lock.
TEST(Store, AnExceptionWhileLockedPoisonsItForGood) {
  Store store;
  store.lock()->data_folder() = "/data";
  EXPECT_THROW(
      {
        auto lock = store.lock();
        throw std::runtime_error("failed inside");
      },
      std::runtime_error);
  EXPECT_TRUE(store.poisoned());
  for (int attempt = 0; attempt < 2; ++attempt) {
    auto lock = store.lock();
    ASSERT_FALSE(lock.has_value());
    EXPECT_EQ(lock.error(), "poisoned lock: another task failed inside");
  }
  EXPECT_EQ(require_data_folder(store).error(), "poisoned lock: another task failed inside");
}

// The lock is taken and released inside a destructor while another exception is already unwinding.
// Only an exception that starts while the lock is held poisons the Store, not one already in
// flight.
TEST(Store, AnExceptionAlreadyInFlightWhenLockingDoesNotPoison) {
  Store store;
  struct LocksWhileUnwinding {
    Store& store;
    // The result is discarded, so the lock is released at the end of this statement, still during
    // the unwinding.
    ~LocksWhileUnwinding() { (void)store.lock(); }
  };
  try {
    LocksWhileUnwinding guard{store};
    throw std::runtime_error("elsewhere");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(store.poisoned());
}

}  // namespace
}  // namespace corvanel
