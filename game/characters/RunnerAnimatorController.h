#pragma once
// The ready-made controller of every runner character, shared by all of them.
//
// Parameters: "Move" (float 0..1: idle, walk, run), "Jump" (bool: airborne from a jump until landing),
// "Fall" (bool: falling without a jump), and the triggers "Slide" (air dive), "Dance", "Celebrate" and
// "GetUp".
// States: "Locomotion" (default; idle -> walk -> run blended by Move), "Jump", "Slide", "Fall", "Dance",
// "Celebrate", "GetUp".
// Transitions: Locomotion -> Jump while Jump; Jump or Locomotion -> Slide on Slide; Jump, Slide -> back to
// Locomotion once Jump clears; Locomotion, Jump -> Fall while Fall, back once it clears; any state -> Dance
// on Dance and -> Celebrate on Celebrate (each ends only by a jump, another trigger or a rebind); any state
// -> GetUp on GetUp, which returns to Locomotion when it ends.
#include <memory>

#include "engine/animation/AnimatorController.h"

namespace romp {

std::shared_ptr<const AnimatorController> RunnerAnimatorController();

}  // namespace romp
