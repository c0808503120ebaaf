/*
 * Checks generated meshes by geometry instead of by stored vertex data. A table gives each shape a
 * maker, an expected volume or area and a bounding size, and one parameterised test walks the
 * triangles to confirm valid indices, outward winding, closed surfaces and those measures.
 * Separate tests cover the sharing of equal primitives and the joining of transformed parts into
 * one mesh.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/render/MeshBuilder.h"

namespace romp {
namespace {

constexpr float kPi = 3.14159265f;

struct ShapeCase {
  const char* name;
  std::function<MeshPtr()> make;
  bool closed;
  float volume;     // enclosed volume (closed shapes) or area (the plane)
  float tolerance;  // relative: tessellation sits inside the true surface
  Vec3 size;        // expected bounding box size
};

// Splits the solid into an inner box shrunk by r on each side, six slabs on its faces, twelve
// quarter cylinders along its edges and eight corners that make one sphere. For {1, 1, 2} with r =
// 0.5 the inner box is {0, 0, 1}, which leaves 0.785 of cylinder and 0.524 of sphere, 1.309 in
// all.
float RoundedBoxVolume(Vec3 s, float r) {
  const Vec3 c = s - Vec3(2 * r);
  return c.x * c.y * c.z + 2 * r * (c.x * c.y + c.y * c.z + c.x * c.z) + kPi * r * r * (c.x + c.y + c.z) +
         4.0f / 3.0f * kPi * r * r * r;
}

// Flat-sided shapes get a tight tolerance, round ones a looser one: a 32-sided cylinder holds
// about 0.6% less than the true one, inside its 1%. The capsule's height includes both caps, so
// its straight part is 2 - 2 x 0.5 = 1 long.
const ShapeCase kShapes[] = {
    {"box",
     [] {
       return Primitives::Box({2, 1, 3});
     },
     true,
     6.0f,
     1e-4f,
     {2, 1, 3}},
    {"rounded box",
     [] {
       return Primitives::RoundedBox({2, 1, 3}, 0.25f, 4);
     },
     true,
     RoundedBoxVolume({2, 1, 3}, 0.25f),
     0.01f,
     {2, 1, 3}},
    {"rounded box, fully round side",
     [] {
       return Primitives::RoundedBox({1, 1, 2}, 0.5f, 6);
     },
     true,
     RoundedBoxVolume({1, 1, 2}, 0.5f),
     0.03f,
     {1, 1, 2}},
    {"sphere",
     [] { return Primitives::Sphere(0.5f, 32, 20); },
     true,
     4.0f / 3.0f * kPi * 0.125f,
     0.02f,
     {1, 1, 1}},
    {"capsule",
     [] { return Primitives::Capsule(0.5f, 2.0f, 32, 8); },
     true,
     kPi * 0.25f * 1.0f + 4.0f / 3.0f * kPi * 0.125f,
     0.02f,
     {1, 2, 1}},
    {"cylinder", [] { return Primitives::Cylinder(0.5f, 1.0f, 32); }, true, kPi * 0.25f, 0.01f, {1, 1, 1}},
    {"cone", [] { return Primitives::Cone(0.5f, 1.0f, 32); }, true, kPi * 0.25f / 3.0f, 0.01f, {1, 1, 1}},
    {"hexagonal prism",
     [] { return Primitives::HexPrism(0.5f, 1.0f); },
     true,
     1.5f * std::sqrt(3.0f) * 0.25f,
     1e-4f,
     {1.0f, 1.0f, std::sqrt(3.0f) * 0.5f}},
    {"torus",
     [] { return Primitives::Torus(0.5f, 0.15f, 48, 24); },
     true,
     2 * kPi* kPi * 0.5f * 0.0225f,
     0.02f,
     {1.3f, 0.3f, 1.3f}},
    {"plane", [] { return Primitives::Plane(1.0f, 2.0f); }, false, 2.0f, 1e-4f, {1, 0, 2}},
};

// Googletest finds this by its name and argument type, and prints the shape's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class PrimitiveShape : public ::testing::TestWithParam<ShapeCase> {};

// Vertices on shared edges are duplicated for hard edges and seams; weld them by position.
using Key = std::tuple<long, long, long>;
// Rounds to a grid of 1/10000, so 0.5 becomes 5000 and copies of a corner that differ by float
// noise get one key.
Key Weld(const Vec3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(PrimitiveShape, IsWellFormed) {
  const ShapeCase& c = GetParam();
  const MeshPtr mesh = c.make();
  ASSERT_TRUE(mesh);
  const auto& v = mesh->Vertices();
  const auto& idx = mesh->Indices();
  ASSERT_FALSE(idx.empty());
  ASSERT_EQ(idx.size() % 3, 0u);
  // Checked ahead of the loops below, which index the vertices without a further test.
  for (uint32_t i : idx) ASSERT_LT(i, v.size());
  for (const MeshVertex& vert : v) ASSERT_NEAR(glm::length(vert.normal), 1.0f, 1e-4f) << c.name;

  std::map<Key, int> ids;
  // A new position gets the next free number, and a known one keeps the number it has, because
  // emplace doesn't overwrite.
  auto id = [&](const Vec3& p) { return ids.emplace(Weld(p), static_cast<int>(ids.size())).first->second; };
  // Keyed by direction: (1, 2) and (2, 1) are separate entries, which lets the closed check
  // compare the two ways along an edge.
  std::map<std::pair<int, int>, int> edges;
  double volume = 0.0, area = 0.0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const MeshVertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
    // Points out of the surface for the expected winding, and its length is twice the triangle's
    // area.
    const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    // Must stop the test before the normalize below, which would divide by zero on a triangle
    // without area.
    ASSERT_GT(glm::length(face), 1e-8f) << c.name << ": degenerate triangle " << t / 3;
    // The lighting normals lean the same way as the winding: both point out of the surface.
    for (const MeshVertex* corner : {&a, &b, &d}) {
      EXPECT_GT(glm::dot(glm::normalize(face), corner->normal), 0.0f) << c.name << ": triangle " << t / 3;
    }
    // Adds the signed volume of the tetrahedron between the triangle and the origin. Over a closed
    // surface the parts outside the shape cancel out; a mesh wound inside out would give a
    // negative sum and fail.
    volume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
    area += glm::length(face) * 0.5;
    const int ia = id(a.position), ib = id(b.position), id2 = id(d.position);
    edges[{ia, ib}] += 1;
    edges[{ib, id2}] += 1;
    edges[{id2, ia}] += 1;
  }
  if (c.closed) {
    // Closed and consistently wound: every edge is walked once each way.
    for (const auto& [e, n] : edges) {
      const auto back = edges.find({e.second, e.first});
      ASSERT_NE(back, edges.end()) << c.name << ": open edge";
      // The counts are compared with each other and not with one, since separate edges may weld
      // onto the same pair of positions.
      ASSERT_EQ(back->second, n) << c.name;
    }
    EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance) << c.name;
  } else {
    EXPECT_NEAR(area, c.volume, c.volume * c.tolerance) << c.name;
  }
  const Vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
  EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
  EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
  EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
  EXPECT_NEAR(glm::length(mesh->BoundsCenter()), 0.0f, 1e-4f) << c.name;
  for (const MeshVertex& vert : v) {
    EXPECT_LE(glm::length(vert.position - mesh->BoundsCenter()), mesh->BoundsRadius() + 1e-5f);
  }
}

// Googletest allows only letters, digits and underscores in these names, so "rounded box, fully
// round side" becomes "rounded_box__fully_round_side". Names in the table must stay distinct after
// this change.
INSTANTIATE_TEST_SUITE_P(Table, PrimitiveShape, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
});

TEST(Primitives, EqualArgumentsShareOneMesh) {
  // Compares the pointers, so equal arguments have to return the very same mesh and not just an
  // equal one.
  EXPECT_EQ(Primitives::Capsule(0.4f, 1.6f), Primitives::Capsule(0.4f, 1.6f));
  EXPECT_NE(Primitives::Capsule(0.4f, 1.6f), Primitives::Capsule(0.4f, 1.7f));
  EXPECT_NE(Primitives::Box(Vec3(1.0f))->Id(), Primitives::Box(Vec3(2.0f))->Id());
}

TEST(MeshBuilder, AppendPlacesTintsAndKeepsMirroredPartsFacingOut) {
  MeshBuilder b;
  b.Append(*Primitives::Box(Vec3(1.0f)), glm::translate(Mat4(1.0f), Vec3(2, 0, 0)), Vec4(1, 0, 0, 1));
  // A mirror image: x flipped, which would turn the triangles inside out if copied as they are.
  b.Append(*Primitives::Box(Vec3(1.0f)), glm::scale(Mat4(1.0f), Vec3(-1, 2, 1)), Vec4(0, 0, 1, 1));
  const MeshPtr m = b.Build();
  EXPECT_EQ(m->Vertices().size(), 2 * Primitives::Box(Vec3(1.0f))->Vertices().size());
  // The mirrored box spans -0.5 to 0.5 in x and the moved one 1.5 to 2.5. The doubled height of
  // the second box gives the top at 1.
  EXPECT_NEAR(m->BoundsMin().x, -0.5f, 1e-5f);
  EXPECT_NEAR(m->BoundsMax().x, 2.5f, 1e-5f);
  EXPECT_NEAR(m->BoundsMax().y, 1.0f, 1e-5f);
  double volume = 0.0;
  const auto& v = m->Vertices();
  for (size_t t = 0; t < m->Indices().size(); t += 3) {
    const Vec3 a = v[m->Indices()[t]].position, bb = v[m->Indices()[t + 1]].position,
               c = v[m->Indices()[t + 2]].position;
    volume += glm::dot(a, glm::cross(bb, c)) / 6.0;
  }
  // The plain box adds 1 and the mirrored one 1 x 2 x 1 = 2. Had its triangles kept their order,
  // it would count as -2 and the sum would be -1.
  EXPECT_NEAR(volume, 1.0 + 2.0, 1e-4);
  // Parts are stored in the order they were appended, so the first vertex carries the first tint
  // and the last vertex the second.
  EXPECT_EQ(v.front().color, PackColor(Vec4(1, 0, 0, 1)));
  EXPECT_EQ(v.back().color, PackColor(Vec4(0, 0, 1, 1)));
  for (const MeshVertex& vert : v) EXPECT_NEAR(glm::length(vert.normal), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace romp
