#pragma once
// The runner's clips, made of waves and easing curves instead of keyframes. They assume the body the
// character builder makes (bones as in RunnerBone.h): Root -> Body -> {Head -> {Eyes, LeftEar,
// RightEar}, LeftArm -> LeftForeArm, RightArm -> RightForeArm, LeftLeg, RightLeg, Tail}, facing +z, with
// every limb pivoting at its joint and hanging along -y at rest. Each clip is made once and shared.
#include <memory>
#include <vector>

#include "engine/animation/BoneClip.h"

namespace romp {

class RunnerClips {
 public:
  // Standing: breathing bob and squash, slight sway, a blink (2.4 s loop).
  static std::shared_ptr<const BoneClip> Idle();
  // An easy stride with a small bounce (0.9 s loop, two steps).
  static std::shared_ptr<const BoneClip> Walk();
  // Big arm and leg swing, forward lean, a bounce and squash on every step (0.5 s loop, two steps).
  static std::shared_ptr<const BoneClip> Run();
  // Launch stretch into a tuck with arms up, then held (0.5 s, once).
  static std::shared_ptr<const BoneClip> Jump();
  // Air dive: body pitched forward, arms reaching ahead, legs fluttering (0.6 s loop).
  static std::shared_ptr<const BoneClip> Slide();
  // Arms flailing, legs kicking, head looking about (0.55 s loop).
  static std::shared_ptr<const BoneClip> Fall();
  // Bouncing on the beat, arms up, hips swaying (1 s loop, two beats).
  static std::shared_ptr<const BoneClip> Dance();
  // From a crouch pitched forward up to standing with a springy overshoot (0.9 s, once).
  static std::shared_ptr<const BoneClip> GetUp();
  // Hopping with arms pumping overhead (0.7 s loop, one hop).
  static std::shared_ptr<const BoneClip> Celebrate();

  // Every clip above, in that order.
  static std::vector<std::shared_ptr<const BoneClip>> All();
};

}  // namespace romp
