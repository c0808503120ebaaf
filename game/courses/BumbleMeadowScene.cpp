#include "game/courses/BumbleMeadowScene.h"

#include <iterator>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Primitives.h"
#include "game/courses/CourseGraph.h"
#include "game/courses/CourseScenery.h"
#include "game/courses/RaceCourse.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

// A timing hazard's own phase, drawn from the round's seed, so the course is no metronome.
float Phase() {
  return Random::Range(0.0f, 360.0f);
}

// A round of its stage: as many runners as the stage starts with, as many going on as it keeps.
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::Beginning);
constexpr int kRunners = kStage.runners;

// The course, along +z (metres); floors at y = 0 unless said:
//   -14..66   start pen and the meadow, 20 m wide: a slalom through thirteen bumpers
//    66..68   a 2 m hop
//    68..128  the lawn, 22 m wide: two sweepers out of phase, each with a safe lane round its tip
//   128..163  the split: four stepping stones over the void (2.2 m hops), or the long bridge round the
//             right
//   163..200  the hill: three hurdles to hop; then a ramp over the void up to
//   210..232  the plateau (y = 1.5): a slow sweeper before the goal arch
// The ceremony stands on its own island far to the left, below the course.
constexpr float kSummit = 1.5f;

void Meadow(CourseKit& kit) {
  kit.style.floor = Pastel::Grass;
  kit.Island("Meadow", Vec3(0, 0, 26), Vec2(20, 80));
  // A painted start line in front of the grid.
  kit.Visual("StartLine", Primitives::Box(Vec3(20, 0.02f, 0.6f)), Color::White, Vec3(0, 0.01f, -2.5f));
  kit.StartGrid(Vec3(0, 0.05f, -10), kRunners, 8, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -8), Vec3(20, 3, 12));

  // Rows of three and two, so every lane of one row looks at a bumper of the next.
  kit.style.hazard = Color::FromHex(0xFF5A7AFF);
  int n = 0;
  for (int row = 0; row < 5; ++row) {
    const float z = 24.0f + 8.0f * float(row);
    const bool three = row % 2 == 0;
    const float xs[3] = {three ? -6.0f : -3.0f, three ? 0.0f : 3.0f, 6.0f};
    for (int i = 0; i < (three ? 3 : 2); ++i)
      kit.Bumper("Bumper" + std::to_string(++n), Vec3(xs[i], 0, z), {.radius = 1.4f});
  }
  kit.AddCheckpoint("MeadowCheckpoint", Vec3(0, 1.5f, 19), Vec3(20, 3, 3));
  kit.AddCheckpoint("HopCheckpoint", Vec3(0, 1.5f, 59.5f), Vec3(20, 3, 3));
  kit.JumpVolume("HopJump", Vec3(0, 0.75f, 64.9f), Vec3(20, 1.5f, 1));
}

void Lawn(CourseKit& kit) {
  kit.style.floor = Color::FromHex(0xC8F5B8FF);
  kit.Island("Lawn", Vec3(0, 0, 98), Vec2(22, 60));
  kit.style.hazard = Color::FromHex(0xFF6B3DFF);
  kit.Sweeper("SweeperOne", Vec3(-4.5f, 0, 86),
              {.armLength = 12.0f, .degreesPerSecond = 70.0f, .startAngle = Phase()});
  kit.Sweeper("SweeperTwo", Vec3(4.5f, 0, 108),
              {.armLength = 12.0f, .degreesPerSecond = -70.0f, .startAngle = Phase()});
  kit.AddCheckpoint("LawnCheckpoint", Vec3(0, 1.5f, 97), Vec3(22, 3, 3));
  kit.AddCheckpoint("SplitCheckpoint", Vec3(0, 1.5f, 121), Vec3(22, 3, 4));
}

// The stones' centres along z; each is 6 m square at x = -5.
constexpr float kStones[] = {133.2f, 141.4f, 149.6f, 157.8f};

void Split(CourseKit& kit) {
  // Fast and risky: stepping stones with 2.5 m hops.
  kit.style.floor = Pastel::Sky;
  for (size_t i = 0; i < std::size(kStones); ++i) {
    kit.Island("Stone" + std::to_string(i + 1), Vec3(-5, 0, kStones[i]), Vec2(7, 6));
    kit.JumpVolume("StoneJump" + std::to_string(i + 1), Vec3(-5, 0.75f, kStones[i] + 1.9f), Vec3(7, 1.5f, 1));
  }
  kit.JumpVolume("LawnEdgeJump", Vec3(-5, 0.75f, 126.9f), Vec3(7, 1.5f, 1));
  // At the back of the first stone: a runner put back with a jump still pending lands on it.
  kit.AddCheckpoint("StonesCheckpoint", Vec3(-5, 1.5f, kStones[0]), Vec3(7, 3, 4), Vec3(-5, 0.2f, 130.8f),
                    0.0f);

  // Slow and safe: a bridge out to the right and along.
  kit.style.floor = Pastel::Peach;
  kit.Island("BridgeTurn", Vec3(16, 0, 125), Vec2(12, 18));
  kit.Island("Bridge", Vec3(19, 0, 148.5f), Vec2(6, 29));
  kit.AddCheckpoint("BridgeCheckpoint", Vec3(19, 1.5f, 131), Vec3(6, 3, 4));
}

