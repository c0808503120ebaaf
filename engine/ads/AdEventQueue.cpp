#include "engine/ads/AdEventQueue.h"

#include <utility>

namespace romp {

void AdEventQueue::Post(std::function<void()> event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

size_t AdEventQueue::Deliver() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(events_);
  }
  // Run outside the lock: a handler may post, or create and load a new placement.
  for (auto& event : batch) event();
  return batch.size();
}

size_t AdEventQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

}  // namespace romp
