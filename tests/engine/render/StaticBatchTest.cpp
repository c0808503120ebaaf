/*
 * Checks that merging placed meshes into one keeps the picture the same. Pieces go in as mesh,
 * matrix and colour; Merge moves the matrix and colour into the vertices, and BatchMaterial
 * supplies the material to draw the result with. The tests compare merged vertices, facing and
 * levels of detail with the source meshes, then check which materials may be merged at all.
 */
#include "engine/render/StaticBatch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PackedColor.h"
#include "engine/render/Primitives.h"

namespace romp {
namespace {

// A fourth component of 1 makes the matrix's translation count.
Vec3 Place(const Mat4& m, const Vec3& p) {
  return Vec3(m * Vec4(p, 1.0f));
}

// A red ball and a green box turned inside out by a mirroring scale: merged, every vertex sits where
// its piece put it, drawn in its piece's colour, and every triangle still faces out.
TEST(StaticBatch, AMergedMeshDrawsEachPieceWhereAndAsItWasDrawn) {
  const MeshPtr ball = Primitives::Sphere(0.5f, 24, 16), box = Primitives::RoundedBox(Vec3(2, 1, 1), 0.2f, 3);
  const Vec4 red(0.9f, 0.2f, 0.1f, 1.0f), green(0.2f, 0.8f, 0.3f, 1.0f);
  const Mat4 atBall = glm::translate(Mat4(1.0f), Vec3(5, 0, 0));
  // The x scale of -1 mirrors the box and so reverses the winding of its triangles. Merge has to
  // swap their index order back, or the facing check below fails.
  const Mat4 atBox = glm::scale(glm::translate(Mat4(1.0f), Vec3(0, 0, 3)), Vec3(-1, 1, 1));
  const std::vector<PlacedMesh> pieces = {{ball.get(), atBall, red}, {box.get(), atBox, green}};
  const MeshPtr merged = static_batch::Merge(pieces);
  // Made from red, yet it must draw the green box correctly too, because the colour now comes from
  // the vertices.
  const Material drawn = static_batch::BatchMaterial(Material::Colored(red));

  ASSERT_EQ(merged->TriangleCount(), ball->TriangleCount() + box->TriangleCount());
  ASSERT_EQ(merged->Vertices().size(), ball->Vertices().size() + box->Vertices().size());
  // Merged vertices keep the order of the pieces, so the box's first vertex follows the ball's
  // last.
  const size_t split = ball->Vertices().size();
  for (size_t i = 0; i < merged->Vertices().size(); ++i) {
    const bool inBall = i < split;
    const MeshVertex& v = merged->Vertices()[i];
    const MeshVertex& was = inBall ? ball->Vertices()[i] : box->Vertices()[i - split];
    const Material piece = Material::Colored(inBall ? red : green);
    const Vec3 at = Place(inBall ? atBall : atBox, was.position);
    EXPECT_LT(glm::length(v.position - at), 1e-4f) << "vertex " << i;
    const Vec4 want = DrawnColor(was, piece), got = DrawnColor(v, drawn);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(got[k], want[k], 1.0f / 255.0f) << "vertex " << i << " channel " << k;
  }
  const auto& idx = merged->Indices();
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const MeshVertex &a = merged->Vertices()[idx[t]], &b = merged->Vertices()[idx[t + 1]],
                     &c = merged->Vertices()[idx[t + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with next to no area has no usable direction to test.
    if (glm::length(face) < 1e-8f) continue;
    // The cross product follows the winding and the normals point outwards, so a positive dot
    // product means the two agree.
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3 << " faces in";
  }
}

TEST(StaticBatch, AMergedMeshHasTheLevelsOfDetailOfItsFinestGrainedPiece) {
  const MeshPtr ball = Primitives::Sphere(0.5f, 24, 16), cube = Primitives::Box(Vec3(1.0f));
  ASSERT_FALSE(cube->Coarser());
  const std::vector<PlacedMesh> pieces = {{cube.get(), Mat4(1.0f), Vec4(1.0f)},
                                          {ball.get(), glm::scale(Mat4(1.0f), Vec3(4.0f)), Vec4(1.0f)}};
  const MeshPtr merged = static_batch::Merge(pieces);
  const Mesh* level = merged.get();
  // Walks both chains together. The cube has a single level, so it is added whole to each level of
  // the ball.
  for (const Mesh* b = ball.get(); b; b = b->Coarser().get()) {
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->TriangleCount(), b->TriangleCount() + cube->TriangleCount());
    // The ball's error, four times as large as it is drawn four times as large.
    EXPECT_NEAR(level->Error(), 4.0f * b->Error(), 1e-5f);
    level = level->Coarser().get();
  }
  // The merged chain ends where the ball's does.
  EXPECT_EQ(level, nullptr);
}

TEST(StaticBatch, OnlyOpaqueUntintedMaterialsMergeAndOnlyWithTheirLook) {
  const Material plain = Material::Colored(Vec4(0.3f, 0.6f, 0.9f, 1.0f));
  Material otherColour = plain, glossy = plain, seeThrough = plain, tinted = plain, noShadow = plain;
  otherColour.color = Vec4(1.0f, 0.5f, 0.2f, 1.0f);
  glossy.glossiness = 0.5f;
  seeThrough.color.a = 0.5f;
  tinted.tints[1] = 0xFF00FF00u;
  noShadow.castShadows = false;
  struct Case {
    const char* what;
    const Material& m;
    bool mergeable, samePlainLook;
  };
  // The two answers are independent: colour, alpha included, is no part of the look, so the
  // see-through material has the same look as the plain one and is still not mergeable.
  const Case cases[] = {
      {"another colour", otherColour, true, true},  {"glossy", glossy, true, false},
      {"see-through", seeThrough, false, true},     {"tinted", tinted, false, false},
      {"casting no shadow", noShadow, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_batch::Mergeable(c.m), c.mergeable) << c.what;
    EXPECT_EQ(static_batch::SameLook(plain, c.m), c.samePlainLook) << c.what;
  }
  // White leaves the vertex colours unchanged when multiplied in.
  EXPECT_EQ(static_batch::BatchMaterial(plain).color, Vec4(1.0f));
}

}  // namespace
}  // namespace romp
