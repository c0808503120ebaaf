#pragma once
// What the level sequence needs of the menu: its reward screen, called once the menu scene has loaded
// after a tournament. The menu derives from this (in place of Behaviour), sets Instance at creation and
// implements Reward. Like every scene-bound Instance it is never cleared and reads as absent once its
// scene is gone.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class MenuRewardTarget : public Behaviour {
 public:
  // The menu of the loaded menu scene, if it has set itself.
  static Ref<MenuRewardTarget> Instance;

  // Pays out the tournament's results and empties the level sequence's lists.
  virtual void Reward() = 0;
};

}  // namespace romp
