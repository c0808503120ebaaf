/*
 * Checks where the orbit camera ends up around a bare target transform, with nothing in the scene
 * to block it. The fixture configures the camera while the scene loads; the tests then write swipe
 * input into static fields, step the world and compare position, angles or the text on stderr.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "game/characters/MobileController.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct CameraWorld {
  test::TestWorld world;
  ThirdPersonOrbitCamBasic* orbit = nullptr;
  Transform* target = nullptr;
  CameraWorld(Vec3 camOffset = Vec3(0, 0, -3)) {
    // These fields are static, so input left by an earlier test or loop case would turn this
    // camera. A test must set its own input after building the fixture.
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
    world.Load("Cam", [&](Scene& s) {
      target = &s.CreateObject("runner").GetTransform();
      target->localPosition = Vec3(4, 0, 2);
      SceneObject& c = s.CreateObject("camera");
      c.AddComponent<Camera>();
      orbit = &c.AddComponent<ThirdPersonOrbitCamBasic>();
      orbit->player = target;
      orbit->camOffset = camOffset;
    });
  }
};

TEST(OrbitCamera, DefaultsPlaceItThreeMetresBehindAPivotLookingTwentyDegreesDown) {
  CameraWorld w;
  w.world.Step();
  const Vec3 pivot = w.target->Position() + Vec3(0, 1.7f, 0);
  const Vec3 cam = w.orbit->GetTransform().Position();
  EXPECT_NEAR(glm::distance(cam, pivot), 3.0f, 1e-4f);
  // At unit length, the y component is the sine of the elevation angle.
  const Vec3 toCam = glm::normalize(cam - pivot);
  EXPECT_NEAR(glm::degrees(std::asin(toCam.y)), 20.0f, 1e-3f);  // rising 20 degrees behind
  EXPECT_LT(toCam.z, 0.0f);                                     // behind a target facing +z
  const Vec3 fwd = w.orbit->GetTransform().Forward();
  EXPECT_NEAR(glm::degrees(std::asin(-fwd.y)), 20.0f, 1e-3f);  // looking 20 degrees down
  // The cross product of two unit vectors is as long as the sine of the angle between them, so
  // zero means they lie on one line.
  EXPECT_NEAR(glm::length(glm::cross(fwd, glm::normalize(pivot - cam))), 0.0f, 1e-4f);  // at the pivot
}

TEST(OrbitCamera, PitchStopsAtItsLimitsAndTranslatesWithItsTarget) {
  struct Case {
    float mouseVertical;
    float expectV;
  };
  // From the starting pitch of -20 degrees, an input of 0.5 adds 3 in one step and gives -17; 100
  // either way overshoots and is held at 30 or -60.
  for (const Case c : {Case{100.0f, 30.0f}, Case{-100.0f, -60.0f}, Case{0.5f, -17.0f}}) {
    CameraWorld w;
    MobileController::MouseVertical = c.mouseVertical;
    w.world.Step();
    EXPECT_NEAR(w.orbit->GetV(), c.expectV, 1e-4f) << c.mouseVertical;
  }
  CameraWorld w;
  w.world.Step();
  const Vec3 before = w.orbit->GetTransform().Position();
  w.target->localPosition += Vec3(1, 0, 0);
  w.world.Step();
  EXPECT_NEAR(glm::distance(w.orbit->GetTransform().Position(), before + Vec3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST(OrbitCamera, SwitchedOffItStaysWhereTheGamePutsIt) {
  CameraWorld w;
  w.world.Step();
  w.orbit->SetEnabled(false);
  w.orbit->GetTransform().SetPosition(Vec3(50, 50, 50));
  MobileController::MouseHorizontal = 3.0f;
  w.world.Step();
  EXPECT_EQ(w.orbit->GetTransform().Position(), Vec3(50, 50, 50));
  EXPECT_FLOAT_EQ(w.orbit->GetH(), 0.0f);
}

TEST(OrbitCamera, PositiveVerticalCameraOffsetWarnsOnce) {
  // Capturing starts before the fixture exists, so a warning printed during the scene load is
  // caught too.
  testing::internal::CaptureStderr();
  CameraWorld w(Vec3(0, 0.5f, -3));
  w.world.Step(3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Vertical Cam Offset (Y) will be ignored during collisions!\nIt is recommended"),
            std::string::npos);
  // A second search, from one character past the first match, must find nothing.
  EXPECT_EQ(err.find("Vertical Cam Offset", err.find("Vertical Cam Offset") + 1), std::string::npos);
}

}  // namespace
}  // namespace romp
