#pragma once
// A small headless course for runner tests: a floor and one runner built by the runner template with
// the game's tuning, and helpers to drive the global input values frame by frame.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/courses/CourseKit.h"
#include "game/characters/RunnerTemplate.h"
#include "game/obstacles/Obstacle.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp::test {

struct RunnerWorld {
  TestWorld world;
  const RunnerTuning tuning;
  Player* runner = nullptr;
  Rigidbody* body = nullptr;
  Transform* camera = nullptr;
  RecordingAudioBackend* audio = nullptr;
  CourseKit* kit = nullptr;  // for more course parts; valid while the fixture lives

  // The floor's top is at y = 0; with ledgeZ the floor ends at z = ledgeZ (0 = a 40 m square about the
  // origin). skin: the catalogue skin the runner wears. frameTime: seconds per frame (physics stays at
  // 50 steps a second whatever it is).
  explicit RunnerWorld(float ledgeZ = 0.0f, int skin = 0, float frameTime = 1.0f / 60.0f) : world(frameTime) {
    audio = &RecordingAudioBackend::Install(RecordingAudioBackend::Advance::Manual);
    ReleaseControls();
    world.Load("RunnerFixture", [&](Scene& s) {
      kit_ = std::make_unique<CourseKit>(s);
      kit = kit_.get();
      kit->Block("floor", Vec3(0, -0.5f, ledgeZ != 0.0f ? ledgeZ - 20.0f : 0.0f), Vec3(40, 1, 40));
      camera = &s.CreateObject("camera").GetTransform();
      RunnerOptions options;
      options.name = "runner";
      options.skin = skin;
      options.camera = camera;
      options.tuning = tuning;
      runner = &BuildRunner(s, Vec3(0, 0.01f, 0), kIdentityQuat, options);
      body = &*runner->rb;
    });
  }
  ~RunnerWorld() {
    ReleaseControls();
    Audio::Shutdown();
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
  // Where the body is; the transform may hold the pose interpolated for drawing.
  Vec3 Position() const { return body->Position(); }

 private:
  std::unique_ptr<CourseKit> kit_;
};

}  // namespace romp::test
