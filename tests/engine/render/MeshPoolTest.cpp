/*
 * Checks that pooling meshes by content hands back the mesh already held when an equal one was
 * built separately, and keeps meshes apart when their vertices, error or coarser levels differ.
 * The tests build chains of levels with MeshBuilder, pass them to Share and compare the returned
 * pointers.
 */
#include "engine/render/MeshPool.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

namespace romp {
namespace {

// A capsule placed as an arm, tinted or coloured, with its coarser levels built the same way.
MeshPtr Arm(const std::function<void(MeshBuilder&, const Mesh&)>& add) {
  const MeshPtr capsule = Primitives::Capsule(0.07f, 0.22f, 14, 4);
  MeshPtr coarser;
  // Counts down because Build takes the already built coarser mesh: level 2 gets null, level 1
  // gets level 2, and level 0, built last, is the one returned.
  for (int level = 2; level >= 0; --level) {
    MeshBuilder b;
    add(b, capsule->Level(level));
    coarser = b.Build(coarser);
  }
  return coarser;
}

TEST(MeshPool, EqualMeshesBuiltApartComeOutAsOne) {
  const Vec4 red(1, 0, 0, 1);
  const auto tinted = [](MeshBuilder& b, const Mesh& m) { b.Append(m, Mat4(1.0f), Vec4(1.0f), 1); };
  struct Case {
    const char* what;
    std::function<void(MeshBuilder&, const Mesh&)> other;
    bool shared;
  };
  const Case cases[] = {
      {"the same tinted arm", tinted, true},
      {"another tint slot", [](MeshBuilder& b, const Mesh& m) { b.Append(m, Mat4(1.0f), Vec4(1.0f), 2); }, false},
      {"colour in the vertices", [&](MeshBuilder& b, const Mesh& m) { b.Append(m, Mat4(1.0f), red); }, false},
      {"moved a little",
       [](MeshBuilder& b, const Mesh& m) {
         // Mat4 is filled column by column, so 0.001 lands in the fourth column as a shift along
         // y.
         b.Append(m, Mat4(1.0f, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 1.0f, 0, 0, 0.001f, 0, 1.0f), Vec4(1.0f), 1);
       },
       false},
      {"a larger error",
       [](MeshBuilder& b, const Mesh& m) {
         b.Append(m, Mat4(1.0f), Vec4(1.0f), 1);
         b.AddError(1.0f);
       },
       false},
  };
  for (const Case& c : cases) {
    MeshPool pool;
    const MeshPtr first = Arm(tinted), second = Arm(c.other);
    EXPECT_EQ(pool.Share(first), first) << c.what;
    const MeshPtr got = pool.Share(second);
    EXPECT_EQ(got == first, c.shared) << c.what;
    EXPECT_EQ(got == second, !c.shared) << c.what;
    EXPECT_EQ(pool.Size(), c.shared ? 1u : 2u) << c.what;
  }
}

TEST(MeshPool, MeshesThatDifferOnlyFurtherDownTheirLevelsStayApart) {
  const MeshPtr fine = Primitives::Sphere(0.5f, 16, 12);
  MeshBuilder top;
  top.Append(*fine);
  MeshBuilder coarse, otherCoarse;
  coarse.Append(fine->Level(1));
  otherCoarse.Append(fine->Level(2));
  // The three share the same finest geometry and differ only in what hangs below it: level 1,
  // level 2 or nothing.
  const MeshPtr a = top.Build(coarse.Build()), b = top.Build(otherCoarse.Build()), c = top.Build();
  const MeshPtr again = top.Build(coarse.Build());
  MeshPool pool;
  pool.Share(a);
  EXPECT_EQ(pool.Share(b), b);
  EXPECT_EQ(pool.Share(c), c);  // no coarser level at all
  EXPECT_EQ(pool.Share(again), a);
  EXPECT_EQ(pool.Share(nullptr), nullptr);
}

}  // namespace
}  // namespace romp
