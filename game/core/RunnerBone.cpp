/*
 * Converts between runner bones and their object names through one table indexed by bone.
 */
#include "game/core/RunnerBone.h"

#include <array>

namespace romp {
namespace {

// Must keep the enum's order; a missing entry would still compile, as an empty name.
constexpr std::array<std::string_view, kRunnerBoneCount> kNames = {
    "Body",         "Head",    "Eyes",     "LeftArm", "RightArm", "LeftForeArm",
    "RightForeArm", "LeftLeg", "RightLeg", "Tail",    "LeftEar",  "RightEar"};

}  // namespace

std::span<const std::string_view> RunnerBoneNames() {
  return kNames;
}

std::string_view RunnerBoneName(BoneId bone) {
  return bone.index < kRunnerBoneCount ? kNames[bone.index] : std::string_view();
}

// Scans for an exact, case-sensitive match: "Tail" is found at i = 9, which is RunnerBone::Tail.
std::optional<RunnerBone> RunnerBoneFromName(std::string_view name) {
  for (size_t i = 0; i < kRunnerBoneCount; ++i) {
    if (kNames[i] == name) return static_cast<RunnerBone>(i);
  }
  return std::nullopt;
}

}  // namespace romp
