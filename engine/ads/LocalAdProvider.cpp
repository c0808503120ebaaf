#include "engine/ads/LocalAdProvider.h"

#include <algorithm>
#include <utility>

namespace romp {

// The provider's view of one placement; the placement owns it, the provider watches it weakly.
struct LocalAdProvider::Slot {
  enum class State { Idle, Loading, Loaded, Showing, Finished };

  LocalAdProvider* provider = nullptr;  // null once the provider is gone
  std::shared_ptr<AdEventQueue> queue;
  AdPlacement::Format format{};
  std::string unitId;
  std::weak_ptr<AdHandlers> handlers;
  State state = State::Idle;
  float timer = 0.0f;     // seconds left of the load or of the card's countdown
  float duration = 0.0f;  // the card's whole countdown

  // The card is on screen: counting down, or over and waiting for its close.
  bool Up() const { return state == State::Showing || state == State::Finished; }

  // Queues a call of one handler; it is dropped if the placement is gone by delivery time.
  template <class Member, class... Args>
  void Raise(Member member, Args... args) {
    queue->Post([weak = handlers, member, args...] {
      // The lock keeps the handler alive while it runs, even if it destroys its own placement.
      if (std::shared_ptr<AdHandlers> live = weak.lock(); live && (*live).*member) ((*live).*member)(args...);
    });
  }
};

class LocalAdProvider::Placement final : public AdPlacement {
 public:
  Placement(LocalAdProvider& provider, Format format, const std::string& unitId)
      : AdPlacement(format, unitId), slot_(std::make_shared<Slot>()) {
    slot_->provider = &provider;
    slot_->queue = provider.queue_;
    slot_->format = format;
    slot_->unitId = unitId;
    slot_->handlers = WeakHandlers();
  }
  std::shared_ptr<Slot> SlotRef() const { return slot_; }

  void Load() override {
    if (slot_->provider == nullptr || slot_->state != Slot::State::Idle) return;
    slot_->state = Slot::State::Loading;
    slot_->timer = slot_->provider->loadDelay;
  }
  bool IsLoaded() const override { return slot_->state == Slot::State::Loaded; }
  void Show() override {
    if (slot_->provider == nullptr || slot_->state != Slot::State::Loaded || slot_->provider->ShowingCard())
      return;
    slot_->state = Slot::State::Showing;
    slot_->timer = slot_->duration = slot_->provider->showDuration;
    slot_->Raise(&AdHandlers::opened);
  }

 private:
  std::shared_ptr<Slot> slot_;
};

LocalAdProvider::LocalAdProvider() : queue_(std::make_shared<AdEventQueue>()) {}

LocalAdProvider::~LocalAdProvider() {
  // Placements may outlive the provider; they must not reach back into it.
  for (auto& weak : slots_) {
    if (auto slot = weak.lock()) {
      slot->provider = nullptr;
      slot->state = Slot::State::Idle;
    }
  }
}

void LocalAdProvider::Initialize(std::function<void()> onDone) {
  if (onDone) queue_->Post(std::move(onDone));
}

std::unique_ptr<AdPlacement> LocalAdProvider::CreatePlacement(AdPlacement::Format format,
                                                              const std::string& unitId) {
  auto placement = std::make_unique<Placement>(*this, format, unitId);
  slots_.push_back(placement->SlotRef());
  return placement;
}

void LocalAdProvider::Update(float unscaledSeconds) {
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& w) { return w.expired(); }),
               slots_.end());
  // Advance first, deliver after: handlers may create placements, which must not disturb this loop.
  for (auto& weak : slots_) {
    std::shared_ptr<Slot> slot = weak.lock();
    if (!slot) continue;
    if (slot->state == Slot::State::Loading) {
      slot->timer -= unscaledSeconds;
      if (slot->timer > 0.0f) continue;
      if (fill) {
        slot->state = Slot::State::Loaded;
        slot->Raise(&AdHandlers::loaded);
      } else {
        slot->state = Slot::State::Idle;
        slot->Raise(&AdHandlers::failedToLoad, std::string("no ad to fill the request"));
      }
    } else if (slot->state == Slot::State::Showing) {
      slot->timer -= unscaledSeconds;
      if (slot->timer > 0.0f) continue;
      if (slot->format == AdPlacement::Format::Rewarded) {
        slot->Raise(&AdHandlers::rewarded, AdReward{rewardType, rewardAmount});
      }
      if (holdAfterCountdown) {
        slot->state = Slot::State::Finished;
      } else {
        slot->state = Slot::State::Idle;
        slot->Raise(&AdHandlers::closed);
      }
    }
  }
  queue_->Deliver();
}

std::optional<LocalAdProvider::Card> LocalAdProvider::ShowingCard() const {
  for (const auto& weak : slots_) {
    if (auto slot = weak.lock(); slot && slot->Up()) {
      return Card{slot->unitId, slot->format, std::max(slot->timer, 0.0f), slot->duration,
                  slot->state == Slot::State::Finished};
    }
  }
  return std::nullopt;
}

size_t LocalAdProvider::PlacementCount() const {
  return static_cast<size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const auto& w) { return !w.expired(); }));
}

void LocalAdProvider::CloseCard() {
  for (auto& weak : slots_) {
    if (auto slot = weak.lock(); slot && slot->Up()) {
      slot->state = Slot::State::Idle;
      slot->Raise(&AdHandlers::closed);
    }
  }
}

}  // namespace romp
