// The course kit's shooting and falling hazards: cannons and fields of falling tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/VariantPicker.h"
#include "game/characters/RunnerFixture.h"
#include "game/courses/CourseKit.h"
#include "game/obstacles/Dispenser.h"
#include "game/obstacles/Hexagon.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::RunnerWorld;

// Looks at root objects only and matches the name exactly, so an object parented under another is
// not counted. The pointers are good only while the scene keeps the objects, so the list is taken
// afresh after each step.
std::vector<SceneObject*> RootsNamed(const Scene& scene, const std::string& name) {
  std::vector<SceneObject*> out;
  for (SceneObject* o : scene.RootObjects()) {
    if (o->name == name) out.push_back(o);
  }
  return out;
}

TEST(CourseKitCannon, BallsFlyWithinTheRecordedReachEachWithALookAndAreGoneAfterTheirLife) {
  struct Case {
    const char* name;
    CannonSpec spec;
  };
  const Case cases[] = {
      {"flat and weak", {.aim = Vec3(1, 0, 0), .elevation = 5.0f, .power = 20.0f}},
      {"steep, wide spread",
       {.aim = Vec3(-1, 0, 2), .elevation = 40.0f, .power = 30.0f, .minMultiplier = 0.6f}},
      {"short lived", {.aim = Vec3(0, 0, -1), .lifetime = 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;
    CourseLayout* layout = nullptr;
    world.Load("Cannon", [&](Scene& s) {
      CourseKit kit(s);
      kit.FallPlane(-8.0f);
      kit.Block("Pad", Vec3(0, -0.5f, 0), Vec3(3, 1, 3));  // only the cannon's own footing
      kit.Cannon("Cannon", Vec3(0.0f), c.spec);
      // The kit ends with this builder, but its layout is read after the load, so only the
      // layout's address is carried out.
      layout = &kit.Layout();
    });
    ASSERT_EQ(layout->hazards.size(), 1u);
    const HazardReach reach = layout->hazards[0];
    int balls = 0, most = 0;
    float worst = 0.0f;
    // Holds addresses just to count each ball once. They are compared and never followed, since a
    // ball may be gone by a later frame.
    std::vector<const SceneObject*> seen;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      world.Step();
      const std::vector<SceneObject*> flying = RootsNamed(world.Active(), "CannonBall");
      most = std::max(most, int(flying.size()));
      for (SceneObject* ball : flying) {
        if (std::find(seen.begin(), seen.end(), ball) == seen.end()) {
          seen.push_back(ball);
          ++balls;
          const VariantPicker* picker = ball->GetComponent<VariantPicker>();
          ASSERT_NE(picker, nullptr);
          EXPECT_GE(picker->Current(), 0) << "every ball shows a look";
        }
        const Vec3 p = ball->GetTransform().Position();
        if (!reach.Contains(p)) {
          // Bisects for the smallest margin that brings the ball inside the reach. For a ball 0.3
          // m out, 5, 2.5, 1.25, 0.625 and 0.3125 contain it and lower hi, then 0.156 does not and
          // raises lo. A ball more than 10 m out leaves hi at 10, which still fails the limit
          // below.
          float lo = 0.0f, hi = 10.0f;
          for (int i = 0; i < 30; ++i) (reach.Contains(p, 0.5f * (lo + hi)) ? hi : lo) = 0.5f * (lo + hi);
          worst = std::max(worst, hi);
        }
      }
    }
    EXPECT_GE(balls, 2);
    EXPECT_LT(worst, 0.05f) << "a ball left the recorded reach";
    // Shots come at least 2.45 s apart and each ball flies at most its lifetime.
    EXPECT_LE(most, int(std::ceil(c.spec.lifetime / 2.45f)));
  }
}

TEST(CourseKitCannon, ABallKnocksDownARunnerStandingInItsLineOfFire) {
  // The runner gets no input, so the hit depends on the fixture's starting place lying on the
  // cannon's line along +x.
  RunnerWorld w;
  w.kit->Cannon("Cannon", Vec3(-9.0f, 0.0f, 0.0f),
                {.aim = Vec3(1, 0, 0), .elevation = 6.0f, .muzzleHeight = 1.0f, .power = 30.0f});
  EXPECT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60 * 8));
}

