/*
 * Sets the height from a sine of the game time around the position stored at start, so the bobbing
 * builds up no drift over frames.
 */
#include "game/obstacles/Pointer.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace romp {

void Pointer::OnStart() {
  startPos = GetTransform().Position();
}

void Pointer::OnUpdate() {
  if (fan) fan->Rotate(rotationSpeed * Time::DeltaTime());
  const float phase = static_cast<float>(Time::GameTime()) * moveSpeed;
  GetTransform().SetPosition(startPos + kWorldUp * moveMagnitude * std::sin(phase));
}

}  // namespace romp
