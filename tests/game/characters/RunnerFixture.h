#pragma once
// A small headless course for runner tests: a floor, one runner with a capsule body, and helpers to
// drive the global input values frame by frame.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/RunnerAnimatorController.h"
#include "game/content/CharacterPrefab.h"
#include "game/content/GameSounds.h"
#include "game/obstacles/Obstacle.h"
#include "support/TestWorld.h"

namespace romp::test {

struct RunnerWorld {
  TestWorld world{1.0f / 60.0f};
  Player* runner = nullptr;
  Rigidbody* body = nullptr;
  Transform* camera = nullptr;
  RecordingAudioBackend* audio = nullptr;

  // floorTop: height of the floor's top; ledge: the floor ends at z = ledgeZ (0 = endless).
  explicit RunnerWorld(float ledgeZ = 0.0f) {
    audio = &RecordingAudioBackend::Install(RecordingAudioBackend::Advance::Manual);
    SetUpCharacterLayers();
    ResetInput();
    world.Load("RunnerFixture", [&](Scene& s) {
      SceneObject& floor = s.CreateObject("floor");
      if (ledgeZ != 0.0f) {
        floor.GetTransform().localPosition = Vec3(0, -0.5f, ledgeZ - 20.0f);
      } else {
        floor.GetTransform().localPosition = Vec3(0, -0.5f, 0);
      }
      floor.AddComponent<BoxCollider>(Vec3(40, 1, 40));
      camera = &s.CreateObject("camera").GetTransform();
      Build(s);
    });
  }
  ~RunnerWorld() {
    ResetInput();
    Audio::Shutdown();
  }

  void Build(Scene& s) {
    SceneObject& o = s.CreateObject("runner");
    o.SetLayer(Layers::NameToLayer("Runner"));
    o.GetTransform().localPosition = Vec3(0, 0.01f, 0);
    auto slippery = std::make_shared<PhysicsMaterial>();
    slippery->friction = 0.0f;
    slippery->frictionCombine = PhysicsMaterial::Combine::Minimum;
    auto& collider = o.AddComponent<CapsuleCollider>(0.3f, 1.0f, Vec3(0, 0.5f, 0));
    collider.SetMaterial(slippery);
    body = &o.AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    body->SetFreezeRotation(true);
    SceneObject& feet = s.CreateObject("groundCheck", &o);
    feet.GetTransform().localPosition = Vec3(0, 0.05f, 0);
    runner = &o.AddComponent<Player>();
    runner->rb = body;
    runner->mainCollider = &collider;
    runner->slippery = slippery;
    runner->mainCamera = camera;
    runner->animator = &o.AddComponent<Animator>(RunnerAnimatorController());
    runner->audioSource = &o.AddComponent<AudioSource>();
    runner->jumpClip = GameSounds::Clip("jump");
    runner->hitClip = GameSounds::Clip("thud");
    runner->groundCheck = &feet.GetTransform();
    runner->groundCheckRadius = 0.2f;
    runner->layer = Layers::Bit(Layers::Default);
    runner->moveSpeed = 6.0f;
    runner->rotSpeed = 12.0f;
    runner->jumpForce = 6.0f;
    runner->slideForce = 3.0f;
    runner->extraGravity = 8.0f;
    runner->platformVelocityDrag = 4.0f;
    runner->coyoteTime = 0.2f;
    runner->reviveTime = 0.5f;
    runner->ragToAnimCurve = AnimationCurve::Linear(0, 0, 1, 1);
  }

  static void ResetInput() {
    MobileController::Horizontal = MobileController::Vertical = 0.0f;
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
    MobileController::Jump = false;
  }
  void Input(float h, float v) {
    MobileController::Horizontal = h;
    MobileController::Vertical = v;
  }
  // One frame with the jump button pressed.
  void PressJump() {
    MobileController::Jump = true;
    world.Step();
    MobileController::Jump = false;
  }
  Vec3 Flat(Vec3 v) const { return Vec3(v.x, 0.0f, v.z); }
  Vec3 Position() const { return runner->GetTransform().Position(); }
};

}  // namespace romp::test
