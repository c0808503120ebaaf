#pragma once
// The particle effects of the special courses: what is left in the air when a door bursts or a block
// vanishes. Each one-shot removes its own object when its last particle ends.
#include "engine/core/Color.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Template.h"

namespace romp {

class CourseEffects {
 public:
  // Board splinters flying from a burst door, tumbling down, in the door's colour and its trim's.
  static ParticleEffect Splinters(const Color& door, const Color& trim);
  // A low cloud of dust rolling out from the foot of a burst door.
  static ParticleEffect DoorDust();
  // The puff of cloud a vanishing block leaves behind.
  static ParticleEffect BlockCloud();

  // Templates copying each, for the scene's behaviours to leave at a spot.
  static Template DoorBurst(const Color& door, const Color& trim);  // splinters and dust together
  static Template VanishCloud();
};

}  // namespace romp
