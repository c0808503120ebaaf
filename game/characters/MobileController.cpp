#include "game/characters/MobileController.h"

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiRaycast.h"
#include "game/characters/RunnerRound.h"

namespace romp {

Ref<MobileController> MobileController::Instance;
float MobileController::MouseHorizontal = 0.0f;
float MobileController::MouseVertical = 0.0f;
float MobileController::Horizontal = 0.0f;
float MobileController::Vertical = 0.0f;
bool MobileController::Jump = false;

void MobileController::OnCreate() {
  Instance = this;
}

// Playing with keyboard and mouse holds the mouse from the start; Escape lets it go, a click takes it back.
void MobileController::OnStart() {
  if (!isActive && captureMouse) Input::Get().SetMouseCaptured(true);
  // The scene chose the mode it starts in; only later changes of the setting are followed.
  settingsSeen_ = Settings::Revision();
}

void MobileController::FollowSettings() {
  if (settingsSeen_ == Settings::Revision()) return;
  settingsSeen_ = Settings::Revision();
  const bool touch = Settings::Get().touchMode;
  if (touch == isActive) return;
  isActive = touch;
  joystickFingerId = mainFingerId = -1;
  MouseHorizontal = MouseVertical = Horizontal = Vertical = 0.0f;
  if (captureMouse) Input::Get().SetMouseCaptured(!touch);
  // Once the player watches others the round has put its controls away for good.
  const RunnerRound* round = RunnerRound::Instance.Get();
  const bool shown = touch && !(round && round->IsSpectating());
  for (const Ref<SceneObject>& control : touchControls) {
    if (control) control->SetActive(shown);
  }
}

void MobileController::OnUpdate() {
  FollowSettings();
  if (isActive) {
    TouchStep();
  } else {
    KeyboardStep();
  }
}

void MobileController::OnLateUpdate() {
  if (isActive) Jump = false;
}

void MobileController::OnDisable() {
  if (!isActive) Input::Get().SetMouseCaptured(false);
}

void MobileController::KeyboardStep() {
  Input& in = Input::Get();
  if (captureMouse) {
    if (in.GetKeyDown(Key::Escape)) {
      in.SetMouseCaptured(false);
    } else if (!in.MouseCaptured() && in.GetMouseButtonDown(MouseButton::Left)) {
      in.SetMouseCaptured(true);
    }
  }
  // The named axes already add the sticks: left to movement, right to the camera.
  MouseHorizontal = in.GetAxis("Mouse X");
  MouseVertical = in.GetAxis("Mouse Y");
  Horizontal = in.GetAxis("Horizontal");
  Vertical = in.GetAxis("Vertical");
  Jump = in.GetKeyDown(Key::Space) || in.GetGamepadButtonDown(Gamepad::Button::South);
}

Touch MobileController::GetTouchByFingerId(int fingerId) {
  if (const Touch* t = Input::Get().FindTouch(fingerId)) return *t;
  Touch none;
  none.fingerId = 0;
  return none;
}

bool MobileController::IsPointerOverJoystick(const Touch& touch) const {
  const int joystickLayer = Layers::NameToLayer("Joystick");
  for (const UiRaycastHit& hit : RaycastUi(touch.position)) {
    if (hit.object && hit.object->Layer() == joystickLayer) return true;
  }
  return false;
}

void MobileController::TouchStep() {
  Input& in = Input::Get();
  Horizontal = 0.0f;
  Vertical = 0.0f;
  for (const Touch& t : in.Touches()) {
    if (t.fingerId != mainFingerId && joystickFingerId == -1 && IsPointerOverJoystick(t)) {
      joystickFingerId = t.fingerId;
    }
    if (t.fingerId != joystickFingerId && mainFingerId == -1) mainFingerId = t.fingerId;
  }

  if (joystickFingerId != -1) {
    if (joystick) {
      Horizontal = joystick->Horizontal();
      Vertical = joystick->Vertical();
    }
    if (GetTouchByFingerId(joystickFingerId).phase == Touch::Phase::Ended) joystickFingerId = -1;
  } else if (const Vec2 stick = in.LeftStick(); stick != Vec2(0.0f)) {
    Horizontal = stick.x;
    Vertical = stick.y;
  }

  const float k = Clamp01(smooth * Time::DeltaTime());
  if (mainFingerId == -1) {
    MouseHorizontal += (0.0f - MouseHorizontal) * k;
    MouseVertical += (0.0f - MouseVertical) * k;
  } else {
    const Touch t = GetTouchByFingerId(mainFingerId);
    const ScreenInfo screen = CurrentPlatform() ? CurrentPlatform()->Screen() : ScreenInfo{};
    // The player's own touch sensitivity setting scales the scene's.
    const Settings& settings = Settings::Get();
    const float scale = sensitivity * settings.touchSensitivity;
    const float targetX = t.deltaPosition.x / static_cast<float>(screen.width) * scale;
    // Screen y grows downwards; a swipe up turns the camera up (down when inverted).
    const float targetY =
        -t.deltaPosition.y / static_cast<float>(screen.height) * scale * (settings.invertY ? -1.0f : 1.0f);
    MouseHorizontal += (targetX - MouseHorizontal) * k;
    MouseVertical += (targetY - MouseVertical) * k;
    if (t.phase == Touch::Phase::Ended) mainFingerId = -1;
  }
  if (in.GetGamepadButtonDown(Gamepad::Button::South)) Jump = true;
}

}  // namespace romp
