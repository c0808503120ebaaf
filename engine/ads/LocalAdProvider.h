#pragma once
// Our own advertising provider, with no network: a requested ad is ready after loadDelay seconds (or
// fails when fill is off), and a shown ad is a full-screen card that counts down showDuration seconds,
// then pays its reward (rewarded placements) and closes, or, with holdAfterCountdown, stays up until
// CloseCard. Closing a card before its countdown ends pays nothing. Time is whatever Update is given, so
// it runs headless. It draws nothing: a UI reads ShowingCard() and calls CloseCard() for its close control.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdProvider.h"

namespace romp {

class LocalAdProvider final : public AdProvider {
 public:
  // The card that a shown ad puts over the game.
  struct Card {
    std::string unitId;            // the placement's ad unit identifier
    AdPlacement::Format format{};  // rewarded or interstitial
    float secondsLeft = 0.0f;      // of the countdown (seconds)
    float duration = 0.0f;         // the whole countdown (seconds)
    bool finished = false;         // the countdown is over (and a rewarded ad has paid); waits for its close
  };

  float loadDelay = 1.0f;             // from Load to Loaded or FailedToLoad (seconds)
  bool fill = true;                   // whether requests get an ad; false makes every load fail
  float showDuration = 5.0f;          // the card's countdown (seconds)
  bool holdAfterCountdown = false;    // a card whose countdown is over stays up until CloseCard
  std::string rewardType = "reward";  // reported with Rewarded
  double rewardAmount = 1.0;

  LocalAdProvider();
  ~LocalAdProvider() override;

  void Initialize(std::function<void()> onDone) override;
  std::unique_ptr<AdPlacement> CreatePlacement(AdPlacement::Format format,
                                               const std::string& unitId) override;
  void Update(float unscaledSeconds) override;

  // The card on screen, if any (one at a time; Show does nothing while a card is up).
  std::optional<Card> ShowingCard() const;
  // Placements made by this provider that still exist.
  size_t PlacementCount() const;
  // Closes the card now, as its close control would; Closed follows, with no reward unless the countdown
  // was over.
  void CloseCard();

 private:
  class Placement;
  struct Slot;

  std::shared_ptr<AdEventQueue> queue_;
  std::vector<std::weak_ptr<Slot>> slots_;
};

}  // namespace romp
