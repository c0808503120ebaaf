#include "game/opponents/AI.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugDraw.h"
#include "engine/time/Time.h"
#include "game/opponents/BotRound.h"
#include "game/opponents/BotSteering.h"

namespace romp {

namespace {
// Without a round driver (a sandbox scene) a bot runs as soon as it starts and never stops.
bool RoundEnded(const BotRound* round) {
  return round && round->IsGameEnded();
}
}  // namespace

Vec3 AI::BodyPosition() const {
  return rb ? rb->Position() : GetTransform().Position();
}

void AI::OnStart() {
  Player::OnStart();
  GetNextWaypoint();
  StartRoutine(Noise());
}

void AI::GetNextWaypoint() {
  static const std::vector<Ref<Waypoint>> kNone;
  const BotRound* round = BotRound::Instance.Get();
  currentWaypoint = BotSteering::NextWaypoint(currentWaypoint.Get(), round ? round->StartWaypoints() : kNone);
}

Routine AI::Noise() {
  // Once per bot: its own phase of the run cycle, its own speed and its own eagerness to jump.
  const float phase = Random::Value();
  if (animator && !animator->CurrentStateName().empty()) animator->Play(animator->CurrentStateName(), phase);
  moveSpeed -= static_cast<float>(Random::Range(0, 3));
  checkJumpRayDistance += static_cast<float>(Random::Range(-1, 2));
  float wait = 0.5f;
  while (true) {
    if (const Waypoint* node = currentWaypoint.Get()) randomNoisePoint = BotSteering::DrawNoisePoint(*node);
    // Now and then a press in the air: an air slide, then a jump on landing.
    if (Random::Range(0, 3) == 0 && isJumping) jump = true;
    co_await WaitSeconds{wait};
    wait = Random::Range(0.25f, 1.0f);
  }
}

void AI::OnUpdate() {
  Player::OnUpdate();
  // An air slide leaves the request pending: it becomes a jump on landing.
  if (LastJump() == JumpKind::Jump) jump = false;
}

bool AI::ReadInput(RunnerInput& in) {
  const BotRound* round = BotRound::Instance.Get();
  const float dt = Time::DeltaTime();
  Vec3 target(0.0f);
  if (Waypoint* node = currentWaypoint.Get()) {
    if (IsQualified() || RoundEnded(round)) {
      moveVector = Vec3(0.0f);
      if (animator) {
        const float move = animator->GetFloat("Move");
        animator->SetFloat("Move", move + (0.0f - move) * std::min(1.0f, 8.0f * dt));
      }
      return false;
    }
    const BotSteering::Aim aim = BotSteering::AimAt(*node, BodyPosition(), randomNoisePoint);
    if (aim.arrived) {
      GetNextWaypoint();
    } else {
      target = aim.target;
    }
  }
  // Horizontal, as the aim is.
  currentInput = BotSteering::Smooth(currentInput, target, dt);
  in.stick = Vec2(currentInput.x, currentInput.z);
  in.yaw = 0.0f;  // world steering: the bot ignores the camera
  in.jump = jump;
  return true;
}

void AI::OnFixedUpdate() {
  if (isHitted) return;
  Player::OnFixedUpdate();
  const BotRound* round = BotRound::Instance.Get();
  if (!IsQualified() && !RoundEnded(round)) AutoJump();
}

void AI::AutoJump() {
  const Waypoint* node = currentWaypoint.Get();
  if (!node || isJumping || node->stopJump || !rb) return;
  if (BotSteering::SeesJump(rb->Position(), rb->Rotation() * kWorldForward, checkJumpRayDistance,
                            checkJumpRayOffset, layer, BotSteering::FallHeight(*this))) {
    jump = true;
  }
}

void AI::OnRecover() {
  if (BotRound* round = BotRound::Instance.Get()) currentWaypoint = round->GetClosestWaypoint(BodyPosition());
}

// Back at the checkpoint, the node it was heading for may lie beyond the gap it fell into, and the
// straight way there crosses the gap again: it starts over from the node nearest to the checkpoint.
void AI::OnRespawn() {
  OnRecover();
}

void AI::OnLateUpdate() {
  DrawDebug();
}

void AI::DrawDebug() const {
  if (!DebugDraw::Enabled() || !rb) return;
  const Vec3 p = rb->Position();
  const Vec3 f = rb->Rotation() * kWorldForward;
  const Vec4 ray(0.3f, 0.8f, 1.0f, 1.0f);
  DebugDraw::Line(p + kWorldUp * 0.25f, p + kWorldUp * 0.25f + f * checkJumpRayDistance, ray);
  DebugDraw::Line(p + kWorldUp * 0.75f, p + kWorldUp * 0.75f + f * checkJumpRayDistance, ray);
  const Vec3 ahead = p + kWorldUp * 0.75f + f * checkJumpRayOffset;
  DebugDraw::Line(ahead, ahead - kWorldUp * checkJumpRayDistance, ray);
  if (groundCheck)
    DebugDraw::Sphere(groundCheck->Position(), groundCheckRadius, Vec4(0.4f, 1.0f, 0.4f, 1.0f), 12);
}

}  // namespace romp
