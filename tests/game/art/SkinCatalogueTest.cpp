#include "game/art/SkinCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/menu/SessionObjects.h"
#include "game/art/StartWarmup.h"

namespace romp {
namespace {

using R = RunnerBone;

// The colour a skin shows from a distance: the area-weighted mean colour of everything it draws.
Vec3 MeanColour(const SkinDesign& d) {
  Vec3 sum(0.0f);
  float area = 0.0f;
  for (const SkinPiece& p : d.pieces) {
    const auto& v = p.mesh->Vertices();
    const auto& idx = p.mesh->Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
      const float w = 0.5f * glm::length(glm::cross(b.position - a.position, c.position - a.position));
      const Vec3 colour = Vec3(DrawnColor(a, p.material) + DrawnColor(b, p.material) + DrawnColor(c, p.material)) / 3.0f;
      sum += w * colour;
      area += w;
    }
  }
  return area > 0.0f ? sum / area : sum;
}

// Which bones a skin dresses, and with which kind of surface (plain, glowing, see-through): the shape
// of its silhouette.
std::set<std::pair<int, int>> Outline(const SkinDesign& d) {
  std::set<std::pair<int, int>> out;
  for (const SkinPiece& p : d.pieces) {
    const int kind = p.material.color.a < 1.0f ? 2 : (p.material.emission != Vec3(0.0f) ? 1 : 0);
    out.insert({static_cast<int>(p.bone), kind});
  }
  return out;
}

TEST(SkinCatalogue, HasEnoughSkinsOfEachRarityInRarityOrder) {
  const auto& all = SkinCatalogue();
  std::map<Skin::Type, int> counts;
  for (const SkinDesign& d : all) ++counts[d.type];
  EXPECT_GE(all.size(), 18u);
  EXPECT_GE(counts[Skin::Type::Common], 10);
  EXPECT_GE(counts[Skin::Type::Epic], 2);
  EXPECT_GE(counts[Skin::Type::Legendary], 6);
  for (size_t i = 1; i < all.size(); ++i) {
    EXPECT_LE(static_cast<int>(all[i - 1].type), static_cast<int>(all[i].type)) << all[i].id;
  }
}

TEST(SkinCatalogue, IdsAndNamesAreUniqueAndIdsSayTheRarity) {
  std::set<std::string> ids, names;
  const std::map<Skin::Type, std::string> prefix = {
      {Skin::Type::Common, "common_"}, {Skin::Type::Epic, "epic_"}, {Skin::Type::Legendary, "legendary_"}};
  for (const SkinDesign& d : SkinCatalogue()) {
    EXPECT_TRUE(ids.insert(d.id).second) << d.id;
    EXPECT_TRUE(names.insert(d.name).second) << d.name;
    EXPECT_FALSE(d.name.empty());
    EXPECT_EQ(d.id.rfind(prefix.at(d.type), 0), 0u) << d.id;
    EXPECT_EQ(SkinCatalogueIndex(d.id), static_cast<int>(&d - SkinCatalogue().data()));
  }
  EXPECT_EQ(SkinCatalogueIndex("no_such_skin"), -1);
}

TEST(SkinCatalogue, StartsWithTheTwoSkinsANewPlayerOwns) {
  const auto& all = SkinCatalogue();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].id, "common_sunny");
  EXPECT_EQ(all[1].id, "common_minty");
  EXPECT_EQ(all[0].type, Skin::Type::Common);
  EXPECT_EQ(all[1].type, Skin::Type::Common);
  const SaveData start = StartingSaveData();
  for (const std::string& id : start.unlockedSkins) EXPECT_GE(SkinCatalogueIndex(id), 0) << id;
  EXPECT_EQ(start.currentSkin, all[0].id);
}

TEST(SkinCatalogue, EverySkinDrawsABodyFaceAndLimbsOfItsOwn) {
  std::set<const Mesh*> bodies;
  for (const SkinDesign& d : SkinCatalogue()) {
    ASSERT_FALSE(d.pieces.empty()) << d.id;
    EXPECT_EQ(d.pieces.front().bone, R::Body) << d.id << ": the body piece comes first";
    std::set<R> dressed;
    for (const SkinPiece& p : d.pieces) {
      ASSERT_NE(p.mesh, nullptr) << d.id;
      EXPECT_GT(p.mesh->TriangleCount(), 0u) << d.id << " " << p.name;
      // Nothing reaches further from its bone than the character is tall: a misplaced part would float off.
      float reach = 0.0f;
      for (const MeshVertex& v : p.mesh->Vertices()) reach = std::max(reach, glm::length(v.position));
      EXPECT_TRUE(std::isfinite(reach)) << d.id << " " << p.name;
      EXPECT_LT(reach, 1.2f) << d.id << " " << p.name;
      // Limbs and faces may share meshes across skins; the painted body is every skin's own.
      if (&p == &d.pieces.front()) {
        EXPECT_TRUE(bodies.insert(p.mesh.get()).second) << d.id << " shares its body";
      }
      dressed.insert(p.bone);
    }
    for (R bone : {R::Body, R::Head, R::LeftArm, R::RightArm, R::LeftForeArm, R::RightForeArm, R::LeftLeg,
                   R::RightLeg}) {
      EXPECT_TRUE(dressed.count(bone)) << d.id << " leaves " << RunnerBoneName(bone) << " bare";
    }
    EXPECT_TRUE(dressed.count(R::Eyes) || dressed.count(R::Head)) << d.id << " has no face";
    EXPECT_EQ(d.hasTail, dressed.count(R::Tail) == 1) << d.id;
    EXPECT_EQ(d.hasEars, dressed.count(R::LeftEar) + dressed.count(R::RightEar) > 0) << d.id;
  }
}

