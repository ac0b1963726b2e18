// The Store's poisoning lock.
#include "store.h"

namespace corvanel {

// Counting the exceptions already in flight lets a lock taken while another exception unwinds stay
// unpoisoned unless a new one escapes through it.
StoreLock::StoreLock(Store& store) : store_(&store), exceptions_at_entry_(std::uncaught_exceptions()) {}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : store_(other.store_), exceptions_at_entry_(other.exceptions_at_entry_) {
  other.store_ = nullptr;
}

StoreLock::~StoreLock() {
  // A moved-from holder has a null store and neither poisons nor unlocks, so the mutex is released
  // once.
  if (store_ == nullptr) return;
  if (std::uncaught_exceptions() > exceptions_at_entry_) store_->poisoned_.store(true);
  store_->mutex_.unlock();
}

std::optional<std::filesystem::path>& StoreLock::data_folder() { return store_->data_folder_; }

std::string& StoreLock::last_saved_text() { return store_->last_saved_text_; }

std::vector<std::filesystem::path>& StoreLock::swept_folders() { return store_->swept_folders_; }

std::expected<StoreLock, std::string> Store::lock() {
  mutex_.lock();
  // Checked after acquiring, so a poisoning by the previous holder just before it unlocked is
  // seen; the mutex is released again before refusing.
  if (poisoned_.load()) {
    mutex_.unlock();
    return std::unexpected(std::string(kPoisonedLockText));
  }
  return StoreLock(*this);
}

}  // namespace corvanel
