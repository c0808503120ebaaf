#pragma once
// The round's camera: orbits a followed runner with a yaw and pitch turned by camera swipes, placed
// behind and above it after all per-frame work, and in front of whatever stands between. Other code
// takes it over by switching it off.
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Types.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Layers.h"

namespace romp {

class ThirdPersonOrbitCamBasic : public Behaviour {
 public:
  static Ref<ThirdPersonOrbitCamBasic> Instance;

  Ref<Transform> player;               // the followed target
  Vec3 pivotOffset{0.0f, 1.7f, 0.0f};  // pivot above the target, turned by yaw only (m)
  Vec3 camOffset{0.0f, 0.0f, -3.0f};   // camera from the pivot, turned by yaw and pitch (m)
  float smooth = 10.0f;                // kept for the scene author; placement does not use it
  float horizontalAimingSpeed = 6.0f;  // degrees of yaw per unit of MouseHorizontal
  float verticalAimingSpeed = 6.0f;    // degrees of pitch per unit of MouseVertical
  float maxVerticalAngle = 30.0f;      // degrees
  float minVerticalAngle = -60.0f;     // degrees
  std::string XAxis = "Analog X";      // kept for the scene author; not read
  std::string YAxis = "Analog Y";
  // The camera never ends inside the course: a sphere of this radius (m) is swept from the pivot to
  // the camera's place, and the camera stops in front of the first thing it touches.
  float collisionRadius = 0.25f;
  // Layers that stand in the camera's way. The runners' own layers ("Runner", "Ragdoll") are taken out
  // at creation, so neither the followed runner nor the others passing push it in.
  uint32_t collisionMask = Layers::kAll;
  float returnSpeed = 4.0f;  // per second: how fast it eases back out once the way is clear again
  float shakeReach = 0.16f;  // m: the largest step a full-strength shake moves the camera aside
  float shakeSeconds = 0.4f;  // how long a full-strength shake takes to die away

  // A jolt the player feels, strength 0..1: the camera trembles aside (never turns, so the controls
  // keep their direction) and settles. Nothing while the player has asked for reduced motion.
  void Shake(float strength);
  // How far the shake has moved the camera from its place this frame (m, world).
  Vec3 ShakeOffset() const { return shakeOffset; }

  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

  float GetH() const { return angleH; }
  float GetV() const { return angleV; }
  void SetAngles(float h, float v) {
    angleH = h;
    angleV = v;
  }

  void SetTargetOffsets(const Vec3& newPivotOffset, const Vec3& newCamOffset) {
    targetPivotOffset = newPivotOffset;
    targetCamOffset = newCamOffset;
  }
  void ResetTargetOffsets() {
    targetPivotOffset = pivotOffset;
    targetCamOffset = camOffset;
  }
  void SetYCamOffset(float y) { targetCamOffset.y = y; }
  void SetXCamOffset(float x) { targetCamOffset.x = x; }
  void ResetYCamOffset() { targetCamOffset.y = camOffset.y; }
  void SetFOV(float customFOV) { targetFOV = customFOV; }
  void ResetFOV() { targetFOV = defaultFOV; }
  void SetMaxVerticalAngle(float angle) { targetMaxVerticalAngle = angle; }
  void ResetMaxVerticalAngle() { targetMaxVerticalAngle = maxVerticalAngle; }

 private:
  float angleH = 0.0f;
  float angleV = -20.0f;  // the camera's pitch is its negation: -20 looks 20 degrees down
  Ref<Camera> camera;
  Vec3 smoothPivotOffset{0.0f};
  Vec3 smoothCamOffset{0.0f};
  Vec3 targetPivotOffset{0.0f};
  Vec3 targetCamOffset{0.0f};
  void ApplyShake(Transform& cam);
  float defaultFOV = 60.0f;
  float targetFOV = 60.0f;
  float targetMaxVerticalAngle = 30.0f;
  float distance = -1.0f;  // m from the pivot along the camera offset; below 0 until placed
  float shake = 0.0f;      // what is left of the shake, 0..1
  Vec3 shakeOffset{0.0f};
  RandomSource shakeRandom{0x5eed5a4eULL};  // its own: a shake never moves the game's draws on
};

}  // namespace romp
