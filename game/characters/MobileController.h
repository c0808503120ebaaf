#pragma once
// Turns the player's physical input into the five global input values of the game: movement, camera
// turn and a one-frame jump. Touch mode tracks a joystick finger and a camera finger; keyboard mode
// reads keys and mouse; a game controller drives the same values in both. A change of the touch
// controls setting while it runs switches the mode at once and shows or hides the touch controls; the
// swipe sensitivity and the vertical inversion settings scale the camera swipes.
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/OnScreenJoystick.h"

namespace romp {

class MobileController : public Behaviour {
 public:
  static Ref<MobileController> Instance;

  bool isActive = false;  // touch mode; keyboard and mouse otherwise
  // Swipe (fraction of the screen per frame) to camera-turn values, times the touchSensitivity setting.
  float sensitivity = 1.0f;
  float smooth = 10.0f;  // per second: how fast the camera-turn values follow their target
  Ref<OnScreenJoystick> joystick;
  bool captureMouse = true;  // keyboard mode holds the mouse while playing; Escape lets it go
  std::vector<Ref<SceneObject>> touchControls;  // shown while touch mode is on (joystick, jump button)

  // The global input values; they keep their values across scene changes.
  static float MouseHorizontal;  // camera turn about the vertical axis, per frame
  static float MouseVertical;    // camera turn about the horizontal axis, per frame (up positive)
  static float Horizontal;       // movement sideways, right positive, -1..1
  static float Vertical;         // movement forwards, -1..1
  static bool Jump;              // jump request of this frame

  // Runs before the runners read the values.
  int ExecutionOrder() const override { return -50; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  // Bound to the on-screen jump button.
  void PressJump() { Jump = true; }
  // The current touch with that finger id, or an all-zero touch (phase Began) when there is none.
  static Touch GetTouchByFingerId(int fingerId);

  int JoystickFingerId() const { return joystickFingerId; }
  int MainFingerId() const { return mainFingerId; }

 private:
  void KeyboardStep();
  void TouchStep();
  // Takes up the touch controls setting after it changed at run time.
  void FollowSettings();
  bool IsPointerOverJoystick(const Touch& touch) const;

  int joystickFingerId = -1;
  int mainFingerId = -1;
  uint64_t settingsSeen_ = 0;
};

}  // namespace romp
