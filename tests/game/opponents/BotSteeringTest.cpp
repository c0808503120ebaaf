/*
 * Calls the BotSteering functions directly on waypoints laid out by the bot fixture, with no bot
 * in the world. Choices that depend on chance are drawn many times and their shares compared with
 * the expected ones; the fixture seeds the random generator, so the counts repeat from run to run.
 * The remaining checks compare single results of AimAt with worked vectors. The world is stepped
 * only where a destroyed node has to be gone before the next draw.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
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

}  // namespace
}  // namespace romp
