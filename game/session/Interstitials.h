#pragma once
// What the level sequence needs of the advertisements: the interstitial it shows between rounds, and
// whether the ad on screen is waiting for the player to close it. The advertisement manager derives
// from this (in place of Behaviour) and sets Instance when it claims the run; like every scene-bound
// Instance it reads as absent once its object is gone.
#include "engine/ads/AdPlacement.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class Interstitials : public Behaviour {
 public:
  // The advertisement manager of the run, if one has claimed it.
  static Ref<Interstitials> Instance;

  // True from the moment an interstitial is shown until its close is reported. The level sequence sets
  // it before showing; the interstitial's closed handler clears it.
  bool IsIntertitialShowing = false;

  // The current interstitial placement (null before start).
  virtual AdPlacement* InterstitialAd() const = 0;
  // True while the ad on screen has its close control up: that time is the player's, not the ad's.
  virtual bool WaitsForClose() const = 0;
};

}  // namespace romp
