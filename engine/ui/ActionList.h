#pragma once
// The actions a UI control runs when something happens to it (a click, the end of an edit).
// Actions run in the order they were added; one that changes the list while it runs (a pop-up's
// confirm action that removes every action) does not disturb the actions of the running call.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace romp {

template <class... Args>
class ActionList {
 public:
  using Action = std::function<void(Args...)>;

  void AddListener(Action action) {
    if (action) actions_.push_back(std::make_shared<Action>(std::move(action)));
  }
  void RemoveAllListeners() { actions_.clear(); }
  size_t ListenerCount() const { return actions_.size(); }
  // Runs every action that was in the list when the call began.
  void Invoke(Args... args) const {
    const auto running = actions_;
    for (const auto& a : running) (*a)(args...);
  }

 private:
  std::vector<std::shared_ptr<Action>> actions_;
};

}  // namespace romp