TEST(CourseKitTiles, TilesLieSideBySideWithoutOverlapping) {
  const TileFieldSpec spec{.columns = 4, .rows = 3, .radius = 1.2f, .gap = 0.1f};
  const Vec3 front(3.0f, 2.0f, -1.0f);
  std::vector<Vec3> centres;
  for (int r = 0; r < spec.rows; ++r) {
    for (int c = 0; c < spec.columns; ++c) centres.push_back(CourseKit::TileCentre(front, 30.0f, spec, c, r));
  }
  // The closest of all pairs settles it: for radius 1.2 and gap 0.1 it must be about 2.178. A
  // smaller value would mean tiles crowd each other, a larger one that even the closest neighbours
  // stand too far apart.
  float nearest = 1e9f;
  for (size_t i = 0; i < centres.size(); ++i) {
    EXPECT_FLOAT_EQ(centres[i].y, front.y);
    for (size_t j = i + 1; j < centres.size(); ++j)
      nearest = std::min(nearest, glm::distance(centres[i], centres[j]));
  }
  // Neighbours share an edge across the gap: their middles are sqrt(3) radius plus the gap apart.
  EXPECT_NEAR(nearest, std::sqrt(3.0f) * spec.radius + spec.gap, 1e-4f);
}

TEST(CourseKitTiles, TheTileARunnerStepsOnTurnsRedAndDropsWithTheRunnerWhileTheOthersStay) {
  // The floor ends at z = 10; the field starts there, three tiles across.
  RunnerWorld w(10.0f);
  const TileFieldSpec spec{.columns = 3, .rows = 2, .radius = 1.5f};
  const std::vector<Hexagon*> tiles = w.kit->FallingTiles("Tiles", Vec3(0.0f, 0.0f, 10.0f), 0.0f, spec);
  ASSERT_EQ(tiles.size(), 6u);
  // Read straight after the field is built, while its record is still the last one in the list.
  const HazardReach reach = w.kit->Layout().hazards.back();
  std::vector<Vec3> start;
  for (const Hexagon* t : tiles) start.push_back(t->GetTransform().Position());

  // Two metres short of the floor's end and just above it; the few steps that follow let the
  // runner settle before it walks.
  w.runner->rb->SetPosition(Vec3(0.0f, 0.01f, 8.0f));
  w.world.Step(5);
  w.Input(0.0f, 1.0f);  // straight on, onto the middle tile of the first row
  ASSERT_TRUE(w.world.StepUntil([&] { return tiles[1]->IsTriggered(); }, 120));
  // Letting go at once keeps the runner on this tile. Walking on could set off one in the second
  // row, and the loop at the end requires the other five untouched.
  w.Input(0.0f, 0.0f);
  const Vec3 stoodAt = w.Position();
  EXPECT_GT(stoodAt.z, 10.0f);
  EXPECT_EQ(tiles[1]->meshRenderer->material.color, tiles[1]->redMat.color);
  // Down it goes, with the runner on it.
  EXPECT_TRUE(w.world.StepUntil([&] { return w.Position().y < -3.0f; }, 60 * 3));
  // The runner passes -3 while the tile may still be dropping, so more time goes by before the
  // tile is expected to be inactive.
  w.world.Step(60 * 3);
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    if (i == 1) {
      EXPECT_FALSE(tiles[i]->Owner().ActiveInHierarchy()) << "gone once its drop is over";
      EXPECT_TRUE(tiles[i]->IsTriggered());
      continue;
    }
    EXPECT_FALSE(tiles[i]->IsTriggered());
    EXPECT_LT(glm::distance(tiles[i]->GetTransform().Position(), start[i]), 1e-4f);
    EXPECT_TRUE(reach.Contains(start[i]));
    // These tiles have not moved, yet the record must already cover each from its resting place
    // down to the full drop depth.
    EXPECT_TRUE(reach.Contains(start[i] - Vec3(0.0f, spec.dropDepth, 0.0f)));
  }
}

}  // namespace
}  // namespace romp
