#pragma once
// The physics layers the game gives names to, shared by the characters, the course pieces and the
// bots' rays (Layers::SetName gives them their names when the first character is built).

namespace romp {

// The main collider's and the ragdoll bones' layers. Bones never collide with bones (their own or
// another character's), so a ragdoll cannot tangle itself up.
inline constexpr int kRunnerLayer = 10;
inline constexpr int kRagdollLayer = 11;
// Stand-ins for what looks solid but is only drawn (a floating marker, scenery): they collide with
// nothing, so runners, balls and trigger volumes pass through, and only the camera's cast, whose mask
// takes every layer but the runners', stops at them. Ground checks and bots' rays leave the layer out.
inline constexpr int kCameraOnlyLayer = 12;

}  // namespace romp
