#pragma once
// Our own advertising provider, with no network: a requested ad is ready after loadDelay seconds (or
// fails when fill is off), and a shown ad is a full-screen card that stays up for showDuration seconds,
// then pays its reward (rewarded placements) and closes. Time is whatever Update is given, so it runs
// headless. It draws nothing: a UI reads ShowingCard() and may call CloseCard() for a close button.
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
    float secondsLeft = 0.0f;      // until it closes by itself (seconds)
  };

  float loadDelay = 1.0f;             // from Load to Loaded or FailedToLoad (seconds)
  bool fill = true;                   // whether requests get an ad; false makes every load fail
  float showDuration = 5.0f;          // how long a card stays up before it closes by itself (seconds)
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
  // Closes the card now, as its close button would; Closed follows, with no reward.
  void CloseCard();

 private:
  class Placement;
  struct Slot;

  std::shared_ptr<AdEventQueue> queue_;
  std::vector<std::weak_ptr<Slot>> slots_;
};

}  // namespace romp
