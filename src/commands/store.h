// The host's shared state: the chosen data folder behind the process's only lock.
#pragma once

#include <atomic>
#include <exception>
#include <expected>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvanel {

inline constexpr const char* kPoisonedLockText = "poisoned lock: another task failed inside";

class Store;

// Holds the Store's lock. When an exception unwinds through a holder, the lock is
// marked poisoned for good: the state may be half-changed, so nobody may rely on it.
class StoreLock {
 public:
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&&) = delete;
  StoreLock(const StoreLock&) = delete;
  ~StoreLock();

  std::optional<std::filesystem::path>& data_folder();

  // The text this process last wrote to a data file. An old data file with exactly these
  // bytes is known to pass the check and to be in re-printed form already.
  std::string& last_saved_text();

  // The data folders already cleared of leftover temporary files by this process.
  std::vector<std::filesystem::path>& swept_folders();

 private:
  friend class Store;
  explicit StoreLock(Store& store);

  Store* store_;
  int exceptions_at_entry_;
};

class Store {
 public:
  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The lock, or kPoisonedLockText when an earlier holder failed inside.
  std::expected<StoreLock, std::string> lock();

  bool poisoned() const { return poisoned_.load(); }

 private:
  friend class StoreLock;
  std::mutex mutex_;
  std::atomic<bool> poisoned_{false};
  std::optional<std::filesystem::path> data_folder_;
  std::string last_saved_text_;
  std::vector<std::filesystem::path> swept_folders_;
};

}  // namespace corvanel
