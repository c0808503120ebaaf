#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/CharacterPrefab.h"
#include "game/opponents/BotFixture.h"
#include "game/opponents/BotSteering.h"

namespace romp {
namespace {

using test::BotWorld;

constexpr int kDraws = 6000;

std::map<Waypoint*, int> CountDraws(Waypoint* current, const std::vector<Ref<Waypoint>>& starts) {
  std::map<Waypoint*, int> counts;
  // Indexing creates a missing entry at zero, so the map ends up holding just the results that
  // were drawn, a null one included.
  for (int i = 0; i < kDraws; ++i) ++counts[BotSteering::NextWaypoint(current, starts)];
  return counts;
}

TEST(BotSteering, NextWaypointDrawsStartsThenSuccessorsAndKeepsAnEndNode) {
  BotWorld w;
  Waypoint& a = w.Node("A", Vec3(0, 0, 0), 1, true);
  Waypoint& b = w.Node("B", Vec3(5, 0, 0), 1, true);
  Waypoint& c = w.Node("C", Vec3(-5, 0, 0), 1, true);
  Waypoint& x = w.Node("X", Vec3(0, 0, 10));
  Waypoint& y = w.Node("Y", Vec3(3, 0, 10));
  Waypoint& end = w.Node("End", Vec3(0, 0, 20));
  BotWorld::Link(a, {&x, &x, &y});  // a listed twice is two chances
  BotWorld::Link(x, {&end});

  struct Case {
    const char* what;
    Waypoint* current;
    std::map<Waypoint*, double> expect;  // share of the draws
  };
  const Case cases[] = {
      {"no target yet: a start node", nullptr, {{&a, 1 / 3.0}, {&b, 1 / 3.0}, {&c, 1 / 3.0}}},
      {"each entry one chance", &a, {{&x, 2 / 3.0}, {&y, 1 / 3.0}}},
      {"a single successor", &x, {{&end, 1.0}}},
      {"an end node stays", &end, {{&end, 1.0}}},
  };
  for (const Case& k : cases) {
    const auto counts = CountDraws(k.current, w.round->startWaypoints);
    // Comparing sizes catches a node that should never be drawn. The loop below looks only at the
    // expected nodes and would miss it.
    EXPECT_EQ(counts.size(), k.expect.size()) << k.what;
    for (const auto& [node, share] : k.expect) {
      // A node that was never drawn has no entry and counts as a share of 0, so it fails the
      // comparison instead of reading past the end.
      const auto it = counts.find(node);
      const double got = it == counts.end() ? 0.0 : double(it->second) / kDraws;
      EXPECT_NEAR(got, share, 0.03) << k.what << ": " << node->Owner().name;
    }
  }
}

TEST(BotSteering, ADestroyedSuccessorIsNeverChosen) {
  BotWorld w;
  Waypoint& a = w.Node("A", Vec3(0, 0, 0), 1, true);
  Waypoint& gone = w.Node("Gone", Vec3(0, 0, 10));
  Waypoint& kept = w.Node("Kept", Vec3(3, 0, 10));
  BotWorld::Link(a, {&gone, &kept});
  // Taken while the node is still alive, so that the start list can later be given a reference to
  // a node that no longer exists.
  const Ref<Waypoint> goneRef(&gone);
  Destroy(&gone.Owner());
  // The step lets the destruction go through. The link from A to the destroyed node is left in
  // place, so NextWaypoint itself has to pass over it.
  w.world.Step();
  const auto counts = CountDraws(&a, w.round->startWaypoints);
  // Has to stop the test on failure, because the next line reads the first entry.
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.begin()->first, &kept);
  // Without any live start node a bot has nowhere to begin.
  w.round->startWaypoints = {goneRef};
  // The list is not empty, but its one entry is dead, so the result is null. Callers have to be
  // ready for that.
  EXPECT_EQ(BotSteering::NextWaypoint(nullptr, w.round->startWaypoints), nullptr);
}

TEST(BotSteering, ArrivalInsideTheRadiusHasProbabilityOfTheRemainingFraction) {
  BotWorld w;
  Waypoint& node = w.Node("N", Vec3(0, 0, 0), 2.0f);
  struct Case {
    Vec3 from;
    double expect;  // (radius - d) / radius inside, 0 beyond
  };
  const Case cases[] = {
      {Vec3(0, 0, 0), 1.0},                               // at the centre: at once
      {Vec3(0.5f, 0, 0), 0.75},                           // a quarter of the radius out
      {Vec3(0, 1.0f, 0), 0.5},                            // height counts too
      {Vec3(0, 0, 1.5f), 0.25}, {Vec3(2.1f, 0, 0), 0.0},  // just outside: never
      {Vec3(0, 0, -9.0f), 0.0},
  };
  for (const Case& c : cases) {
    int arrived = 0;
    for (int i = 0; i < kDraws; ++i) {
      // Arrival is drawn anew on each call, so a single result proves nothing inside the radius.
      // At 0.5 m from a node of radius 2 the chance is (2 - 0.5) / 2 = 0.75.
      const BotSteering::Aim aim = BotSteering::AimAt(node, c.from, Vec3(0.0f));
      if (aim.arrived) {
        ++arrived;
        EXPECT_EQ(aim.target, Vec3(0.0f));
      }
    }
    EXPECT_NEAR(double(arrived) / kDraws, c.expect, 0.03) << c.from.x << "," << c.from.y << "," << c.from.z;
  }
}

TEST(BotSteering, TheTargetIsFlatAndAtMostOneLongSoABotSlowsNearItsAimPoint) {
  BotWorld w;
  // The radius is so small that every case starts outside it, so chance arrival cannot disturb the
  // results. The height of 3 m shows that the vertical difference is left out of the target.
  Waypoint& node = w.Node("N", Vec3(0, 3, 10), 0.05f);
  Waypoint& along = w.Node("Along", Vec3(0, 0, 0), 0.05f);
  along.directionOnly = true;
  along.GetTransform().localRotation = Euler(0.0f, 90.0f, 0.0f);  // faces +x
  struct Case {
    const char* what;
    Waypoint* node;
    Vec3 from, noise;
    Vec3 expect;
  };
  const Case cases[] = {
      {"far: unit length", &node, Vec3(0, 0, 0), Vec3(0.0f), Vec3(0, 0, 1)},
      {"0.6 m short of the aim point: 0.6 long", &node, Vec3(0, 0, 9.4f), Vec3(0.0f), Vec3(0, 0, 0.6f)},
      {"aim offset moves the aim point", &node, Vec3(0, 0, 10), Vec3(0.5f, 0, 0), Vec3(0.5f, 0, 0)},
      {"direction only: the node's forward", &along, Vec3(20, 0, 20), Vec3(0.0f), Vec3(1, 0, 0)},
      {"direction only: forward plus offset, scaled to 1", &along, Vec3(20, 0, 20), Vec3(0, 0, 1),
       glm::normalize(Vec3(1, 0, 1))},
  };
  for (const Case& c : cases) {
    const BotSteering::Aim aim = BotSteering::AimAt(*c.node, c.from, c.noise);
    EXPECT_FALSE(aim.arrived) << c.what;
    EXPECT_NEAR(glm::distance(aim.target, c.expect), 0.0f, 1e-4f) << c.what;
  }
}

TEST(BotSteering, TheAimOffsetStaysWithinTheRadiusOnTheGround) {
  BotWorld w;
  Waypoint& node = w.Node("N", Vec3(0, 0, 0), 3.0f);
  float longest = 0.0f;
  for (int i = 0; i < kDraws; ++i) {
    // The result is an offset from the node and not a world position, so its length can be
    // compared with the radius directly.
    const Vec3 p = BotSteering::DrawNoisePoint(node);
    EXPECT_EQ(p.y, 0.0f);
    longest = std::max(longest, glm::length(p));
  }
  EXPECT_LE(longest, 3.0f + 1e-4f);
  EXPECT_GT(longest, 2.5f);  // it does reach out towards the rim
}

struct JumpCase {
  const char* what;
  Vec3 feet;
  Vec3 forward;
  float fallHeight;
  bool jump;
};

// The floor (top at 0) ends at z = 10. Beyond the edge, strips of ground at different depths: x from -9
// to -5 at -3, from -3 to 1 at -8.2 (a little under a fall height of -8), from 3 to 7 at -12; from 8 to
// 10 nothing at all. On the floor, a low wall towards -z, a bar at knee height towards -x and a
// checkpoint volume towards +x.
TEST(BotSteering, TheRaysSeeWallsStepsAndGapsAndGroundDownToTheFallHeight) {
  BotWorld w(20.0f);
  w.kit->Block("shallow", Vec3(-7, -3.5f, 15), Vec3(4, 1, 10));
  w.kit->Block("at the fall height", Vec3(-1, -8.7f, 15), Vec3(4, 1, 10));
  w.kit->Block("deep", Vec3(5, -12.5f, 15), Vec3(4, 1, 10));
  w.kit->Block("wall", Vec3(0, 0.15f, -5), Vec3(4, 0.3f, 0.5f));
  w.kit->Block("bar", Vec3(-5, 0.8f, 0), Vec3(0.5f, 0.3f, 4));
  w.kit->AddCheckpoint("cp", Vec3(5, 1, 0), Vec3(0.5f, 2, 4), 0.0f);
  const uint32_t ground = CharacterGroundMask();
  constexpr float kNone = -std::numeric_limits<float>::infinity();
  const Vec3 north(0, 0, 1);
  const JumpCase cases[] = {
      {"flat floor ahead", Vec3(0, 0, 0), north, -8.0f, false},
      {"a gap over shallow ground", Vec3(-7, 0, 9.5f), north, -8.0f, false},
      {"a gap over ground just under the fall height", Vec3(-1, 0, 9.5f), north, -8.0f, false},
      {"a gap over ground below the fall height", Vec3(5, 0, 9.5f), north, -8.0f, true},
      {"the same gap with a deeper fall height", Vec3(5, 0, 9.5f), north, -15.0f, false},
      {"the same gap with no fall height", Vec3(5, 0, 9.5f), north, kNone, false},
      {"a bottomless gap", Vec3(9, 0, 9.5f), north, kNone, true},
      {"a low wall ahead", Vec3(0, 0, -3.5f), -north, -8.0f, true},
      {"a bar at knee height ahead", Vec3(-3.5f, 0, 0), Vec3(-1, 0, 0), -8.0f, true},
      {"a checkpoint volume ahead", Vec3(3.5f, 0, 0), Vec3(1, 0, 0), -8.0f, false},
      {"standing below the fall height", Vec3(5, -11.9f, 15), north, -8.0f, true},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BotSteering::SeesJump(c.feet, c.forward, 2.0f, 1.0f, ground, c.fallHeight), c.jump);
  }
}

