#pragma once
// Spectating without touching the screen: Tab, or the controller's right shoulder or top face button,
// does what the HUD's spectating control does, while that control is shown.
#include "engine/scene/Behaviour.h"

namespace romp {

class SpectateKeys : public Behaviour {
 public:
  void OnUpdate() override;
};

}  // namespace romp