// The hurdles across the hill, each a hop for whoever sees it coming.
constexpr float kHurdles[] = {175.0f, 183.0f, 191.0f};
// The plateau starts this far along; everything on it is placed from here.
constexpr float kPlateau = 210.0f;

void Finish(CourseKit& kit) {
  kit.style.floor = Pastel::Mint;
  kit.Island("Hill", Vec3(5, 0, 181.5f), Vec2(34, 37));
  kit.AddCheckpoint("HillCheckpoint", Vec3(5, 1.5f, 168), Vec3(34, 3, 4));
  kit.SetAccent(Color::FromHex(0xFFB36BFF));
  for (size_t i = 0; i < std::size(kHurdles); ++i) {
    kit.Block("Hurdle" + std::to_string(i + 1), Vec3(5, 0.25f, kHurdles[i]), Vec3(34, 0.5f, 0.8f));
  }
  kit.SetAccent(Pastel::Butter);
  kit.Ramp("SummitRamp", Vec3(5, 0, kPlateau - 10.0f), Vec3(5, kSummit, kPlateau), 20.0f, 0.4f);

  kit.style.floor = Color::FromHex(0xFFF3C4FF);
  kit.Island("Summit", Vec3(5, kSummit, kPlateau + 11.0f), Vec2(20, 22));
  kit.AddCheckpoint("SummitCheckpoint", Vec3(5, kSummit + 1.5f, kPlateau + 1.5f), Vec3(20, 3, 3));
  kit.style.hazard = Color::FromHex(0xFF3D8BFF);
  kit.Sweeper("SummitSweeper", Vec3(5, kSummit, kPlateau + 8.0f),
              {.armLength = 10.0f, .degreesPerSecond = 55.0f, .startAngle = Phase()});
  kit.Goal("Goal", Vec3(5, kSummit, kPlateau + 17.0f), Vec3(14, 3, 2));
  kit.Marker("GoalMarker", Vec3(5, kSummit + 6.0f, kPlateau + 17.0f));
}

// Groves floating beside the course, for depth; looks only.
void Scenery(CourseKit& kit) {
  const Vec4 groves[] = {
      {-24, -2, 10, 3.5f},  {18, -3, 30, 3},  {-22, 1, 70, 4},  {24, -1, 95, 3},
      {-20, -3, 140, 3.5f}, {32, -2, 150, 3}, {-18, 0, 185, 4}, {24, 2, 215, 3},
  };
  AddGroves(kit, groves);
}

