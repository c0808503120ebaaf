#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/characters/FrameRates.h"
#include "game/characters/MobileController.h"
#include "game/characters/RunnerFixture.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CourseKit.h"
#include "game/obstacles/Pointer.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::kFrameRates;
using test::RunnerWorld;

// The runner fixture with the round's camera following the runner, placed as the playground places it.
struct CameraRunnerWorld : RunnerWorld {
  ThirdPersonOrbitCamBasic* orbit = nullptr;
  explicit CameraRunnerWorld(float fps) : RunnerWorld(0.0f, 0, 1.0f / fps) {
    SceneObject& o = camera->Owner();
    o.AddComponent<Camera>();
    orbit = &o.AddComponent<ThirdPersonOrbitCamBasic>();
    orbit->player = &runner->GetTransform();
    orbit->pivotOffset = Vec3(0, 1.3f, 0);
    orbit->camOffset = Vec3(0.3f, 0, -4.4f);
    orbit->horizontalAimingSpeed = orbit->verticalAimingSpeed = 3.0f;
    orbit->OnCreate();  // the offsets are taken at creation
  }
  Vec3 Pivot() const { return runner->GetTransform().Position() + Vec3(0, 1.3f, 0); }
  Vec3 Cam() const { return orbit->GetTransform().Position(); }
  // Where the camera would be with nothing in the way.
  Vec3 Free() const { return Pivot() + Euler(Vec3(-orbit->GetV(), orbit->GetH(), 0)) * Vec3(0.3f, 0, -4.4f); }
  // What the camera must never do: sit inside something, or have something between it and the pivot.
  std::string Blocked() const {
    const uint32_t mask = orbit->collisionMask;
    if (Physics::CheckSphere(Cam(), 0.2f, mask, Physics::TriggerQuery::Ignore)) return "inside the course";
    RaycastHit hit;
    const Vec3 towards = Cam() - Pivot();
    if (Physics::Raycast(Pivot(), towards, hit, glm::length(towards), mask, Physics::TriggerQuery::Ignore)) {
      return "behind " + hit.Object().name;
    }
    return "";
  }
};

TEST(OrbitCameraFeel, AtTheUpperPitchLimitItStaysAboveTheFloor) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(FpsLabel(fps));
    CameraRunnerWorld w(fps);
    w.world.Step(3);
    EXPECT_NEAR(glm::distance(w.Cam(), w.Free()), 0.0f, 1e-3f) << "nothing in the way: the usual place";
    MobileController::MouseVertical = 2.0f;  // swipe up, all the way to the limit
    for (int f = 0; f < static_cast<int>(fps); ++f) {
      w.world.Step();
      ASSERT_EQ(w.Blocked(), "") << "frame " << f;
      ASSERT_GT(w.Cam().y, 0.2f) << "frame " << f;
    }
    EXPECT_NEAR(w.orbit->GetV(), 30.0f, 1e-3f);
    EXPECT_LT(w.Free().y, -0.5f) << "the usual place would be under the floor";
  }
}

// A wall between the runner and the camera's place: the camera comes in front of it; when the wall
// goes, it eases back out instead of jumping.
TEST(OrbitCameraFeel, ItComesInFrontOfAWallAndEasesBackOut) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(FpsLabel(fps));
    CameraRunnerWorld w(fps);
    SceneObject& wall = w.kit->Block("wall", Vec3(0, 1.5f, -2.5f), Vec3(6, 3, 0.4f));
    w.world.Step(3);
    EXPECT_EQ(w.Blocked(), "");
    EXPECT_GT(w.Cam().z, -2.3f) << "in front of the wall";
    EXPECT_LT(w.Cam().z, w.Pivot().z) << "still behind the runner";
    wall.SetActive(false);
    w.world.Step();
    const float full = glm::distance(w.Free(), w.Pivot());
    EXPECT_LT(glm::distance(w.Cam(), w.Pivot()), full - 0.3f) << "eases, does not jump";
    w.world.Step(static_cast<int>(1.5f * fps));
    EXPECT_NEAR(glm::distance(w.Cam(), w.Free()), 0.0f, 1e-3f) << "back at its usual place";
  }
}

// The runner stands beside the sweeper with the camera looking in low over the arm's path, turning
// about it: at no frame is the camera inside the arm or the pole, or behind them.
TEST(OrbitCameraFeel, TheSweeperArmNeverGetsBetweenTheCameraAndTheRunner) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(FpsLabel(fps));
    CameraRunnerWorld w(fps);
    w.kit->Sweeper("sweeper", Vec3(0, 0, -5), {.armLength = 13.0f, .degreesPerSecond = 75.0f});
    w.kit->Bumper("bumper", Vec3(2, 0, -2.5f));
    w.body->SetPosition(Vec3(0, 0.01f, 2.0f));  // just outside the arm's circle
    w.orbit->SetAngles(0.0f, 10.0f);            // looking a little up, so the camera is low
    w.world.Step(3);
    MobileController::MouseHorizontal = 0.2f;  // turning round slowly
    int behind = 0;
    for (int f = 0; f < static_cast<int>(5 * fps); ++f) {
      w.world.Step();
      const std::string blocked = w.Blocked();
      ASSERT_EQ(blocked, "") << "frame " << f;
      if (glm::distance(w.Cam(), w.Free()) > 0.5f) ++behind;
    }
    EXPECT_GT(behind, 0) << "the arm did come between, and the camera came in front of it";
  }
}

// How far the point is inside the kit's marker (its downward cone and the ring over it) as it is drawn
// now; below zero outside it.
float DepthInMarker(const Pointer& marker, const Vec3& p) {
  const Vec3 c = marker.GetTransform().Position();
  const float across = std::hypot(p.x - c.x, p.z - c.z);
  // The cone: apex 0.5 m under the middle, a 0.6 m base 0.5 m over it.
  const float up = p.y - (c.y - 0.5f);
  float cone = -1.0f;
  if (up >= 0.0f && up <= 1.0f) cone = std::min({0.6f * up - across, up, 1.0f - up});
  // The ring: a 0.12 m tube round a 0.7 m circle, 1 m over the middle.
  const float ring = 0.12f - std::hypot(across - 0.7f, p.y - (c.y + 1.0f));
  return std::max(cone, ring);
}

// The marker floats where the camera's circle round the runner passes: turning the camera through it,
// the camera comes in front of the marker at every frame and is never inside its cone or its ring.
TEST(OrbitCameraFeel, TheFinishMarkerKeepsTheCameraOutOfItsShape) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(FpsLabel(fps));
    CameraRunnerWorld w(fps);
    w.world.Step(3);
    const Vec3 quarterTurn = w.Pivot() + Euler(Vec3(-w.orbit->GetV(), 90.0f, 0)) * Vec3(0.3f, 0, -4.4f);
    Pointer& marker = w.kit->Marker("marker", quarterTurn);
    w.world.Step();
    MobileController::MouseHorizontal = 0.2f;  // turning round slowly, through the marker
    int inside = 0, before = 0;
    float deepest = -1.0f;
    while (w.orbit->GetH() < 180.0f) {
      w.world.Step();
      const float depth = DepthInMarker(marker, w.Cam());
      deepest = std::max(deepest, depth);
      if (depth > -0.05f) ++inside;  // inside, or closer to its surface than a near plane
      if (glm::distance(w.Cam(), w.Free()) > 0.3f) ++before;
    }
    EXPECT_EQ(inside, 0) << "deepest " << deepest << " m";
    EXPECT_GT(before, 0) << "the marker did come between, and the camera came in front of it";
  }
}

}  // namespace
}  // namespace romp
