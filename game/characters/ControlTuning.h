#pragma once
// How the controls of a round feel, as tuned in the playground; every scene with a runner camera
// uses them, so a swipe turns the camera the same everywhere.
namespace romp::control_tuning {

// Degrees the orbit camera turns per unit of the camera-turn values.
inline constexpr float kAimingSpeed = 3.0f;
// MobileController::sensitivity: with kAimingSpeed, a swipe across the whole screen turns the camera
// half a turn (60 x 3 = 180 degrees) at the default touch sensitivity setting.
inline constexpr float kSwipeSensitivity = 60.0f;
// MobileController::smooth: the turn follows the finger within a few frames and coasts briefly after.
inline constexpr float kSwipeSmooth = 18.0f;

}  // namespace romp::control_tuning
