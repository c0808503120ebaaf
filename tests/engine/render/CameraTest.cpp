/*
 * Checks the camera's conversions between world points, screen pixels and rays. A table with
 * hand-computed answers fixes the projection itself; the ray test then relies on it by sending
 * points out and back again. The remaining tests cover a camera that draws into a render target
 * and the choice of the main camera. Each scene is built in a TestWorld, and those that depend on
 * the screen size set it first.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/render/Renderer.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

struct ProjectionCase {
  const char* name;
  int width, height;
  // Full vertical angle in degrees; the horizontal extent follows from the aspect ratio.
  float fov;
  Vec3 cameraPosition;
  Vec3 cameraEuler;
  Vec3 world;
  Vec3 expected;  // x px, y px from the top-left, depth m
};

// Half the view's height at depth 1 for a 60 degree field of view. At depth 10 the top edge is
// thus at 10 * kT30, about 5.77 m above the axis.
const float kT30 = std::tan(glm::radians(30.0f));
const float kAspect = 1280.0f / 720.0f;

// An unturned camera looks along +z, and world y goes up while pixel y goes down. In "lower left
// quarter" the point lies half way to the left and bottom edges, so x = 640 - 320 = 320 and y =
// 360 + 180 = 540. Depth is measured along the view direction and not as distance from the eye, so
// the corner point (10, 10, 10) has depth 10.
const ProjectionCase kCases[] = {
    {"centre", 1280, 720, 60, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {640, 360, 10}},
    {"top edge", 1280, 720, 60, {0, 0, 0}, {0, 0, 0}, {0, 10 * kT30, 10}, {640, 0, 10}},
    {"bottom edge", 1280, 720, 60, {0, 0, 0}, {0, 0, 0}, {0, -4 * kT30, 4}, {640, 720, 4}},
    {"right edge", 1280, 720, 60, {0, 0, 0}, {0, 0, 0}, {10 * kT30 * kAspect, 0, 10}, {1280, 360, 10}},
    {"lower left quarter",
     1280,
     720,
     60,
     {0, 0, 0},
     {0, 0, 0},
     {-5 * kT30 * kAspect, -5 * kT30, 10},
     {320, 540, 10}},
    {"behind has negative depth", 1280, 720, 60, {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {640, 360, -5}},
    {"moved camera", 1280, 720, 60, {3, -2, 7}, {0, 0, 0}, {3, -2, 9.5f}, {640, 360, 2.5f}},
    {"turned to +x", 1280, 720, 60, {5, 2, 0}, {0, 90, 0}, {15, 2, 0}, {640, 360, 10}},
    {"turned to +x, right is -z",
     1280,
     720,
     60,
     {5, 2, 0},
     {0, 90, 0},
     {15, 2, -10 * kT30* kAspect},
     {1280, 360, 10}},
    {"looking down, +z is up", 1280, 720, 60, {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * kT30}, {640, 0, 10}},
    {"square, fov 90, corner", 800, 800, 90, {0, 0, 0}, {0, 0, 0}, {10, 10, 10}, {800, 0, 10}},
    {"square, fov 90, rolled 90", 800, 800, 90, {0, 0, 0}, {0, 0, 90}, {0, 5, 5}, {800, 400, 5}},
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, WorldToScreenPointGivesPixelsFromTopLeftAndDepth) {
  const ProjectionCase& c = GetParam();
  test::TestWorld world;
  world.platform.SetScreen({c.width, c.height, 60, 1.0f});
  Camera* camera = nullptr;
  world.Load("Fixture", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Camera");
    o.GetTransform().localPosition = c.cameraPosition;
    o.GetTransform().localRotation = Euler(c.cameraEuler);
    camera = &o.AddComponent<Camera>();
    camera->fieldOfView = c.fov;
  });
  const Vec3 p = camera->WorldToScreenPoint(c.world);
  EXPECT_NEAR(p.x, c.expected.x, 0.02f) << c.name;
  EXPECT_NEAR(p.y, c.expected.y, 0.02f) << c.name;
  EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.name;
}

// Test names may hold only letters, digits and underscores, so "turned to +x" becomes
// "turned_to__x". Case names must still differ after this replacement.
INSTANTIATE_TEST_SUITE_P(Table, CameraProjection, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    // isalnum is undefined for negative values, which a plain char may have, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

TEST(CameraRay, GoesFromTheNearPlaneThroughThePixel) {
  test::TestWorld world;
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  Camera* camera = nullptr;
  world.Load("Fixture", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Camera");
    o.GetTransform().localPosition = Vec3(1, 4, -6);
    // A tilted view keeps the forward direction off the axes, so mixing up depth with world z
    // would show.
    o.GetTransform().LookAt(Vec3(0, 0, 3));
    camera = &o.AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClip = 0.3f;
  });
  const Vec3 eye = camera->GetTransform().Position();
  const Vec3 forward = camera->GetTransform().Forward();
  for (const Vec2 pixel : {Vec2(640, 360), Vec2(0, 0), Vec2(1280, 720), Vec2(100, 650), Vec2(1111, 37)}) {
    const Ray ray = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Projecting on forward gives the distance to the near plane, 0.3 for each pixel. The straight
    // distance from the eye would be larger towards the corners.
    EXPECT_NEAR(glm::dot(ray.origin - eye, forward), 0.3f, 1e-3f);
    // Points at different distances along one ray must land on the same pixel.
    for (float along : {2.0f, 25.0f}) {
      const Vec3 s = camera->WorldToScreenPoint(ray.GetPoint(along));
      EXPECT_NEAR(s.x, pixel.x, 0.05f);
      EXPECT_NEAR(s.y, pixel.y, 0.05f);
    }
    // ScreenToWorldPoint takes a depth as its third value and must undo WorldToScreenPoint, depth
    // included.
    for (float depth : {1.0f, 7.5f, 40.0f}) {
      const Vec3 s = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(Vec3(pixel, depth)));
      EXPECT_NEAR(s.x, pixel.x, 0.05f);
      EXPECT_NEAR(s.y, pixel.y, 0.05f);
      EXPECT_NEAR(s.z, depth, 1e-3f);
    }
  }
  const Ray centre = camera->ScreenPointToRay(Vec2(640, 360));
  EXPECT_NEAR(glm::dot(centre.direction, forward), 1.0f, 1e-5f);
}

TEST(CameraTarget, ProjectsIntoTheTargetsPixels) {
  test::TestWorld world;
  world.platform.SetScreen({1280, 720, 60, 1.0f});
  Renderer& renderer = Renderer::Current();
  // 200 by 100 gives an aspect of 2, unlike the 16:9 screen, so using the wrong size would be
  // noticed.
  const RenderTargetHandle target = renderer.CreateRenderTarget(200, 100);
  Camera* camera = nullptr;
  world.Load("Fixture", [&](Scene& s) {
    camera = &s.CreateObject("Icon").AddComponent<Camera>();
    camera->target = target;
    camera->fieldOfView = 60.0f;
  });
  EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
  // Half the height at depth 10 is 10 * kT30 and half the width is twice that, so this point is
  // the top left corner, pixel (0, 0).
  const Vec3 corner = camera->WorldToScreenPoint(Vec3(-10 * kT30 * 2.0f, 10 * kT30, 10));
  EXPECT_NEAR(corner.x, 0.0f, 0.02f);
  EXPECT_NEAR(corner.y, 0.0f, 0.02f);
  EXPECT_EQ(Camera::Main(), nullptr);  // a camera drawing into a target never draws the screen
  renderer.DestroyRenderTarget(target);
}

TEST(CameraMain, PrefersTheMarkedActiveCameraThenTheFirstActive) {
  test::TestWorld world;
  Camera *first = nullptr, *marked = nullptr;
  world.Load("Fixture", [&](Scene& s) {
    first = &s.CreateObject("First").AddComponent<Camera>();
    marked = &s.CreateObject("Marked").AddComponent<Camera>();
    marked->isMain = true;
  });
  EXPECT_EQ(Camera::Main(), marked);
  // An inactive object's camera is passed over despite its mark, and the unmarked one takes its
  // place.
  marked->Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  // Disabling the component rules a camera out just as deactivating its object does; with both out
  // there is no main camera.
  first->enabled = false;
  EXPECT_EQ(Camera::Main(), nullptr);
  marked->Owner().SetActive(true);
  EXPECT_EQ(Camera::Main(), marked);
}

}  // namespace
}  // namespace romp
