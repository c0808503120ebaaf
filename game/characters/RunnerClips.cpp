/*
 * Computes the runner's poses from clip time alone: a sampler turns t, in seconds, into offsets,
 * scales and rotations in degrees, and writes them into the Pose it is given. Samplers keep no
 * state, so the same t gives the same pose in whatever order it is asked for. Make ties a sampler
 * to its name, length and loop flag, and each clip method keeps the result in a function-local
 * static that later calls share. A clip's length stands both as L in its sampler and in its Make
 * call; the two must agree, or a loop jumps at its seam.
 */
#include "game/characters/RunnerClips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "game/core/RunnerBone.h"

namespace romp {
namespace {

using R = RunnerBone;
constexpr float kTau = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

// One of `cycles` whole waves over a clip of `length`, so every looping clip joins up seamlessly.
float Wave(float t, float length, float cycles = 1.0f, float phase = 0.0f) {
  // With whole cycles the sine is the same at t = 0 and t = length. phase counts turns, not
  // radians: 0.25 starts the wave at its peak.
  return std::sin(kTau * (cycles * t / length + phase));
}

// Flat at both ends and held beyond them by the clamp; with edges 0.12 and 0.6, x = 0.36 gives s =
// 0.5 and returns 0.5. The edges must differ, as their distance is the divisor.
float SmoothStep(float edge0, float edge1, float x) {
  const float s = Clamp01((x - edge0) / (edge1 - edge0));
  return s * s * (3.0f - 2.0f * s);
}

// 0 at both ends, 1 in the middle of [start, end]; 0 outside.
float Bump(float x, float start, float end) {
  // Covers start == end too: one test then holds for any x, so the division never meets a zero
  // span.
  if (x <= start || x >= end) return 0.0f;
  return std::sin(kPi * (x - start) / (end - start));
}

// Overshoots 1 a little before settling: the spring in a get-up.
float EaseOutBack(float x) {
  constexpr float c1 = 1.70158f;
  // One more than c1, so the curve starts at 0: x = 0 gives 1 - 2.70158 + 1.70158. It peaks at
  // about 1.10 near x = 0.58 and ends on 1.
  constexpr float c3 = c1 + 1.0f;
  const float u = x - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}

// Volume-keeping squash and stretch: y grows by amount, x and z shrink by half as much.
Vec3 Squash(float amount) {
  // Volume holds only for small amounts: 0.1 gives 0.95 * 1.1 * 0.95, about 0.99, but 1 would
  // halve it.
  return Vec3(1.0f - 0.5f * amount, 1.0f + amount, 1.0f - 0.5f * amount);
}

// Legs hang from the body: counter its pitch so they stay under the character.
void Legs(Pose& p, float bodyPitch, Vec3 left, Vec3 right) {
  // bodyPitch must be the pitch the body was given; its yaw and roll still carry the legs. With a
  // lean of 14, a leg meant at -55 is stored as -69.
  p.SetRotation(R::LeftLeg, left - Vec3(bodyPitch, 0.0f, 0.0f));
  p.SetRotation(R::RightLeg, right - Vec3(bodyPitch, 0.0f, 0.0f));
}

// Signs used throughout: a negative pitch (x) swings a hanging limb forward, a positive pitch leans the
// body forward, a negative z raises the left arm sideways and a positive z the right one.

void SampleIdle(float t, Pose& p) {
  constexpr float L = 2.4f;
  const float breath = Wave(t, L);
  p[R::Body].position.y = 0.015f * breath;
  p[R::Body].scale = Squash(0.025f * breath);
  p.SetRotation(R::Body, Vec3(1.5f * breath, 3.0f * Wave(t, L, 1.0f, 0.3f), 2.0f * Wave(t, L, 1.0f, 0.25f)));
  p.SetRotation(R::Head, Vec3(-2.0f * breath, 6.0f * Wave(t, L, 1.0f, 0.6f), 3.0f * Wave(t, L, 2.0f)));
  const float armSwing = 3.0f * Wave(t, L, 1.0f, 0.1f);
  p.SetRotation(R::LeftArm, Vec3(armSwing, 0.0f, -(7.0f + 3.0f * breath)));
  p.SetRotation(R::RightArm, Vec3(-armSwing, 0.0f, 7.0f + 3.0f * breath));
  p.SetRotation(R::LeftForeArm, Vec3(-10.0f - 3.0f * breath, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-10.0f - 3.0f * breath, 0.0f, 0.0f));
  Legs(p, 1.5f * breath, Vec3(0.0f, 0.0f, -2.0f), Vec3(0.0f, 0.0f, 2.0f));
  p.SetRotation(R::LeftEar, Vec3(6.0f * Wave(t, L, 2.0f), 0.0f, -8.0f * Wave(t, L, 1.0f, 0.15f)));
  p.SetRotation(R::RightEar, Vec3(6.0f * Wave(t, L, 2.0f, 0.1f), 0.0f, 8.0f * Wave(t, L, 1.0f, 0.15f)));
  p.SetRotation(R::Tail, Vec3(0.0f, 15.0f * Wave(t, L, 2.0f), 0.0f));
  // The blink is deepest at t = 1.57, with the eyes at 0.1 of their height, and over by 1.64, so
  // the loop's seam never cuts it.
  p[R::Eyes].scale.y = 1.0f - 0.9f * Bump(t, 1.5f, 1.64f);
}

// s swings the limbs once a loop and c2 bounces the body twice, once a step. At t = 0 the legs
// pass each other and the body is highest, 0.035; at t = 0.225 the left leg is 30 degrees forward
// and the body down at 0.
void SampleWalk(float t, Pose& p) {
  constexpr float L = 0.9f;
  const float s = Wave(t, L);
  const float c2 = std::cos(2.0f * kTau * t / L);
  const float lean = 5.0f + 1.5f * c2;
  p[R::Body].position.y = 0.035f * 0.5f * (c2 + 1.0f);
  p[R::Body].scale = Squash(0.03f * c2);
  p.SetRotation(R::Body, Vec3(lean, 6.0f * s, 3.0f * s));
  p.SetRotation(R::Head, Vec3(-lean * 0.5f - 2.0f * c2, -4.0f * s, -2.0f * s));
  // Each arm takes the opposite sign to the leg on its side, so the left arm swings back as the
  // left leg goes forward.
  p.SetRotation(R::LeftArm, Vec3(32.0f * s, 0.0f, -9.0f));
  p.SetRotation(R::RightArm, Vec3(-32.0f * s, 0.0f, 9.0f));
  p.SetRotation(R::LeftForeArm, Vec3(-22.0f + 8.0f * s, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-22.0f - 8.0f * s, 0.0f, 0.0f));
  Legs(p, lean, Vec3(-30.0f * s, 0.0f, 0.0f), Vec3(30.0f * s, 0.0f, 0.0f));
  p.SetRotation(R::LeftEar, Vec3(10.0f * Wave(t, L, 2.0f, 0.6f), 0.0f, -5.0f));
  p.SetRotation(R::RightEar, Vec3(10.0f * Wave(t, L, 2.0f, 0.65f), 0.0f, 5.0f));
  p.SetRotation(R::Tail, Vec3(10.0f, 14.0f * s, 0.0f));
}

// At t = 0.125, s = 1: the left leg reaches -55 - 12 = -67, forward, while the right one is at 55,
// back; half a loop later they swap.
void SampleRun(float t, Pose& p) {
  constexpr float L = 0.5f;
  const float s = Wave(t, L);
  const float air = std::abs(s);  // 0 as a foot strikes, 1 in mid-flight: a ball's sharp bounce
  const float c2 = std::cos(2.0f * kTau * t / L);
  const float lean = 14.0f + 3.0f * c2;
  p[R::Body].position.y = 0.08f * air;
  // Maps air from 0..1 to -1..1: the body is 0.06 shorter at a strike and 0.06 longer in
  // mid-flight.
  p[R::Body].scale = Squash(0.06f * (2.0f * air - 1.0f));
  p.SetRotation(R::Body, Vec3(lean, 9.0f * s, 4.0f * s));
  p.SetRotation(R::Head, Vec3(-8.0f + 4.0f * c2, -6.0f * s, -3.0f * s));
  p.SetRotation(R::LeftArm, Vec3(58.0f * s, 0.0f, -14.0f));
  p.SetRotation(R::RightArm, Vec3(-58.0f * s, 0.0f, 14.0f));
  p.SetRotation(R::LeftForeArm, Vec3(-65.0f + 12.0f * s, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-65.0f - 12.0f * s, 0.0f, 0.0f));
  // The leg swinging forward lifts its knee a little higher than the one pushing back.
  Legs(p, lean, Vec3(-55.0f * s - 12.0f * std::max(s, 0.0f), 0.0f, 0.0f),
       Vec3(55.0f * s - 12.0f * std::max(-s, 0.0f), 0.0f, 0.0f));
  p.SetRotation(R::LeftEar, Vec3(25.0f + 15.0f * Wave(t, L, 2.0f, 0.15f), 0.0f, -8.0f));
  p.SetRotation(R::RightEar, Vec3(25.0f + 15.0f * Wave(t, L, 2.0f, 0.2f), 0.0f, 8.0f));
  p.SetRotation(R::Tail, Vec3(30.0f, 22.0f * s, 0.0f));
}

void SampleJump(float t, Pose& p) {
  constexpr float L = 0.5f;
  const float x = t / L;
  // The launch stretch is over at x = 0.45 (0.225 s) and the tuck complete at x = 0.6 (0.3 s);
  // nothing changes after that, so the pose can be held until landing.
  const float tuck = SmoothStep(0.12f, 0.6f, x);
  const float launch = Bump(x, 0.0f, 0.45f);
  p[R::Body].scale = Squash(0.14f * launch - 0.05f * tuck);
  p.SetRotation(R::Body, Vec3(8.0f * tuck, 0.0f, 0.0f));
  p.SetRotation(R::Head, Vec3(-12.0f * tuck - 6.0f * launch, 0.0f, 0.0f));
  p.SetRotation(R::LeftArm, Vec3(-25.0f * tuck, 0.0f, -(25.0f + 105.0f * tuck)));
  p.SetRotation(R::RightArm, Vec3(-25.0f * tuck, 0.0f, 25.0f + 105.0f * tuck));
  p.SetRotation(R::LeftForeArm, Vec3(-30.0f * tuck, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-30.0f * tuck, 0.0f, 0.0f));
  Legs(p, 8.0f * tuck, Vec3(-58.0f * tuck, 0.0f, -4.0f * tuck), Vec3(-34.0f * tuck, 0.0f, 4.0f * tuck));
  p.SetRotation(R::LeftEar, Vec3(-25.0f * tuck + 20.0f * launch, 0.0f, -10.0f));
  p.SetRotation(R::RightEar, Vec3(-25.0f * tuck + 20.0f * launch, 0.0f, 10.0f));
  p.SetRotation(R::Tail, Vec3(-30.0f * tuck, 0.0f, 0.0f));
  p[R::Eyes].scale = Vec3(1.0f, 1.0f + 0.25f * tuck, 1.0f);
}

void SampleSlide(float t, Pose& p) {
  constexpr float L = 0.6f;
  const float s = Wave(t, L);
  const float s2 = Wave(t, L, 2.0f);
  constexpr float dive = 75.0f;
  p[R::Body].position.y = -0.15f + 0.02f * s2;
  p[R::Body].scale = Vec3(0.96f, 1.08f, 0.96f);
  p.SetRotation(R::Body, Vec3(dive, 0.0f, 5.0f * s));
  p.SetRotation(R::Head, Vec3(-55.0f, 0.0f, -3.0f * s));
  // Pitches add up along the bones: 75 - 165 = -90 points the arms level ahead, as 75 - 55 leaves
  // the head only 20 degrees down.
  p.SetRotation(R::LeftArm, Vec3(-165.0f + 6.0f * s2, 0.0f, -12.0f - 5.0f * s));
  p.SetRotation(R::RightArm, Vec3(-165.0f + 6.0f * s2, 0.0f, 12.0f - 5.0f * s));
  p.SetRotation(R::LeftForeArm, Vec3(-8.0f, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-8.0f, 0.0f, 0.0f));
  // Legs trail straight out behind the diving body, kicking.
  p.SetRotation(R::LeftLeg, Vec3(12.0f + 14.0f * s, 0.0f, -5.0f));
  // Neither leg goes through Legs(), which would take off the dive's 75 degrees and hang them
  // under the body again.
  p.SetRotation(R::RightLeg, Vec3(12.0f - 14.0f * s, 0.0f, 5.0f));
  p.SetRotation(R::LeftEar, Vec3(50.0f + 8.0f * s2, 0.0f, -6.0f));
  p.SetRotation(R::RightEar, Vec3(50.0f + 8.0f * Wave(t, L, 2.0f, 0.1f), 0.0f, 6.0f));
  p.SetRotation(R::Tail, Vec3(10.0f, 25.0f * s2, 0.0f));
  p[R::Eyes].scale = Vec3(1.0f, 1.2f, 1.0f);
}

void SampleFall(float t, Pose& p) {
  constexpr float L = 0.55f;
  const float a = kTau * t / L;
  const float lean = -10.0f + 5.0f * std::sin(2.0f * a);
  p[R::Body].position.y = 0.02f * std::sin(2.0f * a);
  p[R::Body].scale = Squash(0.04f * std::sin(2.0f * a));
  p.SetRotation(R::Body, Vec3(lean, 10.0f * std::sin(a + 0.5f), 8.0f * std::sin(a)));
  p.SetRotation(R::Head, Vec3(-15.0f + 6.0f * std::sin(2.0f * a), 22.0f * std::sin(a), 6.0f * std::cos(a)));
  // Each arm windmills on its own circle, half a turn apart.
  p.SetRotation(R::LeftArm, Vec3(60.0f * std::cos(a), 0.0f, -(110.0f + 35.0f * std::sin(a))));
  // At a = 0 the arms pitch to 60 and -60; a quarter turn on, the left is raised to 145 and the
  // right to 75.
  p.SetRotation(R::RightArm, Vec3(60.0f * std::cos(a + kPi), 0.0f, 110.0f + 35.0f * std::sin(a + kPi)));
  p.SetRotation(R::LeftForeArm, Vec3(-30.0f + 25.0f * std::sin(2.0f * a), 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-30.0f - 25.0f * std::sin(2.0f * a), 0.0f, 0.0f));
  Legs(p, lean, Vec3(-35.0f * std::sin(2.0f * a) - 15.0f, 0.0f, -10.0f),
       Vec3(35.0f * std::sin(2.0f * a) - 15.0f, 0.0f, 10.0f));
  p.SetRotation(R::LeftEar, Vec3(-30.0f + 25.0f * std::sin(2.0f * a), 0.0f, -15.0f));
  p.SetRotation(R::RightEar, Vec3(-30.0f + 25.0f * std::sin(2.0f * a + 0.4f), 0.0f, 15.0f));
  p.SetRotation(R::Tail, Vec3(-20.0f, 35.0f * std::sin(2.0f * a), 0.0f));
  p[R::Eyes].scale = Vec3(1.2f, 1.3f, 1.0f);
}

// The hips sway once a loop while beat peaks twice. On the beat the body is down and 0.08 shorter;
// at t = 0.25 it is 0.09 up and 0.08 longer.
void SampleDance(float t, Pose& p) {
  constexpr float L = 1.0f;
  const float s = Wave(t, L);
  const float beat = std::abs(s);  // two beats per cycle; 0 on the beat
  const float s2 = Wave(t, L, 2.0f);
  p[R::Body].position.y = 0.09f * beat;
  p[R::Body].scale = Squash(0.08f * (2.0f * beat - 1.0f));
  p.SetRotation(R::Body, Vec3(3.0f * s2, 15.0f * s, 10.0f * s));
  p.SetRotation(R::Head, Vec3(10.0f * s2, -6.0f * s, -8.0f * s));
  // Both arms overhead, leaning together with the hips.
  p.SetRotation(R::LeftArm, Vec3(15.0f * s2, 0.0f, -150.0f + 20.0f * s));
  p.SetRotation(R::RightArm, Vec3(-15.0f * s2, 0.0f, 150.0f + 20.0f * s));
  p.SetRotation(R::LeftForeArm, Vec3(-25.0f + 20.0f * s2, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-25.0f - 20.0f * s2, 0.0f, 0.0f));
  // max() lets one leg lift at a time, by up to 38 degrees: the left in the first half of the
  // loop, the right in the second.
  Legs(p, 3.0f * s2, Vec3(-38.0f * std::max(s, 0.0f), 0.0f, -5.0f),
       Vec3(-38.0f * std::max(-s, 0.0f), 0.0f, 5.0f));
  p.SetRotation(R::LeftEar, Vec3(18.0f * s2, 0.0f, -10.0f + 8.0f * s));
  p.SetRotation(R::RightEar, Vec3(18.0f * Wave(t, L, 2.0f, 0.08f), 0.0f, 10.0f + 8.0f * s));
  p.SetRotation(R::Tail, Vec3(15.0f, 30.0f * s2, 0.0f));
  p[R::Eyes].scale = Vec3(1.0f, 0.6f, 1.0f);  // a happy squint
}

void SampleGetUp(float t, Pose& p) {
  constexpr float L = 0.9f;
  const float x = t / L;
  // Goes from 1, pitched low, to 0, standing. The factor 1.1 ends the move at x = 0.91 and the
  // clamp in SmoothStep holds it there. About halfway the ease overshoots to 1.10, so down dips to
  // -0.10: the body leans back 8 degrees and rises 0.045 too high before settling.
  const float down = 1.0f - EaseOutBack(SmoothStep(0.0f, 1.0f, x * 1.1f));
  const float pitch = 80.0f * down;
  p[R::Body].position.y = -0.45f * down;
  p[R::Body].scale = Squash(-0.1f * Bump(x, 0.7f, 1.0f) + 0.05f * Bump(x, 0.4f, 0.75f));
  p.SetRotation(R::Body, Vec3(pitch, 0.0f, 0.0f));
  p.SetRotation(R::Head, Vec3(-45.0f * down, 0.0f, 0.0f));
  p.SetRotation(R::LeftArm, Vec3(-80.0f * down, 0.0f, -(8.0f + 25.0f * down)));
  p.SetRotation(R::RightArm, Vec3(-80.0f * down, 0.0f, 8.0f + 25.0f * down));
  p.SetRotation(R::LeftForeArm, Vec3(-15.0f * down, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-15.0f * down, 0.0f, 0.0f));
  Legs(p, pitch, Vec3(-25.0f * down, 0.0f, -3.0f), Vec3(-15.0f * down, 0.0f, 3.0f));
  p.SetRotation(R::LeftEar, Vec3(30.0f * down - 15.0f * Bump(x, 0.6f, 1.0f), 0.0f, -8.0f));
  p.SetRotation(R::RightEar, Vec3(30.0f * down - 15.0f * Bump(x, 0.62f, 1.0f), 0.0f, 8.0f));
  p.SetRotation(R::Tail, Vec3(0.0f, 20.0f * Bump(x, 0.5f, 1.0f), 0.0f));
}

void SampleCelebrate(float t, Pose& p) {
  constexpr float L = 0.7f;
  const float x = t / L;
  const float h = std::sin(kPi * x);  // height of the hop, 0 on the ground
  const float ground = 1.0f - h;
  // The fourth power keeps the squash near the ground: h = 0.5 gives 0.06, h = 0 gives 1. The body
  // is 0.16 shorter at touch-down, 0.08 longer at the top.
  const float land = ground * ground * ground * ground;  // sharp squash at touch-down
  p[R::Body].position.y = 0.3f * h;
  p[R::Body].scale = Squash(0.08f * h - 0.16f * land);
  p.SetRotation(R::Body, Vec3(-5.0f, 0.0f, 4.0f * Wave(t, L)));
  p.SetRotation(R::Head, Vec3(-12.0f - 6.0f * h, 0.0f, 0.0f));
  const float pump = 15.0f * Wave(t, L, 2.0f);
  p.SetRotation(R::LeftArm, Vec3(-10.0f, 0.0f, -(155.0f + pump)));
  p.SetRotation(R::RightArm, Vec3(-10.0f, 0.0f, 155.0f + pump));
  p.SetRotation(R::LeftForeArm, Vec3(-10.0f - 15.0f * land, 0.0f, 0.0f));
  p.SetRotation(R::RightForeArm, Vec3(-10.0f - 15.0f * land, 0.0f, 0.0f));
  Legs(p, -5.0f, Vec3(-32.0f * h, 0.0f, -6.0f * h), Vec3(-20.0f * h, 0.0f, 6.0f * h));
  p.SetRotation(R::LeftEar, Vec3(-20.0f * h + 30.0f * land, 0.0f, -10.0f));
  p.SetRotation(R::RightEar, Vec3(-20.0f * h + 30.0f * land, 0.0f, 10.0f));
  p.SetRotation(R::Tail, Vec3(-15.0f, 30.0f * Wave(t, L, 2.0f), 0.0f));
  p[R::Eyes].scale = Vec3(1.0f, 0.6f, 1.0f);
}

std::shared_ptr<const BoneClip> Make(const char* name, float length, bool loop, BoneClip::Sampler sampler) {
  return std::make_shared<const BoneClip>(name, length, loop, std::move(sampler));
}

}  // namespace

std::shared_ptr<const BoneClip> RunnerClips::Idle() {
  static const auto clip = Make("Idle", 2.4f, true, SampleIdle);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Walk() {
  static const auto clip = Make("Walk", 0.9f, true, SampleWalk);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Run() {
  static const auto clip = Make("Run", 0.5f, true, SampleRun);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Jump() {
  // Not looped: the last pose, a full tuck, differs from the first, and wrapping would snap
  // between them.
  static const auto clip = Make("Jump", 0.5f, false, SampleJump);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Slide() {
  static const auto clip = Make("Slide", 0.6f, true, SampleSlide);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Fall() {
  static const auto clip = Make("Fall", 0.55f, true, SampleFall);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Dance() {
  static const auto clip = Make("Dance", 1.0f, true, SampleDance);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::GetUp() {
  static const auto clip = Make("GetUp", 0.9f, false, SampleGetUp);
  return clip;
}
std::shared_ptr<const BoneClip> RunnerClips::Celebrate() {
  static const auto clip = Make("Celebrate", 0.7f, true, SampleCelebrate);
  return clip;
}

std::vector<std::shared_ptr<const BoneClip>> RunnerClips::All() {
  return {Idle(), Walk(), Run(), Jump(), Slide(), Fall(), Dance(), GetUp(), Celebrate()};
}

}  // namespace romp
