#pragma once
// The runner shared by the player and the bots: camera-relative movement, turning, jumps with coyote
// time, one air slide per jump, extra gravity, riding moving obstacles, knock-downs into a ragdoll and
// the get-up, the fall check and qualification.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerInput.h"
#include "game/core/Profile.h"
#include "game/obstacles/Obstacle.h"

namespace romp {

class PhysicsMaterial;

class Player : public Behaviour {
 public:
  // m/s: the most upward speed the runner keeps from one physics step to the next without a jump or a
  // slide of its own (a hop of about 5 cm); enough to run up the course's ramps at full speed.
  static constexpr float kClimbRiseSpeed = 1.5f;

  // The player's display name over its runner.
  static std::string PlayerName;

  Ref<Animator> animator;             // parameters "Move" (float), "Jump" (bool), "Slide" (trigger)
  Ref<Transform> mainCamera;          // its yaw orients the player's input
  Ref<Rigidbody> rb;                  // the main body; rotation frozen except while knocked down
  float moveSpeed = 0.0f;             // m/s at full input
  float rotSpeed = 0.0f;              // per second: turning interpolation factor per frame = rotSpeed * dt
  float jumpForce = 0.0f;             // N·s, upward impulse of a jump
  float slideForce = 0.0f;            // N·s, upward impulse of the air slide
  float extraGravity = 0.0f;          // N, extra downward force every physics step
  float platformVelocityDrag = 0.0f;  // m/s per second: decay of carried platform velocity
  float groundCheckRadius = 0.0f;     // m
  float coyoteTime = 0.0f;            // s of grace to jump after leaving the ground
  float reviveTime = 0.0f;            // s, length of the get-up blend
  uint32_t layer = 0;                 // layer mask of what counts as ground
  Ref<Transform> groundCheck;         // centre of the ground check, at the feet
  AnimationCurve ragToAnimCurve;      // easing of the get-up blend
  std::shared_ptr<const PhysicsMaterial> slippery;  // put back on the main collider after a get-up
  Ref<Collider> mainCollider;
  Ref<Checkpoint> checkpoint;  // where the runner respawns
  Template spawnParticle;      // copied on respawn and on qualifying
  Ref<PlayerSkin> playerSkin;
  std::optional<Profile> profile;  // a bot's tournament identity (its roster entry); empty for the player
  Ref<AudioSource> audioSource;
  AudioClipRef jumpClip;  // jump and air slide
  AudioClipRef hitClip;   // knock-down; may be empty

  Player();

  bool IsQualified() const { return isQualified; }
  // The runner reached the goal (ignored once the round is over).
  virtual void Qualified();

  // Read-outs for the HUD, bots and tests.
  bool IsHitted() const { return isHitted; }
  bool IsGrounded() const { return isGrounded; }
  bool IsJumping() const { return isJumping; }
  // A jump volume's cue, as the runner leaves it: a bot jumps there; the player's runner takes no notice.
  virtual void Jump() {}
  bool HasSlided() const { return hasSlided; }
  Vec3 MoveVector() const { return moveVector; }
  Vec3 PlatformVelocity() const { return platformVelocity; }
  Quat ForwardRotation() const { return forwardRotation; }
  Obstacle* DynamicObstacle() const { return dynamicObstacle.Get(); }
  float CurrentCoyoteTime() const { return currentCoyoteTime; }
  // The input of this frame's step, as the runner read it.
  const RunnerInput& Input() const { return input; }
  // This round's tallies: jumps, respawns after a fall, knock-downs, and the place at the goal (1 for
  // the first runner to qualify, 0 while not qualified).
  int Jumps() const { return jumps; }
  int Falls() const { return falls; }
  int KnockDowns() const { return knockDowns; }
  int QualifiedPlace() const { return qualifiedPlace; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnContactBegin(const Collision& collision) override;
  void OnContactStay(const Collision& collision) override;
  void OnContactEnd(const Collision& collision) override;

  virtual Routine Recover();
  virtual void OnRecover() {}
  virtual void EnableRagdoll();
  // The fall check: respawns at the checkpoint after falling too far below it.
  virtual void CheckpointCheck();
  virtual void OnRespawn() {}

  // Fills this frame's input just before the step. The player's runner takes its controls (the keys, a
  // controller or the touch controls, or whoever holds them: the autopilot, a replay), relative to the
  // camera's yaw and let go once it is through or the round is over; a bot fills it from its steering.
  // False: no step this frame.
  virtual bool ReadInput(RunnerInput& in);

  enum class JumpKind { None, Jump, Slide };
  // What the jump button did in this frame's step.
  JumpKind LastJump() const { return lastJump; }

  // The pieces of the per-frame step.
  void SetMoveFromInput(Vec3 input, float yawDegrees);
  void GroundCheck();
  // The jump button: a jump, else the air slide, else nothing.
  JumpKind TryJump(bool playSounds = true);
  // The end of every runner's per-frame step: the height for the next frame, the carried velocity's
  // decay, the fall check.
  void FinishStep();
  void KnockDown();

  bool jumpSounds = true;  // bots jump without them
  bool isHitted = false;
  bool hasSlided = false;
  Vec3 moveVector{0.0f};
  Quat forwardRotation = kIdentityQuat;
  Ref<Obstacle> dynamicObstacle;  // the obstacle being ridden
  Vec3 platformVelocity{0.0f};
  float currentCoyoteTime = 0.0f;
  bool isGrounded = false;
  bool isJumping = false;
  bool hasLeftGround = false;
  bool ownRise = false;  // rising from a jump or a slide, until the body stops going up  // a ground check
                         // found nothing since the runner last stood without a jump
  float previousY = 0.0f;
  bool brushedStepEdge = false;  // the step before touched a step edge with no step ahead
  std::vector<Vec3> currentRagdollsStartPos;
  std::vector<Quat> currentRagdollsStartRot;
  bool isQualified = false;
  int jumps = 0;
  int falls = 0;
  int knockDowns = 0;
  int qualifiedPlace = 0;

 private:
  // The animator's parameters by index, looked up once per controller instead of by name every frame.
  struct AnimatorParameters {
    const AnimatorController* of = nullptr;
    int move = -1, jump = -1, slide = -1;
  };
  Animator* AnimatorWithParameters();
  void SetAnimatorJump(bool jumping);
  // One frame of running on in: turn and move, the ground check, the jump button, the end of the step.
  void Step(const RunnerInput& in);
  bool StepEdgeInTheWay(Vec3& out) const;
  bool StepAhead() const;
  AnimatorParameters parameters_;
  RunnerInput input;
  JumpKind lastJump = JumpKind::None;
};

}  // namespace romp
