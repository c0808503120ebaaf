#include "game/characters/ThirdPersonOrbitCamBasic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/characters/MobileController.h"

namespace romp {

Ref<ThirdPersonOrbitCamBasic> ThirdPersonOrbitCamBasic::Instance;

void ThirdPersonOrbitCamBasic::OnCreate() {
  Instance = this;
  camera = Owner().GetComponent<Camera>();
  smoothPivotOffset = targetPivotOffset = pivotOffset;
  smoothCamOffset = targetCamOffset = camOffset;
  defaultFOV = targetFOV = camera ? camera->fieldOfView : 60.0f;
  if (player) angleH = EulerAngles(player->Rotation()).y;
  targetMaxVerticalAngle = maxVerticalAngle;
  for (const char* runners : {"Runner", "Ragdoll"}) {
    const int layer = Layers::NameToLayer(runners);
    if (layer >= 0) collisionMask &= ~Layers::Bit(layer);
  }
  if (camOffset.y > 0.0f) {
    Log::Warning(
        "Vertical Cam Offset (Y) will be ignored during collisions!\n"
        "It is recommended to set all vertical offset in Pivot Offset.");
  }
}

void ThirdPersonOrbitCamBasic::OnLateUpdate() {
  // The swipe values are already per-frame amounts: no frame time here.
  angleH += MobileController::MouseHorizontal * horizontalAimingSpeed;
  angleV = std::max(
      std::min(angleV + MobileController::MouseVertical * verticalAimingSpeed, targetMaxVerticalAngle),
      minVerticalAngle);
  const Quat yaw = Euler(Vec3(0.0f, angleH, 0.0f));
  const Quat aim = Euler(Vec3(-angleV, angleH, 0.0f));
  Transform& cam = GetTransform();
  cam.SetRotation(aim);
  if (camera) camera->fieldOfView += (targetFOV - camera->fieldOfView) * Clamp01(Time::DeltaTime());
  if (!player) return;
  const Vec3 pivot = player->Position() + yaw * smoothPivotOffset;
  const Vec3 offset = aim * smoothCamOffset;
  const float full = glm::length(offset);
  if (!(full > 0.0f)) {
    cam.SetPosition(pivot);
    return;
  }
  float clear = full;
  RaycastHit hit;
  if (collisionRadius > 0.0f && Physics::SphereCast(pivot, collisionRadius, offset, hit, full, collisionMask,
                                                    Physics::TriggerQuery::Ignore)) {
    clear = hit.distance;
  }
  // In at once, so it is never inside anything; back out gently, so a pole sweeping past does not
  // make it jump.
  if (distance < 0.0f || clear <= distance) {
    distance = clear;
  } else {
    // Slowing as it nears its place, but arriving: never slower than half a metre a second.
    const float dt = Time::DeltaTime();
    const float step = std::max((clear - distance) * Clamp01(returnSpeed * dt), 0.5f * dt);
    distance = std::min(clear, distance + step);
  }
  cam.SetPosition(pivot + offset * (distance / full));
  ApplyShake(cam);
}

void ThirdPersonOrbitCamBasic::Shake(float strength) {
  if (Settings::Get().reduceMotion) return;
  shake = std::max(shake, Clamp01(strength));
}

void ThirdPersonOrbitCamBasic::ApplyShake(Transform& cam) {
  shakeOffset = Vec3(0.0f);
  if (Settings::Get().reduceMotion) shake = 0.0f;
  if (shake <= 0.0f) return;
  // Squared, so a strong jolt is felt and a weak one barely.
  const float reach = shakeReach * shake * shake;
  shakeOffset =
      (cam.Right() * shakeRandom.Range(-1.0f, 1.0f) + cam.Up() * shakeRandom.Range(-1.0f, 1.0f)) * reach;
  cam.SetPosition(cam.Position() + shakeOffset);
  shake = std::max(0.0f, shake - Time::DeltaTime() / std::max(shakeSeconds, 1e-3f));
}

void ThirdPersonOrbitCamBasic::OnEnable() {
  // Taken over and handed back: placed afresh, not eased out from where it was.
  distance = -1.0f;
}

}  // namespace romp