Waypoint& Waypoints(CourseKit& kit) {
  CourseGraph g(kit);
  using G = CourseGraph;
  // The meadow's slalom: lanes between the bumpers of each row.
  Waypoint& start = g.Node("Start", Vec3(0, 0, 16), {.radius = 5.0f});
  Waypoint* lanes[5][3] = {};
  for (int row = 0; row < 5; ++row) {
    const float z = 24.0f + 8.0f * float(row);
    const bool three = row % 2 == 0;
    const float xs[3] = {three ? -3.0f : -6.0f, three ? 3.0f : 0.0f, 6.0f};
    for (int i = 0; i < (three ? 2 : 3); ++i) {
      lanes[row][i] =
          &g.Node("Lane" + std::to_string(row) + std::to_string(i), Vec3(xs[i], 0, z), {.radius = 1.2f});
    }
  }
  G::Link(start, {lanes[0][0], lanes[0][1]});
  for (int row = 0; row + 1 < 5; ++row) {
    const bool three = row % 2 == 0;
    if (three) {
      // Two lanes into three: each to the two nearest.
      G::Link(*lanes[row][0], {lanes[row + 1][0], lanes[row + 1][1]});
      G::Link(*lanes[row][1], {lanes[row + 1][1], lanes[row + 1][2]});
    } else {
      G::Link(*lanes[row][0], {lanes[row + 1][0]});
      G::Link(*lanes[row][1], {lanes[row + 1][0], lanes[row + 1][1]});
      G::Link(*lanes[row][2], {lanes[row + 1][1]});
    }
  }
  Waypoint& hop = g.Node("HopEdge", Vec3(0, 0, 62), {.radius = 4.0f});
  G::Link(*lanes[4][0], {&hop});
  G::Link(*lanes[4][1], {&hop});

  // The lawn: round each sweeper's tip on the safe side, or straight across its circle to a node just
  // past it. No node lies within a sweeper's reach: a bot knocked down there gets up heading out of it.
  Waypoint& lawn = g.Node("Lawn", Vec3(0, 0, 76), {.radius = 4.0f});
  Waypoint& safeOne = g.Node("SafeOne", Vec3(7, 0, 86), {.radius = 2.5f});
  Waypoint& pastOne = g.Node("PastOne", Vec3(-3, 0, 93.5f), {.radius = 1.5f});
  Waypoint& between = g.Node("Between", Vec3(0, 0, 97), {.radius = 3.0f});
  Waypoint& safeTwo = g.Node("SafeTwo", Vec3(-7, 0, 108), {.radius = 2.5f});
  Waypoint& pastTwo = g.Node("PastTwo", Vec3(3, 0, 115.5f), {.radius = 1.5f});
  Waypoint& split = g.Node("Split", Vec3(0, 0, 120), {.radius = 4.0f});
  G::Link(hop, {&lawn});
  G::Link(lawn, {&safeOne, &safeOne, &pastOne});
  G::Link(safeOne, {&between});
  G::Link(pastOne, {&between});
  G::Link(between, {&safeTwo, &safeTwo, &pastTwo});
  G::Link(safeTwo, {&split});
  G::Link(pastTwo, {&split});

  // The split: the stones' line, or the bridge.
  Waypoint& stonesEdge = g.Node("StonesEdge", Vec3(-5, 0, 125.5f), {.radius = 1.5f});
  Waypoint* previous = &stonesEdge;
  for (size_t i = 0; i < std::size(kStones); ++i) {
    Waypoint& stone = g.Node("Stone" + std::to_string(i + 1), Vec3(-5, 0, kStones[i]), {.radius = 1.5f});
    G::Link(*previous, {&stone});
    previous = &stone;
  }
  Waypoint& bridgeIn = g.Node("BridgeIn", Vec3(19, 0, 128), {.radius = 2.0f});
  Waypoint& bridgeOut = g.Node("BridgeOut", Vec3(19, 0, 162), {.radius = 2.0f});
  Waypoint& hill = g.Node("Hill", Vec3(5, 0, 171), {.radius = 4.0f});
  G::Link(split, {&stonesEdge, &bridgeIn});
  G::Link(*previous, {&hill});
  G::Link(bridgeIn, {&bridgeOut});
  G::Link(bridgeOut, {&hill});

  // Over the hurdles and up the ramp, then round the last sweeper on either side or straight at the goal.
  Waypoint& rampFoot = g.Node("RampFoot", Vec3(5, 0, kPlateau - 12.0f), {.radius = 4.0f});
  Waypoint& top = g.Node("RampTop", Vec3(5, kSummit, kPlateau + 1.0f), {.radius = 3.5f});
  Waypoint& right = g.Node("SummitRight", Vec3(13, kSummit, kPlateau + 4.0f), {.radius = 1.5f});
  Waypoint& rightOn = g.Node("SummitRightOn", Vec3(13, kSummit, kPlateau + 13.0f), {.radius = 1.5f});
  Waypoint& left = g.Node("SummitLeft", Vec3(-3, kSummit, kPlateau + 4.0f), {.radius = 1.5f});
  Waypoint& leftOn = g.Node("SummitLeftOn", Vec3(-3, kSummit, kPlateau + 13.0f), {.radius = 1.5f});
  Waypoint& goal = g.Node("Goal", Vec3(5, kSummit, kPlateau + 17.5f), {.radius = 2.5f});
  G::Link(hill, {&rampFoot});
  G::Link(rampFoot, {&top});
  G::Link(top, {&right, &left, &goal});
  G::Chain({&right, &rightOn, &goal});
  G::Chain({&left, &leftOn, &goal});
  return start;
}

}  // namespace

CourseRound LayOutBumbleMeadow(CourseKit& kit) {
  PrepareRaceKit(kit);
  Meadow(kit);
  Lawn(kit);
  Split(kit);
  Finish(kit);
  Scenery(kit);
  Waypoint& start = Waypoints(kit);

  return RaceRound(kit, {.start = &start,
                        .stage = kStage,
                        .flightStart = CameraPose{.position = Vec3(5, 34, kPlateau - 4.0f),
                                                  .lookAt = Vec3(5, kSummit, kPlateau + 17.0f)},
                        .flightEnd = CameraPose{.position = Vec3(0, 5.5f, -20), .lookAt = Vec3(0, 1, -2)},
                        .stageFront = Vec3(-70, -14, 100),
                        .perRow = 8});
}

}  // namespace romp