TEST(SkinCatalogue, NoTwoSkinsLookAlikeAtAGlance) {
  const auto& all = SkinCatalogue();
  std::vector<Vec3> mean;
  for (const SkinDesign& d : all) mean.push_back(MeanColour(d));
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      const float colour = glm::length(mean[i] - mean[j]);
      // Skins of nearly the same colours must at least differ in outline (ears, tails, glow, glass).
      EXPECT_TRUE(colour > 0.1f || Outline(all[i]) != Outline(all[j]))
          << all[i].id << " and " << all[j].id << " differ by " << colour;
    }
  }
}

TEST(SkinCatalogue, LegendarySkinsShine) {
  for (const SkinDesign& d : SkinCatalogue()) {
    if (d.type != Skin::Type::Legendary) continue;
    bool shines = false;
    for (const SkinPiece& p : d.pieces) {
      shines = shines || p.material.emission != Vec3(0.0f) || p.material.glossiness > 0.5f;
    }
    EXPECT_TRUE(shines) << d.id << " neither glows nor gleams";
  }
}

TEST(SkinCatalogue, LimbsOfEverySkinDrawFromAFewSharedMeshes) {
  // The limbs differ between skins in their colours and surface only, which instances carry: so a
  // crowd of runners in mixed skins draws its limbs with a few instanced calls.
  const std::pair<R, R> sides[] = {
      {R::LeftArm, R::RightArm}, {R::LeftForeArm, R::RightForeArm}, {R::LeftLeg, R::RightLeg}};
  for (const auto& [left, right] : sides) {
    std::set<const Mesh*> meshes;
    for (const SkinDesign& d : SkinCatalogue()) {
      std::vector<const Mesh*> l, r;
      for (const SkinPiece& p : d.pieces) {
        if (p.bone == left) l.push_back(p.mesh.get());
        if (p.bone == right) r.push_back(p.mesh.get());
      }
      EXPECT_EQ(l, r) << d.id << ": " << RunnerBoneName(left) << " and " << RunnerBoneName(right);
      meshes.insert(l.begin(), l.end());
    }
    EXPECT_LE(meshes.size(), 6u) << RunnerBoneName(left) << " of " << SkinCatalogue().size() << " skins";
  }
}

TEST(SkinCatalogue, ARunThatDrawsNothingBuildsTheFinestLevelsOnly) {
  ASSERT_TRUE(Renderer::Current().Headless());
  const std::vector<SkinDesign>& headless = SkinCatalogue();
  const std::vector<SkinDesign> drawn = BuildSkinCatalogue(SkinLook::kLevels);
  ASSERT_EQ(headless.size(), drawn.size());
  bool coarser = false;
  for (size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_EQ(headless[i].pieces.size(), drawn[i].pieces.size()) << drawn[i].id;
    for (size_t k = 0; k < drawn[i].pieces.size(); ++k) {
      const SkinPiece &h = headless[i].pieces[k], &d = drawn[i].pieces[k];
      EXPECT_EQ(h.mesh->Coarser(), nullptr) << drawn[i].id << " " << h.name;
      coarser = coarser || d.mesh->Coarser() != nullptr;
      // What the pieces are and how their finest level looks stays as it is.
      EXPECT_EQ(h.name, d.name);
      EXPECT_EQ(h.bone, d.bone);
      EXPECT_EQ(h.material.tints, d.material.tints) << drawn[i].id << " " << h.name;
      ASSERT_EQ(h.mesh->Vertices().size(), d.mesh->Vertices().size()) << drawn[i].id << " " << h.name;
      EXPECT_EQ(h.mesh->Indices(), d.mesh->Indices()) << drawn[i].id << " " << h.name;
      for (size_t v = 0; v < d.mesh->Vertices().size(); ++v) {
        const MeshVertex &a = h.mesh->Vertices()[v], &b = d.mesh->Vertices()[v];
        ASSERT_TRUE(a.position == b.position && a.color == b.color && a.tint == b.tint)
            << drawn[i].id << " " << h.name << " vertex " << v;
      }
    }
  }
  EXPECT_TRUE(coarser) << "a window run's skins have coarser levels to draw far away";
}

// A window run builds the catalogue on a worker while its window opens, before any renderer is set:
// the run will draw, so the skins still get their coarser levels. The catalogue is built once per
// process, so the check runs in a fresh one.
TEST(SkinCatalogue, AWindowRunsStartUpBuildKeepsTheCoarserLevels) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        { const StartWarmup warmup; }
        bool coarser = false;
        for (const SkinDesign& d : SkinCatalogue()) {
          for (const SkinPiece& p : d.pieces) coarser = coarser || p.mesh->Coarser() != nullptr;
        }
        std::exit(coarser ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace romp