struct EdgeCase {
  const char* what;
  Vec3 centre, size;  // the ground box
  Vec3 ahead;         // where the downward ray starts, a centimetre or two off the box's side
  Vec3 forward;       // away from the box
};

// Bots once saw ground a centimetre or two off the end of a floor, where there is none: Bullet's ray
// test lets a ray that passes that close to a box count as touching it, and a ray 10 km long down past
// the box's side reported a hit on that side thousands of metres below the box. These are starts and
// boxes of real rounds where that happened; from each, a bot walking off the edge jumps.
TEST(BotSteering, NoGroundIsSeenJustPastTheEndOfAFloor) {
  const Vec3 north(0, 0, 1);
  const EdgeCase cases[] = {
      {"past the far end", Vec3(-5, -0.5f, 149.6f), Vec3(7, 1, 6),
       Vec3(-4.83001757f, 0.697301507f, 152.616959f), north},
      {"past the far end, on another stone", Vec3(-5, -0.5f, 157.8f), Vec3(7, 1, 6),
       Vec3(-2.95187116f, 0.749975502f, 160.817276f), north},
      {"past the end of the start", Vec3(0, -0.5f, -2), Vec3(16, 1, 20),
       Vec3(-1.10624731f, 0.749999464f, 8.01843166f), north},
      {"before the near end", Vec3(0, -0.5f, 98), Vec3(18, 1, 12),
       Vec3(2.85192609f, 1.28689992f, 91.9821777f), -north},
      {"before the near end of a long floor", Vec3(0, -0.5f, 147), Vec3(20, 1, 26),
       Vec3(-3.66120911f, 0.750000238f, 133.987335f), -north},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    BotWorld w(0.5f);
    w.kit->Block("ground", c.centre, c.size);
    const Vec3 feet = c.ahead - kWorldUp * 0.75f;
    EXPECT_TRUE(BotSteering::SeesJump(feet, c.forward, 2.0f, 0.0f, CharacterGroundMask(), -8.0f));
  }
}

// A runner falls back to its checkpoint below the checkpoint's falling height; without one it never does.
TEST(BotSteering, TheFallHeightIsTheCheckpointsAndNoneWithoutOne) {
  BotWorld w;
  w.kit->FallPlane(-7.0f);
  AI& bot = w.Bot(Vec3(0, 0, 0));
  EXPECT_EQ(BotSteering::FallHeight(bot), -std::numeric_limits<float>::infinity());
  Checkpoint& cp = w.kit->AddCheckpoint("cp", Vec3(0, 1.5f, -6), Vec3(20, 3, 6), 0.0f);
  bot.checkpoint = &cp;
  EXPECT_NEAR(BotSteering::FallHeight(bot), -7.0f, 1e-5f);
  cp.fallingHeight = 4.0f;
  EXPECT_NEAR(BotSteering::FallHeight(bot), 1.5f - 4.0f, 1e-5f);
}

}  // namespace
}  // namespace romp
