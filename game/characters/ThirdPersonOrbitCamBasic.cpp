#include "game/characters/ThirdPersonOrbitCamBasic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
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
  if (player) cam.SetPosition(player->Position() + yaw * smoothPivotOffset + aim * smoothCamOffset);
}

}  // namespace romp
