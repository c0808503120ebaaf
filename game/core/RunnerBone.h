#pragma once
// The bones of a runner's body, as the character builder makes them and the runner clips pose them.
// Runners face +z with +y up; limbs pivot at their joint and hang along -y at rest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/animation/BoneId.h"

namespace romp {

enum class RunnerBone : std::uint8_t {
  Body,          // hips and torso: the capsule that bobs, leans and squashes
  Head,          // child of Body
  Eyes,          // scaled on y to blink
  LeftArm,       // upper arm at the -x side
  RightArm,      // upper arm at the +x side
  LeftForeArm,   // optional, child of LeftArm
  RightForeArm,  // optional, child of RightArm
  LeftLeg,
  RightLeg,
  Tail,      // optional accessory bone
  LeftEar,   // optional accessory bone
  RightEar,  // optional accessory bone
  Count
};
inline constexpr size_t kRunnerBoneCount = static_cast<size_t>(RunnerBone::Count);
static_assert(kRunnerBoneCount <= BoneId::kMax);

// Every bone's object name, indexed by bone ("LeftArm"): what Avatar::BindByName takes.
std::span<const std::string_view> RunnerBoneNames();
// The bone's name as written in the enum; empty for an index past the runner's bones.
std::string_view RunnerBoneName(BoneId bone);
// The bone of that exact name, if any.
std::optional<RunnerBone> RunnerBoneFromName(std::string_view name);

}  // namespace romp
