#pragma once
// Shows a character's skins one after another, for sandboxes and showcases: the first skin at start,
// then the next one every interval, wrapping round to the first after the last.
#include "engine/scene/Behaviour.h"
#include "game/characters/PlayerSkin.h"

namespace romp {

class SkinCycler : public Behaviour {
 public:
  Ref<PlayerSkin> playerSkin;  // the character whose skins are shown
  float interval = 1.0f;       // seconds each skin is worn (scaled time)

  // Index of the skin shown now, or -1 before the start.
  int Shown() const { return shown_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Show(int index);

  int shown_ = -1;
  float worn_ = 0.0f;  // seconds the current skin has been shown
};

}  // namespace romp
