#include "game/characters/Player.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/MobileController.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerRound.h"
#include "game/obstacles/Obstacle.h"

namespace romp {

std::string Player::PlayerName = "Player";

namespace {
// The body's own height. The transform may hold the pose interpolated for drawing, which trails the
// body by up to a step: right after a take-off it can read lower than the frame before, which looked
// like a landing while the ground check still reached the floor.
float BodyHeight(const Player& p) {
  return p.rb ? p.rb->Position().y : p.GetTransform().Position().y;
}
}  // namespace

Player::Player()
    : currentRagdollsStartPos(Skin::kMaxRagdolls, Vec3(0.0f)),
      currentRagdollsStartRot(Skin::kMaxRagdolls, kIdentityQuat) {}

void Player::OnStart() {
  if (RunnerRound* round = RunnerRound::Instance.Get()) checkpoint = round->StartCheckpoint();
  previousY = BodyHeight(*this);
  // Nobody sees a runner's limbs in a headless run; a knock-down still starts the ragdoll from the pose
  // they would have had, as the animator hands it over when it is switched off.
  if (animator) animator->cullingMode = Animator::CullingMode::CullUpdateTransforms;
}

Animator* Player::AnimatorWithParameters() {
  Animator* a = animator.Get();
  const AnimatorController* c = a ? a->Controller() : nullptr;
  if (c != parameters_.of) {
    parameters_.of = c;
    parameters_.move = a ? a->ParameterId("Move") : -1;
    parameters_.jump = a ? a->ParameterId("Jump") : -1;
    parameters_.slide = a ? a->ParameterId("Slide") : -1;
  }
  return a;
}

void Player::SetAnimatorJump(bool jumping) {
  Animator* a = AnimatorWithParameters();
  if (!a) return;
  // A controller without the parameter gets the name, and says so once.
  if (parameters_.jump >= 0) {
    a->SetBool(parameters_.jump, jumping);
  } else {
    a->SetBool("Jump", jumping);
  }
}

void Player::SetMoveFromInput(Vec3 input, float yawDegrees) {
  // Diagonal keys are capped at full speed; a partly deflected stick keeps its smaller length.
  const float len2 = glm::dot(input, input);
  if (len2 > 1.0f) input /= std::sqrt(len2);
  const float len = glm::length(input);
  const float angle = glm::degrees(std::atan2(input.x, input.z)) + yawDegrees;
  forwardRotation = Euler(Vec3(0.0f, angle, 0.0f));
  moveVector = forwardRotation * kWorldForward * len * moveSpeed;
  moveVector.y = 0.0f;
  if (Animator* a = AnimatorWithParameters()) {
    const int move = parameters_.move;
    const float old = move >= 0 ? a->GetFloat(move) : a->GetFloat("Move");
    const float now = old + (len - old) * Clamp01(8.0f * Time::DeltaTime());
    if (move >= 0) {
      a->SetFloat(move, now);
    } else {
      a->SetFloat("Move", now);
    }
  }
  if (!isHitted && glm::length(moveVector) > 0.0f && rb) {
    rb->MoveRotation(Nlerp(rb->Rotation(), forwardRotation, Clamp01(rotSpeed * Time::DeltaTime())));
  }
}

void Player::GroundCheck() {
  const Transform& root = GetTransform();
  Vec3 centre = groundCheck ? groundCheck->Position() : root.Position();
  float y;
  if (rb) {
    // At the body's pose, like the height: the transform holds the pose drawn between two steps in
    // frames that ran none, so a check there could find the floor again just after a take-off.
    Vec3 position;
    Quat rotation;
    rb->GetPose(position, rotation);
    centre = position + rotation * (glm::inverse(root.Rotation()) * (centre - root.Position()));
    y = position.y;
  } else {
    y = root.Position().y;
  }
  isGrounded = Physics::CheckSphere(centre, groundCheckRadius, layer, Physics::TriggerQuery::Ignore);
  if (isGrounded) {
    currentCoyoteTime = coyoteTime;
    // A landing needs the jump to have left the ground, or to be coming down onto it. The height alone
    // misses landings on ground that rises under the runner (a ramp run up, a body pushed back out of
    // the floor), when the frame that first finds the ground runs no physics step that goes down.
    if (isJumping && (hasLeftGround || y < previousY)) {
      SetAnimatorJump(false);
      isJumping = false;
      hasSlided = false;
    }
    if (!isJumping) hasLeftGround = false;
  } else {
    currentCoyoteTime -= Time::DeltaTime();
    hasLeftGround = true;
  }
}

Player::JumpKind Player::TryJump(bool playSounds) {
  if (!rb) return JumpKind::None;
  const Vec3 v = rb->Velocity();
  // Falling by the body's speed: its height only changes in frames that ran a physics step.
  if (isGrounded || (currentCoyoteTime > 0.0f && v.y < 0.0f)) {
    rb->SetVelocity(Vec3(v.x, 0.0f, v.z));
    rb->AddForce(kWorldUp * jumpForce, Rigidbody::ForceMode::Impulse);
    currentCoyoteTime = 0.0f;
    SetAnimatorJump(true);
    if (playSounds && audioSource && jumpClip) {
      audioSource->PlayOneShot(jumpClip, 0.35f);
      audioSource->SetPitch(1.0f);
    }
    isJumping = true;
    ownRise = true;
    ++jumps;
    return JumpKind::Jump;
  } else if (!hasSlided) {
    rb->SetVelocity(Vec3(v.x, 0.0f, v.z));
    rb->AddForce(kWorldUp * slideForce, Rigidbody::ForceMode::Impulse);
    if (Animator* a = AnimatorWithParameters()) {
      if (parameters_.slide >= 0) {
        a->SetTrigger(parameters_.slide);
      } else {
        a->SetTrigger("Slide");
      }
    }
    if (playSounds && audioSource && jumpClip) {
      audioSource->PlayOneShot(jumpClip, 0.35f);
      audioSource->SetPitch(1.25f);
    }
    hasSlided = true;
    ownRise = true;
    return JumpKind::Slide;
  }
  return JumpKind::None;
}

void Player::OnUpdate() {
  lastJump = JumpKind::None;
  RunnerRound* round = RunnerRound::Instance.Get();
  if (round && !round->IsGameStarted()) return;
  if (ReadInput(input)) Step(input);
}

bool Player::ReadInput(RunnerInput& in) {
  const RunnerRound* round = RunnerRound::Instance.Get();
  in.stick = Vec2(0.0f);
  if (!round || (!isQualified && !round->IsGameEnded())) {
    in.stick = Vec2(MobileController::Horizontal, MobileController::Vertical);
  }
  in.yaw = mainCamera ? YawDegrees(mainCamera->Rotation()) : 0.0f;
  in.jump = MobileController::Jump;
  return true;
}

void Player::Step(const RunnerInput& in) {
  const RunnerRound* round = RunnerRound::Instance.Get();
  SetMoveFromInput(Vec3(in.stick.x, 0.0f, in.stick.y), in.yaw);
  GroundCheck();
  // Without a round driver the runner may always jump.
  if (in.jump && !(round && round->IsGameEnded())) lastJump = TryJump(jumpSounds);
  FinishStep();
}

void Player::FinishStep() {
  previousY = BodyHeight(*this);
  platformVelocity = MoveTowards(platformVelocity, Vec3(0.0f), platformVelocityDrag * Time::DeltaTime());
  CheckpointCheck();
}

void Player::OnFixedUpdate() {
  if (isHitted || !rb) return;
  rb->AddForce(-kWorldUp * extraGravity);
  float vy = rb->Velocity().y;
  // Only a jump or a slide makes the runner rise by itself. What a contact gave while running up a step
  // edge, or being shoved by a platform's side, lifts the body in that step and is not carried into the
  // next, or the runner would fly on once over the edge.
  if (vy <= 0.0f) ownRise = false;
  if (!ownRise && vy > kClimbRiseSpeed) vy = kClimbRiseSpeed;
  // A step's edge lifts the runner only onto ground it is running onto. Brushing a step's corner or side,
  // where the ground ahead is no higher than the feet, the run driven into the edge again every step
  // would otherwise climb the rounded bottom up onto it: the runner slides round the edge instead, and
  // keeps none of the rise, nor what the edge gave in the step it was left.
  Vec3 drive = moveVector;
  Vec3 edgeOut(0.0f);
  // Only a body that a contact is lifting can be riding up an edge; the sweep and the ray are left out
  // for the rest, which is nearly every step of a round.
  constexpr float kLifted = 0.05f;  // m/s up that a floor's own contact never gives a standing runner
  const bool lifted = vy > kLifted || brushedStepEdge;
  const bool brushing = !ownRise && lifted && StepEdgeInTheWay(edgeOut) && !StepAhead();
  if (!ownRise && (brushing || brushedStepEdge) && vy > 0.0f) vy = 0.0f;
  brushedStepEdge = brushing;
  if (brushing) {
    const float into = glm::dot(Vec3(drive.x, 0.0f, drive.z), edgeOut);
    if (into < 0.0f) drive -= edgeOut * into;
  }
  drive.y = vy;
  moveVector.y = vy;
  if (dynamicObstacle && dynamicObstacle->rb) {
    platformVelocity = dynamicObstacle->rb->GetPointVelocity(rb->Position());
    if (dynamicObstacle->ignoreY) platformVelocity.y = 0.0f;
  }
  rb->SetVelocity(drive + platformVelocity);
}

namespace {
Obstacle* ObstacleOf(const Collision& c) {
  return c.collider ? c.Object().GetComponent<Obstacle>() : nullptr;
}
}  // namespace

// An edge between the feet and the middle of the rounded bottom that the run meets within about a physics
// step; out is the horizontal way it pushes the body.
bool Player::StepEdgeInTheWay(Vec3& out) const {
  const auto* capsule = dynamic_cast<const CapsuleCollider*>(mainCollider.Get());
  const Vec3 flat(moveVector.x, 0.0f, moveVector.z);
  if (!capsule || glm::length(flat) < 0.1f) return false;
  constexpr float kAboveFeet = 0.03f;  // standing on any floor, flat or tilted, touches it lower than this
  constexpr float kClear = 0.02f;      // the swept sphere's bottom stays this far above the floor
  const float radius = capsule->Radius();
  const Vec3 feet = rb->Position();
  const Vec3 centre = feet + kWorldUp * radius;
  RaycastHit hit;
  const float reach = glm::length(flat) * Time::FixedDeltaTime() + kClear;
  if (!Physics::SphereCast(centre, radius - kClear, glm::normalize(flat), hit, reach, layer,
                           Physics::TriggerQuery::Ignore)) {
    return false;
  }
  const Vec3 across(hit.normal.x, 0.0f, hit.normal.z);
  // Below the middle and pushing up: a wall meets the body square on and lifts nothing.
  if (hit.point.y < feet.y + kAboveFeet || hit.normal.y < 0.05f || glm::length(across) < 1e-3f) return false;
  out = glm::normalize(across);
  return true;
}

// Ground just beyond the front of the body, along the runner's own motion, higher than its feet.
bool Player::StepAhead() const {
  constexpr float kAhead = 0.45f;     // m from the body's axis: just past its front
  constexpr float kStepReach = 0.4f;  // m: the highest edge the rounded bottom can ride over
  constexpr float kHigher = 0.01f;
  const Vec3 flat(moveVector.x, 0.0f, moveVector.z);
  if (glm::length(flat) < 0.1f) return false;
  const Vec3 feet = rb->Position();
  const Vec3 origin = feet + glm::normalize(flat) * kAhead + kWorldUp * kStepReach;
  RaycastHit hit;
  if (!Physics::Raycast(origin, -kWorldUp, hit, kStepReach + 0.05f, layer, Physics::TriggerQuery::Ignore)) {
    return false;
  }
  return hit.point.y > feet.y + kHigher;
}

void Player::OnContactBegin(const Collision& collision) {
  Obstacle* obstacle = ObstacleOf(collision);
  if (obstacle && !obstacle->applyVelocity) platformVelocity = Vec3(0.0f);
}

void Player::OnContactStay(const Collision& collision) {
  Obstacle* obstacle = ObstacleOf(collision);
  if (!obstacle) return;
  if (!isHitted && obstacle->canKnockDown) KnockDown();
  if (obstacle->applyVelocity) dynamicObstacle = obstacle;
  if (obstacle->bounce) {
    if (!isHitted) KnockDown();
    // Pushed every step of the contact, down or not.
    if (rb && collision.ContactCount() > 0) {
      rb->AddForce(collision.GetContact(0).normal * obstacle->bounciness, Rigidbody::ForceMode::Impulse);
    }
  }
}

void Player::OnContactEnd(const Collision& collision) {
  Obstacle* obstacle = ObstacleOf(collision);
  if (obstacle && obstacle->applyVelocity && dynamicObstacle == obstacle) dynamicObstacle.Reset();
}

void Player::KnockDown() {
  ++knockDowns;
  EnableRagdoll();
  StartRoutine(Recover());
  if (audioSource && hitClip) audioSource->PlayOneShot(hitClip, 1.0f);
}

void Player::EnableRagdoll() {
  if (animator) animator->SetEnabled(false);
  if (rb) rb->SetFreezeRotation(false);
  if (mainCollider) mainCollider->SetMaterial(nullptr);
  if (Skin* skin = playerSkin ? playerSkin->CurrentSkin() : nullptr) {
    for (const Ref<CharacterJoint>& joint : skin->joints) {
      if (joint && rb) joint->Attach(*rb);
    }
    for (const Ref<Rigidbody>& bone : skin->ragdolls) {
      if (!bone) continue;
      bone->SetKinematic(false);
      if (Collider* c = bone->Owner().GetComponent<Collider>()) c->SetEnabled(true);
      // The limbs go on with the body's motion; starting from rest, they dragged a runner hit at a run
      // back into a slump.
      if (rb) {
        bone->SetVelocity(rb->GetPointVelocity(bone->WorldCenterOfMass()));
        bone->SetAngularVelocity(rb->AngularVelocity());
      }
    }
  }
  isHitted = true;
}

Routine Player::Recover() {
  co_await WaitSeconds{1.0f};
  // Looked up again after every wait: the switcher or its skins may be gone by then.
  const int worn = playerSkin ? playerSkin->CurrentSkinIndex() : -1;
  auto wornSkin = [this, worn]() -> Skin* { return playerSkin ? playerSkin->SkinAt(worn) : nullptr; };
  if (Skin* skin = wornSkin()) {
    for (const Ref<CharacterJoint>& joint : skin->joints) {
      if (joint) joint->Detach();
    }
    for (size_t i = 0; i < skin->ragdolls.size() && i < currentRagdollsStartPos.size(); ++i) {
      Rigidbody* bone = skin->ragdolls[i].Get();
      if (!bone) continue;
      bone->SetKinematic(true);
      if (Collider* c = bone->Owner().GetComponent<Collider>()) c->SetEnabled(false);
      currentRagdollsStartPos[i] = bone->GetTransform().localPosition;
      currentRagdollsStartRot[i] = bone->GetTransform().localRotation;
    }
  }
  if (rb) rb->SetFreezeRotation(true);
  float t = 0.0f;
  const Quat startRotation = rb ? rb->Rotation() : GetTransform().Rotation();
  while (t < 1.0f) {
    t += reviveTime > 0.0f ? Time::DeltaTime() / reviveTime : 1.0f;
    const float w = Clamp01(ragToAnimCurve.Evaluate(t));
    if (rb) rb->SetRotation(Nlerp(startRotation, forwardRotation, w));
    if (Skin* skin = wornSkin()) {
      for (size_t i = 0; i < skin->ragdolls.size() && i < currentRagdollsStartPos.size(); ++i) {
        Rigidbody* bone = skin->ragdolls[i].Get();
        if (!bone || i >= skin->ragdollsStartPos.size() || i >= skin->ragdollsStartRot.size()) continue;
        Transform& bt = bone->GetTransform();
        bt.localPosition = Lerp(currentRagdollsStartPos[i], skin->ragdollsStartPos[i], w);
        bt.localRotation = Nlerp(currentRagdollsStartRot[i], skin->ragdollsStartRot[i], w);
      }
    }
    co_await WaitNextFrame{};
  }
  if (animator) {
    animator->Rebind();
    animator->SetEnabled(true);
  }
  isHitted = false;
  if (mainCollider) mainCollider->SetMaterial(slippery);
  OnRecover();
}

void Player::CheckpointCheck() {
  if (!checkpoint) return;
  const float floor = checkpoint->GetTransform().Position().y - checkpoint->fallingHeight;
  if (!(GetTransform().Position().y < floor) || !rb) return;
  rb->SetVelocity(Vec3(0.0f));
  rb->SetAngularVelocity(Vec3(0.0f));
  if (Transform* p = checkpoint->respawnPoint.Get()) {
    rb->SetPosition(p->Position());
    rb->SetRotation(p->Rotation());
  }
  if (spawnParticle.Valid()) spawnParticle.Instantiate(GetScene(), rb->Position(), rb->Rotation());
  ++falls;
  OnRespawn();
}

void Player::Qualified() {
  RunnerRound* round = RunnerRound::Instance.Get();
  if (round && round->IsGameEnded()) return;
  isQualified = true;
  // A runner the round has counted already keeps its place.
  if (round) {
    if (const int place = round->Qualified(this)) qualifiedPlace = place;
  }
  if (playerSkin) playerSkin->SetSkin(nullptr);
  if (spawnParticle.Valid() && rb) spawnParticle.Instantiate(GetScene(), rb->Position(), rb->Rotation());
  if (rb) rb->SetKinematic(true);
  if (mainCollider) mainCollider->SetEnabled(false);
}

}  // namespace romp
