/*
 * Checks how items are gathered into shared draws and what data each instance carries, without
 * needing a graphics device. The items stay in place in their key list; an order list of indices
 * is rearranged, and each group covers a stretch of that list. ShareLevels may first swap an
 * item's mesh for a finer level, so it has to run before the grouping, which goes by the meshes in
 * the keys. Expected draws are written as letters, one for each item.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>
#include <string>

#include "engine/render/Primitives.h"

namespace romp {
namespace {

// Which items each draw holds, as letters in order of the items ("ab|c"), groups sorted.
std::set<std::string> Draws(const std::vector<uint32_t>& order, const std::vector<DrawGroup>& groups,
                            std::span<const DrawKey> keys) {
  // With order {2, 0, 1} and groups of 2 and 1 items the result is {"ac", "b"}. The sets make the
  // order of draws, and of items within a draw, irrelevant to the comparison.
  std::set<std::string> out;
  size_t next = 0;
  for (const DrawGroup& g : groups) {
    EXPECT_EQ(g.first, next) << "draws must follow each other without gaps";
    // The next group must start where this one ends, so a gap or an overlap fails at once.
    next = g.first + g.count;
    std::set<char> items;
    for (size_t k = g.first; k < g.first + g.count; ++k) {
      EXPECT_EQ(keys[order[k]].mesh, g.mesh) << "item " << order[k] << " drawn with another's mesh";
      items.insert(char('a' + order[k]));
    }
    out.insert(std::string(items.begin(), items.end()));
  }
  EXPECT_EQ(next, order.size()) << "every item is drawn once";
  return out;
}

// Mirrored items need their own draw in the camera pass, as the winding is turned for a whole
// draw. The shadow pass lets them share, so five items of two meshes make four camera draws but
// two shadow draws.
TEST(DrawList, EqualMeshesShareADrawAndOnlyTheCameraPassSplitsMirroredOnes) {
  const MeshPtr box = Primitives::Box(Vec3(1.0f)), ball = Primitives::Sphere(0.5f, 8, 6);
  // The keys hold plain pointers, so box and ball must stay alive for as long as the keys are
  // used.
  const Mesh *b = box.get(), *s = ball.get();
  struct Case {
    const char* what;
    std::vector<DrawKey> keys;
    std::set<std::string> camera, shadow;
  };
  const Case cases[] = {
      {"one mesh", {{b, false}, {b, false}, {b, false}}, {"abc"}, {"abc"}},
      {"interleaved meshes", {{b, false}, {s, false}, {b, false}, {s, false}}, {"ac", "bd"}, {"ac", "bd"}},
      {"a mirrored copy", {{b, false}, {b, true}, {b, false}}, {"ac", "b"}, {"abc"}},
      {"mirrored of two meshes",
       {{s, true}, {b, false}, {s, false}, {b, true}, {s, true}},
       {"ae", "b", "c", "d"},
       {"ace", "bd"}},
      {"nothing", {}, {}, {}},
  };
  for (const Case& c : cases) {
    for (DrawPass pass : {DrawPass::Camera, DrawPass::Shadow}) {
      std::vector<uint32_t> order;
      // The indices go in backwards, {2, 1, 0} for three items, so the grouping cannot rely on
      // receiving them in ascending order.
      for (uint32_t i = 0; i < c.keys.size(); ++i) order.push_back(c.keys.size() - 1 - i);
      // The call rearranges order so that equal meshes lie side by side; the groups mean nothing
      // without that same list.
      const std::vector<DrawGroup> groups = GroupByMesh(order, c.keys, pass);
      const bool camera = pass == DrawPass::Camera;
      EXPECT_EQ(Draws(order, groups, c.keys), camera ? c.camera : c.shadow)
          << c.what << (camera ? ", camera pass" : ", shadow pass");
      for (const DrawGroup& g : groups) {
        // A mirrored draw turns the winding round: it must hold only mirrored items.
        for (size_t k = g.first; k < g.first + g.count; ++k) {
          // In the shadow pass the left side is false, so no group there may be marked as
          // mirrored, even when it holds mirrored items.
          EXPECT_EQ(camera && c.keys[order[k]].mirrored, g.mirrored) << c.what;
        }
      }
    }
  }
}

// Drawing a coarse item with a finer level saves a draw but costs triangles. The cases set the
// budget right at that cost, or one below it, to pin down where joining stops.
TEST(DrawList, ALevelDrawnForFewJoinsAFinerLevelsDrawWhenThatCostsFewTriangles) {
  const MeshPtr ball = Primitives::Sphere(0.5f, 24, 16), box = Primitives::RoundedBox(Vec3(1.0f), 0.2f, 3);
  // Entry 0 is the finest level and each later one is coarser. These point at handles kept inside
  // the meshes, so they are valid only while ball and box live.
  const MeshPtr* balls[] = {&ball, &ball->Coarser(), &ball->Coarser()->Coarser()};
  const MeshPtr* boxes[] = {&box, &box->Coarser()};
  // The chains must really be this long, or the triangle counts below would read through a null
  // mesh.
  ASSERT_TRUE(*balls[2] && *boxes[1]);
  // The extra triangles one item costs when it is drawn one level finer than picked.
  const int step01 = int((*balls[0])->TriangleCount() - (*balls[1])->TriangleCount());
  const int step12 = int((*balls[1])->TriangleCount() - (*balls[2])->TriangleCount());
  struct Item {
    const MeshPtr* const* chain;  // balls or boxes
    int level;
    bool mirrored;
  };
  struct Case {
    const char* what;
    std::vector<Item> items;
    // The budget applies to each item and not to their sum: with step01, five items join the near
    // one as readily as two. With one triangle less, none does.
    int budget;
    std::set<std::string> camera, shadow;
  };
  const Case cases[] = {
      {"far items join the near one",
       {{balls, 0, false}, {balls, 1, false}, {balls, 1, false}},
       step01,
       {"abc"},
       {"abc"}},
      {"however many there are",
       {{balls, 0, false},
        {balls, 1, false},
        {balls, 1, false},
        {balls, 1, false},
        {balls, 1, false},
        {balls, 1, false}},
       step01,
       {"abcdef"},
       {"abcdef"}},
      {"a step too costly for each",
       {{balls, 0, false}, {balls, 1, false}, {balls, 1, false}},
       step01 - 1,
       {"a", "bc"},
       {"a", "bc"}},
      {"the coarsest joins the middle level, not the finest",
       {{balls, 1, false}, {balls, 2, false}, {balls, 0, false}, {balls, 0, false}},
       step12,
       {"ab", "cd"},
       {"ab", "cd"}},
      {"mirrored items join only in the shadow pass",
       {{balls, 0, false}, {balls, 1, true}},
       step01,
       {"a", "b"},
       {"ab"}},
      {"other meshes never mix",
       {{balls, 0, false}, {boxes, 1, false}, {boxes, 0, false}},
       1 << 20,
       {"a", "bc"},
       {"a", "bc"}},
      {"no budget: every level its own draw",
       {{balls, 0, false}, {balls, 1, false}, {balls, 2, false}},
       0,
       {"a", "b", "c"},
       {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    for (DrawPass pass : {DrawPass::Camera, DrawPass::Shadow}) {
      const bool camera = pass == DrawPass::Camera;
      std::vector<const MeshPtr*> chains, picked;
      std::vector<DrawKey> keys;
      std::vector<uint32_t> order;
      for (const Item& it : c.items) {
        order.push_back(uint32_t(chains.size()));
        // chains keeps the finest level of the item's mesh, from which the others can be reached;
        // picked is the level chosen for it.
        chains.push_back(it.chain[0]);
        picked.push_back(it.chain[it.level]);
        keys.push_back({picked.back()->get(), it.mirrored});
      }
      // Changes picked and keys together. The loop below makes sure they still agree, as a key
      // left behind would group the item under a mesh it no longer uses.
      ShareLevels(order, chains, picked, keys, pass, c.budget);
      for (size_t i = 0; i < c.items.size(); ++i) {
        // Never coarser than picked, and still a level of its own mesh.
        int level = -1;
        // Searches from the finest level down to the one picked at the start, so a coarser level,
        // or one of another mesh, leaves level at -1.
        for (int k = 0; k <= c.items[i].level; ++k) {
          if (picked[i] == c.items[i].chain[k]) level = k;
        }
        EXPECT_GE(level, 0) << c.what << ", item " << i;
        EXPECT_EQ(keys[i].mesh, picked[i]->get()) << c.what << ", item " << i;
      }
      const std::vector<DrawGroup> groups = GroupByMesh(order, keys, pass);
      EXPECT_EQ(Draws(order, groups, keys), camera ? c.camera : c.shadow)
          << c.what << (camera ? ", camera pass" : ", shadow pass");
    }
  }
}

TEST(DrawList, BlendedRunsKeepTheirOrder) {
  const MeshPtr box = Primitives::Box(Vec3(1.0f)), ball = Primitives::Sphere(0.5f, 8, 6);
  const std::vector<DrawKey> keys = {{box.get(), false}, {box.get(), false}, {ball.get(), false},
                                     {box.get(), false}, {box.get(), true}};
  const std::vector<uint32_t> farToNear = {0, 1, 2, 3, 4};
  // Only neighbours are joined, and the order is passed as const. Item 3 has the same mesh as
  // items 0 and 1 but lies behind the ball in the list, so it gets a draw of its own; blending
  // gives another picture if the order changes.
  const std::vector<DrawGroup> groups = GroupRuns(farToNear, keys, DrawPass::Camera);
  ASSERT_EQ(groups.size(), 4u);  // boxes, ball, box, mirrored box: never reordered across the ball
  const size_t counts[] = {2, 1, 1, 1};
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].count, counts[i]) << "draw " << i;
  EXPECT_TRUE(groups[3].mirrored);
}

TEST(DrawList, EachInstanceCarriesItsObjectsTransformMaterialAndTints) {
  // A turn together with an uneven stretch: under these, normals moved by the plain matrix would
  // no longer stand at right angles to the surface.
  const Mat4 m = glm::translate(Mat4(1.0f), Vec3(1, 2, 3)) *
                 glm::rotate(Mat4(1.0f), 0.7f, glm::normalize(Vec3(0.3f, 1.0f, 0.2f))) *
                 glm::scale(Mat4(1.0f), Vec3(2.0f, 0.5f, 1.0f));
  Material mat;
  mat.color = Vec4(0.2f, 0.4f, 0.6f, 0.8f);
  mat.emission = Vec3(0.1f, 0.2f, 0.3f);
  mat.glossiness = 1.7f;  // beyond the top: drawn as 1
  mat.rampThreshold = -0.2f;
  mat.rampSoftness = 0.0f;  // a zero-width turn would divide by zero in the shader
  mat.rimStrength = 0.33f;
  mat.shadeTint = Vec3(0.9f, 0.8f, 0.7f);
  mat.receiveShadows = false;
  // The last two are arbitrary bit patterns, to show that packed tints are passed on unchanged.
  mat.tints = {PackColor(Vec4(1, 0, 0, 1)), PackColor(Vec4(0, 1, 0, 1)), 0x11223344u, 0x55667788u};
  const InstanceData d = MakeInstance(m, mat);

  const Vec4 p(0.3f, -0.7f, 1.1f, 1.0f);
  const Vec4 world = m * p;
  // The transform is stored by rows, so each world coordinate is one dot product with the point.
  for (int row = 0; row < 3; ++row) EXPECT_NEAR(glm::dot(d.rows[row], p), world[row], 1e-5f) << row;
  // Normals stay at right angles to the surface under the stretch.
  const Vec3 tangent = Vec3(m * Vec4(1, 0, 0, 0)), normal = glm::mat3(Vec3(d.normal[0]), Vec3(d.normal[1]),
                                                                        Vec3(d.normal[2])) * Vec3(0, 1, 0);
  EXPECT_NEAR(glm::dot(tangent, normal), 0.0f, 1e-5f);
  // The fourth components of the three normal columns are put to use: they carry the ramp
  // threshold, the ramp softness and the rim strength.
  EXPECT_FLOAT_EQ(d.normal[0].w, -0.2f);
  EXPECT_GT(d.normal[1].w, 0.0f);
  EXPECT_FLOAT_EQ(d.normal[2].w, 0.33f);
  EXPECT_EQ(d.color, mat.color);
  // The fourth component is the glossiness, brought down from 1.7 to 1.
  EXPECT_EQ(d.emission, Vec4(0.1f, 0.2f, 0.3f, 1.0f));
  // The fourth component is 0 because this material receives no shadows.
  EXPECT_EQ(d.shade, Vec4(0.9f, 0.8f, 0.7f, 0.0f));
  for (int k = 0; k < Material::kTints; ++k) EXPECT_EQ(d.tints[k], mat.tints[size_t(k)]) << "tint " << k + 1;
}

// The vertex colour is multiplied by the material's colour, 0.6 * 0.5 = 0.3 in red, and a tint
// from 1 to 4 multiplies that again by entry tint - 1. Tint 0 leaves it as it is. With tint 4 the
// yellow entry clears blue and its alpha of 0.5 comes through.
TEST(DrawList, AVertexIsDrawnInItsOwnColourOrInTheTintItNames) {
  Material mat;
  mat.color = Vec4(0.5f, 1.0f, 1.0f, 1.0f);
  mat.tints = {PackColor(Vec4(1, 0, 0, 1)), PackColor(Vec4(0, 1, 0, 1)), PackColor(Vec4(0, 0, 1, 1)),
               PackColor(Vec4(1, 1, 0, 0.5f))};
  const uint32_t grey = PackColor(Vec4(0.6f, 0.6f, 0.6f, 1.0f));
  struct Case {
    uint8_t tint;
    Vec4 drawn;
  };
  const Case cases[] = {
      {0, Vec4(0.3f, 0.6f, 0.6f, 1.0f)}, {1, Vec4(0.3f, 0.0f, 0.0f, 1.0f)}, {2, Vec4(0.0f, 0.6f, 0.0f, 1.0f)},
      {3, Vec4(0.0f, 0.0f, 0.6f, 1.0f)}, {4, Vec4(0.3f, 0.6f, 0.0f, 0.5f)},
      {9, Vec4(0.3f, 0.6f, 0.0f, 0.5f)},  // past the last: the last, as the shader reads it
  };
  for (const Case& c : cases) {
    MeshVertex v;
    v.color = grey;
    v.tint = c.tint;
    const Vec4 drawn = DrawnColor(v, mat);
    // Packed channels have 8 bits, so a value can be off by part of 1/255, about 0.0039; 0.5
    // cannot be stored exactly.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(drawn[k], c.drawn[k], 0.004f) << "tint " << int(c.tint) << " channel " << k;
  }
}

}  // namespace
}  // namespace romp
