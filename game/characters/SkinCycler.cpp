#include "game/characters/SkinCycler.h"

#include "engine/time/Time.h"
#include "game/characters/PlayerSkin.h"

namespace romp {

void SkinCycler::OnStart() {
  Show(0);
}

void SkinCycler::OnUpdate() {
  if (!playerSkin || playerSkin->skins.empty()) return;
  worn_ += Time::DeltaTime();
  if (interval > 0.0f && worn_ >= interval) {
    // Carry the remainder so the rhythm does not drift with the frame time.
    worn_ -= interval;
    Show((shown_ + 1) % static_cast<int>(playerSkin->skins.size()));
  }
}

void SkinCycler::Show(int index) {
  if (!playerSkin || index < 0 || index >= static_cast<int>(playerSkin->skins.size())) return;
  playerSkin->SetSkin(&playerSkin->skins[static_cast<size_t>(index)]);
  shown_ = index;
}

}  // namespace romp
