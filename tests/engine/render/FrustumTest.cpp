#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace romp {
namespace {

// A view from the origin down -z, 60 degrees high and square, from 0.1 m to 30 m, and the light's
// path from a caster of radius 0.5 m: does its shadow reach what the view shows?
TEST(Frustum, ASweptSphereMeetsTheViewWhereverItsShadowCouldLand) {
  const Frustum view(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 30.0f) *
                     glm::lookAt(Vec3(0.0f), Vec3(0, 0, -1), Vec3(0, 1, 0)));
  const Vec3 down(0, -1, 0), slanted = glm::normalize(Vec3(0, -1, -1));
  struct Case {
    const char* what;
    Vec3 centre, light;
    float length;
    bool meets;
  };
  const Case cases[] = {
      {"high above the middle of the view, its shadow falls into it", {0, 20, -10}, down, 40, true},
      {"the same not swept: the sphere itself is out of view", {0, 20, -10}, down, 0, false},
      {"behind the camera, straight down", {0, 10, 5}, down, 40, false},
      {"behind the camera, the low light carries it into view", {0, 10, 5}, slanted, 40, true},
      {"the same light, swept too short to get there", {0, 10, 5}, slanted, 2, false},
      {"beyond the far end", {0, 20, -60}, down, 40, false},
      {"off to the side", {40, 5, -10}, down, 40, false},
      {"in view, not swept", {0, 0, -10}, down, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(view.IntersectsSwept(c.centre, 0.5f, c.light, c.length), c.meets) << c.what;
    // Swept or not, what the sphere alone meets is met.
    if (view.Intersects(c.centre, 0.5f)) {
      EXPECT_TRUE(view.IntersectsSwept(c.centre, 0.5f, c.light, c.length)) << c.what;
    }
  }
}

}  // namespace
}  // namespace romp
