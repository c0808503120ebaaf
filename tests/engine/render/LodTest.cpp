#include "engine/render/Lod.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace romp {
namespace {

int LevelOf(const MeshPtr& mesh, const MeshPtr& picked) {
  int level = 0;
  for (const MeshPtr* m = &mesh; *m; m = &(*m)->Coarser(), ++level) {
    if (m->get() == picked.get()) return level;
  }
  return -1;
}

// A sphere of radius 0.5 with 48 segments and 32 rings: levels of 48x32, 24x16, 12x8, 6x4.
TEST(Lod, TheLevelDrawnFollowsTheSizeOnScreen) {
  const MeshPtr sphere = Primitives::Sphere(0.5f, 48, 32);
  struct Case {
    float pixelsPerUnit;
    int level;
  };
  // Errors per level, in units: 0.00107, 0.00428, 0.0170, 0.0670.
  const Case cases[] = {
      {std::numeric_limits<float>::infinity(), 0},  // round the camera
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {2000.0f, 0},  // the finest strays 2.1 px already; one step down would stray 8.6
      {300.0f, 0},   // one step down would stray 1.3 px
      {200.0f, 1},
      {100.0f, 1},
      {40.0f, 2},
      {10.0f, 3},
      {1.0f, 3},  // the coarsest there is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelOf(sphere, lod::Pick(sphere, c.pixelsPerUnit)), c.level) << c.pixelsPerUnit << " px per unit";
  }
}

TEST(Lod, PixelsPerMetreFollowTheCamera) {
  const float fov = 2.0f * std::atan(1.0f);  // 90 degrees: tan(fov / 2) = 1
  EXPECT_NEAR(lod::PixelsPerMetre(10.0f, fov, 720.0f), 36.0f, 1e-3f);
  EXPECT_NEAR(lod::PixelsPerMetre(1.0f, fov, 720.0f), 360.0f, 1e-2f);
  EXPECT_TRUE(std::isinf(lod::PixelsPerMetre(0.0f, fov, 720.0f)));
  EXPECT_TRUE(std::isinf(lod::PixelsPerMetre(-3.0f, fov, 720.0f)));
}

// Every coarser level is smaller, keeps the bounds, and strays no further than it says it does.
TEST(Lod, CoarserLevelsHaveFewerTrianglesAndTheSameShape) {
  const MeshPtr meshes[] = {Primitives::Sphere(0.5f, 24, 16), Primitives::Capsule(0.3f, 1.4f, 24, 6),
                            Primitives::Cylinder(0.4f, 1.0f, 32), Primitives::Cone(0.4f, 1.0f, 24),
                            Primitives::Torus(0.5f, 0.15f, 32, 12),
                            Primitives::RoundedBox(Vec3(1.0f), 0.2f, 4)};
  for (const MeshPtr& mesh : meshes) {
    int levels = 1;
    for (const Mesh* m = mesh.get(); m->Coarser(); m = m->Coarser().get(), ++levels) {
      const Mesh& c = *m->Coarser();
      EXPECT_LT(c.TriangleCount(), m->TriangleCount());
      EXPECT_GE(c.Error(), m->Error());
      EXPECT_LE(glm::length(c.BoundsMax() - mesh->BoundsMax()), c.Error() * 2.0f + 1e-4f);
      EXPECT_LE(glm::length(c.BoundsMin() - mesh->BoundsMin()), c.Error() * 2.0f + 1e-4f);
    }
    EXPECT_GE(levels, 2);
  }
  EXPECT_EQ(Primitives::Box(Vec3(1.0f))->Coarser(), nullptr);  // exact: nothing to gain
}

// A merged mesh keeps the largest error of its parts, as placed.
TEST(Lod, MergingKeepsTheLargestErrorOfTheParts) {
  const MeshPtr sphere = Primitives::Sphere(0.5f, 12, 8);
  MeshBuilder b;
  b.Append(*Primitives::Box(Vec3(1.0f)));
  b.Append(*sphere, glm::mat4(glm::mat3(3.0f)));
  EXPECT_NEAR(b.Build()->Error(), 3.0f * sphere->Error(), 1e-6f);
}

}  // namespace
}  // namespace romp
