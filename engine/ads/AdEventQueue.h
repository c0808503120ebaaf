#pragma once
// Hands advertisement events from whatever thread a provider reports them on to the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace romp {

class AdEventQueue {
 public:
  // From any thread: queue an event for the main thread.
  void Post(std::function<void()> event);
  // On the main thread: runs, in order, the events queued before the call; events they post wait for
  // the next call. Returns how many ran.
  size_t Deliver();
  // Events waiting for Deliver.
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> events_;
};

}  // namespace romp
