#include "game/art/SkinLook.h"

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/MeshPool.h"
#include "engine/render/Primitives.h"

namespace romp {
namespace {

using R = RunnerBone;

const Vec4 kRed(0.9f, 0.1f, 0.2f, 1.0f), kBlue(0.1f, 0.3f, 0.9f, 1.0f), kCream(1.0f, 0.95f, 0.8f, 1.0f),
    kInk(0.18f, 0.16f, 0.25f, 1.0f), kMint(0.5f, 0.9f, 0.7f, 1.0f);

const MeshPtr& Capsule() {
  static const MeshPtr m = Primitives::Capsule(0.07f, 0.22f, 14, 4);
  return m;
}
const MeshPtr& Ball() {
  static const MeshPtr m = Primitives::Sphere(0.5f, 20, 14);
  return m;
}

// A forearm: a tube in the arm's colour and a hand in its own.
SkinLook ForeArm(R bone, const Vec4& arm, const Vec4& hand) {
  SkinLook look;
  look.Add(bone, *Capsule(), SkinLook::At(Vec3(0, -0.04f, 0)), arm);
  look.Add(bone, *Ball(), SkinLook::At(Vec3(0, -0.125f, 0), Vec3(0.0f), Vec3(0.17f)), hand);
  return look;
}

// Every vertex, at every level of detail, is where and in the colour that the same meshes merged
// with their colours in the vertices would put it.
void ExpectDrawnAsAdded(const SkinPiece& piece, const std::vector<std::pair<Mat4, Vec4>>& parts,
                        const std::vector<const Mesh*>& meshes, const char* what) {
  int level = 0;
  for (const Mesh* m = piece.mesh.get(); m; m = m->Coarser().get(), ++level) {
    MeshBuilder reference;
    for (size_t i = 0; i < parts.size(); ++i) reference.Append(meshes[i]->Level(level), parts[i].first, parts[i].second);
    const MeshPtr ref = reference.Build();
    ASSERT_EQ(m->Vertices().size(), ref->Vertices().size()) << what << " level " << level;
    for (size_t v = 0; v < ref->Vertices().size(); ++v) {
      const Vec4 drawn = DrawnColor(m->Vertices()[v], piece.material);
      const Vec4 want = DrawnColor(ref->Vertices()[v], Material{});
      ASSERT_LT(glm::length(drawn - want), 0.004f) << what << " level " << level << " vertex " << v;
      ASSERT_EQ(m->Vertices()[v].position, ref->Vertices()[v].position) << what << " level " << level;
    }
  }
}

TEST(SkinLook, PlainPiecesInOtherColoursShareOneMeshAndDrawInTheirOwnColours) {
  struct Case {
    const char* what;
    SkinLook a, b;
    bool shared;
  };
  Case cases[] = {
      {"forearms in other colours", ForeArm(R::LeftForeArm, kRed, kCream), ForeArm(R::LeftForeArm, kBlue, kInk), true},
      {"the left and the right forearm", ForeArm(R::LeftForeArm, kRed, kCream),
       ForeArm(R::RightForeArm, kRed, kCream), true},
      // One colour for both parts names one tint: a different mesh from the two-tint one.
      {"a forearm and a hand alike", ForeArm(R::LeftForeArm, kRed, kCream), ForeArm(R::LeftForeArm, kMint, kMint),
       false},
  };
  for (Case& c : cases) {
    const std::vector<SkinPiece> a = c.a.Build(), b = c.b.Build();
    ASSERT_EQ(a.size(), 1u) << c.what;
    ASSERT_EQ(b.size(), 1u) << c.what;
    MeshPool pool;
    pool.Share(a[0].mesh);
    EXPECT_EQ(pool.Share(b[0].mesh) == a[0].mesh, c.shared) << c.what;
  }
  const Mat4 tube = SkinLook::At(Vec3(0, -0.04f, 0)), hand = SkinLook::At(Vec3(0, -0.125f, 0), Vec3(0.0f), Vec3(0.17f));
  for (const auto& [arm, palm] : {std::pair(kRed, kCream), std::pair(kBlue, kInk), std::pair(kMint, kMint)}) {
    const std::vector<SkinPiece> p = ForeArm(R::LeftForeArm, arm, palm).Build();
    ExpectDrawnAsAdded(p[0], {{tube, arm}, {hand, palm}}, {Capsule().get(), Ball().get()}, "forearm");
  }
}

TEST(SkinLook, PaintedOrManyColouredPiecesKeepTheirColoursInTheVertices) {
  const Mat4 at = SkinLook::At(Vec3(0.0f, 0.4f, 0.0f));
  // Painted: the pattern is the mesh's own.
  SkinLook painted;
  painted.Add(R::Body, *Capsule(), at, kInk);  // before the paint: its tint turns into its colour
  painted.AddPainted(R::Body, *Ball(), at, [](const Vec3& p, const Vec3&) { return p.y > 0.4f ? kRed : kBlue; });
  painted.Add(R::Body, *Capsule(), at, kMint);
  // More colours than a material has tints.
  SkinLook many;
  const Vec4 colours[] = {kRed, kBlue, kCream, kInk, kMint};
  std::vector<std::pair<Mat4, Vec4>> parts;
  std::vector<const Mesh*> meshes;
  for (int i = 0; i < 5; ++i) {
    const Mat4 place = SkinLook::At(Vec3(0.1f * float(i), 0.0f, 0.0f), Vec3(0.0f), Vec3(0.2f));
    many.Add(R::Head, *Ball(), place, colours[i]);
    parts.push_back({place, colours[i]});
    meshes.push_back(Ball().get());
  }
  for (const auto& [what, look] : {std::pair("painted", &painted), std::pair("five colours", &many)}) {
    const std::vector<SkinPiece> pieces = look->Build();
    ASSERT_EQ(pieces.size(), 1u) << what;
    for (const MeshVertex& v : pieces[0].mesh->Vertices()) ASSERT_EQ(v.tint, 0) << what;
  }
  ExpectDrawnAsAdded(many.Build()[0], parts, meshes, "five colours");
  // The plain parts before and after the paint keep their colours, and the paint shows on both
  // sides of its edge.
  const SkinPiece piece = painted.Build()[0];
  const auto& v = piece.mesh->Vertices();
  const size_t tube = Capsule()->Vertices().size();
  ASSERT_GT(v.size(), 2 * tube);
  for (size_t i = 0; i < tube; ++i) {
    ASSERT_LT(glm::length(DrawnColor(v[i], piece.material) - kInk), 0.004f) << "vertex " << i;
    ASSERT_LT(glm::length(DrawnColor(v[v.size() - 1 - i], piece.material) - kMint), 0.004f) << "vertex " << i;
  }
  bool red = false, blue = false;
  for (size_t i = tube; i < v.size() - tube; ++i) {
    red = red || glm::length(DrawnColor(v[i], piece.material) - kRed) < 0.004f;
    blue = blue || glm::length(DrawnColor(v[i], piece.material) - kBlue) < 0.004f;
  }
  EXPECT_TRUE(red && blue);
}

}  // namespace
}  // namespace romp
