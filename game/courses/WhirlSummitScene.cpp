#include "game/courses/WhirlSummitScene.h"

#include <iterator>
#include <string>

#include "engine/core/Random.h"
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
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::End);
constexpr int kRunners = kStage.runners;

// The course, along +z (metres); it climbs in three steps:
//   -10..6    start isle (y = 0), 12 m wide
//     6..16   a ramp up to
//    16..48   the whirl terrace (y = 2), 18 m wide: two sweepers on one pole, crossed, a lane round
//             each side
//    48..66   three ledges, each 0.75 m up, to jump onto
//    66..80   the middle terrace (y = 4.25)
//    80..110  three hop isles with 2 m gaps, a bumper on each; the last runs onto
//   110..122  the fork isle
//   122..150  a bridge swept from two pillars (left), or the longer loop round the right
//   150..162  the top terrace; a ramp up to
//   172..196  the summit (y = 6): a fast sweeper before the goal
// The ceremony stands on its own island far to the left, below the course.
constexpr float kWhirl = 2.0f;
constexpr float kMiddle = 4.25f;
constexpr float kSummit = 6.0f;
constexpr float kWhirlZ = 32.0f;
constexpr float kSummitSweeperZ = 183.0f;
constexpr float kBridgeX = -4.0f;

struct Hop {
  float zFrom, zTo, bumperX;
};
constexpr Hop kHops[] = {{82.0f, 90.0f, 2.0f}, {92.0f, 100.0f, -2.0f}, {102.0f, 110.0f, 2.0f}};

void Start(CourseKit& kit) {
  kit.style.floor = Pastel::Grass;
  kit.Island("Start", Vec3(0, 0, -2), Vec2(12, 16));
  kit.StartGrid(Vec3(0, 0.05f, -6), kRunners, 4, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -5), Vec3(12, 3, 8));
  kit.SetAccent(Pastel::Butter);
  kit.Ramp("WhirlRamp", Vec3(0, 0, 6), Vec3(0, kWhirl, 16), 12.0f, 0.4f);
}

void Whirl(CourseKit& kit) {
  kit.style.floor = Pastel::Sky;
  kit.Island("WhirlTerrace", Vec3(0, kWhirl, 32), Vec2(18, 32));
  kit.AddCheckpoint("WhirlCheckpoint", Vec3(0, kWhirl + 1.5f, 18.5f), Vec3(18, 3, 3));
  kit.style.hazard = Color::FromHex(0xFF4D6DFF);
  const float whirl = Phase();
  kit.Sweeper("WhirlA", Vec3(0, kWhirl, kWhirlZ),
              {.armLength = 12.0f, .degreesPerSecond = 60.0f, .startAngle = whirl});
  kit.Sweeper("WhirlB", Vec3(0, kWhirl, kWhirlZ),
              {.armLength = 12.0f, .degreesPerSecond = 60.0f, .startAngle = whirl + 90.0f});

  // The ledges, each a jump up from the one before.
  kit.style.floor = Pastel::Peach;
  for (int i = 0; i < 3; ++i) {
    const float top = kWhirl + 0.75f * float(i + 1);
    kit.Island("Ledge" + std::to_string(i + 1), Vec3(0, top, 51.0f + 6.0f * float(i)), Vec2(12, 6));
  }
  kit.JumpVolume("LedgeJump", Vec3(0, kWhirl + 0.75f, 45.75f), Vec3(18, 1.5f, 1.5f));
}

void Hops(CourseKit& kit) {
  kit.style.floor = Pastel::Mint;
  kit.Island("MiddleTerrace", Vec3(0, kMiddle, 73), Vec2(14, 14));
  kit.AddCheckpoint("MiddleCheckpoint", Vec3(0, kMiddle + 1.5f, 68), Vec3(14, 3, 3));
  kit.JumpVolume("TerraceJump", Vec3(0, kMiddle + 0.75f, 78.9f), Vec3(14, 1.5f, 1));
  kit.style.floor = Pastel::Lilac;
  kit.style.underside = Color::FromHex(0x9A88D6FF);
  kit.style.hazard = Color::FromHex(0xFF6B3DFF);
  for (size_t i = 0; i < std::size(kHops); ++i) {
    const Hop& h = kHops[i];
    const std::string n = std::to_string(i + 1);
    const float z = 0.5f * (h.zFrom + h.zTo);
    kit.Island("Hop" + n, Vec3(0, kMiddle, z), Vec2(10, h.zTo - h.zFrom));
    kit.Bumper("HopBumper" + n, Vec3(h.bumperX, kMiddle, z));
    // The last one runs straight onto the fork isle.
    if (i + 1 < std::size(kHops))
      kit.JumpVolume("HopJump" + n, Vec3(0, kMiddle + 0.75f, h.zTo - 1.1f), Vec3(10, 1.5f, 1));
  }
  kit.style.underside = Pastel::Lilac;
}

void Fork(CourseKit& kit) {
  kit.style.floor = Pastel::Butter;
  kit.Island("Fork", Vec3(0, kMiddle, 116), Vec2(16, 12));
  kit.AddCheckpoint("ForkCheckpoint", Vec3(0, kMiddle + 1.5f, 113.5f), Vec3(16, 3, 3));

  // Left: the bridge, swept from pillars beside it.
  kit.style.floor = Pastel::Rose;
  kit.Island("Bridge", Vec3(kBridgeX, kMiddle, 136), Vec2(3, 28));
  kit.style.hazard = Color::FromHex(0xFF3D6EFF);
  kit.Island("PillarOne", Vec3(-10.5f, kMiddle, 129), Vec2(2, 2));
  kit.Island("PillarTwo", Vec3(-10.5f, kMiddle, 143), Vec2(2, 2));
  kit.Sweeper("BridgeSweeperOne", Vec3(-10.5f, kMiddle, 129),
              {.armLength = 14.0f, .degreesPerSecond = 50.0f, .startAngle = Phase()});
  kit.Sweeper("BridgeSweeperTwo", Vec3(-10.5f, kMiddle, 143),
              {.armLength = 14.0f, .degreesPerSecond = -50.0f, .startAngle = Phase()});

  // Right: the loop.
  kit.style.floor = Pastel::Peach;
  kit.Island("LoopOut", Vec3(11, kMiddle, 123), Vec2(14, 10));
  kit.Island("LoopSide", Vec3(15, kMiddle, 136), Vec2(6, 16));
  kit.Island("LoopBack", Vec3(11, kMiddle, 147), Vec2(14, 6));
}

void Finish(CourseKit& kit) {
  kit.style.floor = Pastel::Mint;
  kit.Island("TopTerrace", Vec3(0, kMiddle, 156), Vec2(20, 12));
  kit.AddCheckpoint("TopCheckpoint", Vec3(0, kMiddle + 1.5f, 153), Vec3(20, 3, 3));
  kit.SetAccent(Pastel::Butter);
  kit.Ramp("SummitRamp", Vec3(0, kMiddle, 162), Vec3(0, kSummit, 172), 14.0f, 0.4f);

  // Snow-white at the top.
  kit.style.floor = Color::FromHex(0xF4F7FFFF);
  kit.style.underside = Color::FromHex(0xA9B8E8FF);
  kit.Island("Summit", Vec3(0, kSummit, 184), Vec2(20, 24));
  kit.style.underside = Pastel::Lilac;
  kit.AddCheckpoint("SummitCheckpoint", Vec3(0, kSummit + 1.5f, 174), Vec3(20, 3, 3));
  kit.style.hazard = Color::FromHex(0xFF3D8BFF);
  kit.Sweeper("SummitSweeper", Vec3(0, kSummit, kSummitSweeperZ),
              {.armLength = 14.0f, .degreesPerSecond = 70.0f, .startAngle = Phase()});
  kit.Goal("Goal", Vec3(0, kSummit, 193), Vec3(12, 3, 2));
  kit.Marker("GoalMarker", Vec3(0, kSummit + 6.0f, 193));
}

// Groves floating beside the course, for depth; looks only.
void Scenery(CourseKit& kit) {
  const Vec4 groves[] = {
      {-18, -1, 0, 3},  {18, 0, 25, 3.5f},  {-20, 2, 55, 3},  {18, 3, 85, 4},
      {-20, 3, 100, 3}, {28, 4, 130, 3.5f}, {-22, 5, 165, 3}, {20, 7, 185, 4},
  };
  AddGroves(kit, groves);
}

Waypoint& Waypoints(CourseKit& kit) {
  CourseGraph g(kit);
  using G = CourseGraph;
  Waypoint& start = g.Node("Start", Vec3(0, 0, 2), {.radius = 4.0f});
  Waypoint& whirlIn = g.Node("WhirlIn", Vec3(0, kWhirl, 19), {.radius = 3.5f});
  Waypoint& whirlOut = g.Node("WhirlOut", Vec3(0, kWhirl, 44), {.radius = 3.0f});
  G::Link(start, {&whirlIn});
  G::Link(whirlIn, {&whirlOut});  // straight through the whirl
  for (const float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    Waypoint& wide = g.Node("WhirlWide" + s, Vec3(side * 7.7f, kWhirl, 26), {.radius = 1.0f});
    Waypoint& along = g.Node("WhirlAlong" + s, Vec3(side * 7.7f, kWhirl, 38), {.radius = 1.0f});
    G::Link(whirlIn, {&wide});
    G::Chain({&wide, &along, &whirlOut});
  }

  Waypoint* previous = &whirlOut;
  for (int i = 0; i < 3; ++i) {
    Waypoint& ledge =
        g.Node("Ledge" + std::to_string(i + 1),
               Vec3(0, kWhirl + 0.75f * float(i + 1), 51.0f + 6.0f * float(i)), {.radius = 3.0f});
    G::Link(*previous, {&ledge});
    previous = &ledge;
  }
  Waypoint& terrace = g.Node("MiddleTerrace", Vec3(0, kMiddle, 74), {.radius = 3.0f});
  G::Link(*previous, {&terrace});
  previous = &terrace;
  for (size_t i = 0; i < std::size(kHops); ++i) {
    const Hop& h = kHops[i];
    // Beside the bumper, on the far side of it.
    Waypoint& hop = g.Node("Hop" + std::to_string(i + 1), Vec3(-h.bumperX, kMiddle, 0.5f * (h.zFrom + h.zTo)),
                           {.radius = 1.5f});
    G::Link(*previous, {&hop});
    previous = &hop;
  }

  Waypoint& fork = g.Node("Fork", Vec3(0, kMiddle, 116), {.radius = 3.0f});
  Waypoint& top = g.Node("TopTerrace", Vec3(0, kMiddle, 155), {.radius = 3.0f});
  Waypoint& bridgeIn = g.Node("BridgeIn", Vec3(kBridgeX, kMiddle, 121), {.radius = 1.0f});
  Waypoint& bridgeMid = g.Node("BridgeMid", Vec3(kBridgeX, kMiddle, 136), {.radius = 0.8f});
  Waypoint& bridgeOut = g.Node("BridgeOut", Vec3(kBridgeX, kMiddle, 149), {.radius = 0.8f});
  Waypoint& loopIn = g.Node("LoopIn", Vec3(15, kMiddle, 123), {.radius = 2.0f});
  Waypoint& loopOut = g.Node("LoopOut", Vec3(15, kMiddle, 147), {.radius = 2.0f});
  G::Link(*previous, {&fork});
  G::Link(fork, {&bridgeIn, &loopIn});
  G::Chain({&bridgeIn, &bridgeMid, &bridgeOut, &top});
  G::Chain({&loopIn, &loopOut, &top});

  Waypoint& summit = g.Node("SummitIn", Vec3(0, kSummit, 175), {.radius = 3.0f});
  Waypoint& goal = g.Node("Goal", Vec3(0, kSummit, 193.5f), {.radius = 2.5f});
  G::Link(top, {&summit});
  G::Link(summit, {&goal});
  for (const float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    Waypoint& wide = g.Node("SummitWide" + s, Vec3(side * 8.7f, kSummit, 176), {.radius = 1.0f});
    Waypoint& along = g.Node("SummitAlong" + s, Vec3(side * 8.7f, kSummit, 190), {.radius = 1.0f});
    G::Link(summit, {&wide});
    G::Chain({&wide, &along, &goal});
  }
  return start;
}

}  // namespace

CourseRound LayOutWhirlSummit(CourseKit& kit) {
  PrepareRaceKit(kit);
  Start(kit);
  Whirl(kit);
  Hops(kit);
  Fork(kit);
  Finish(kit);
  Scenery(kit);
  Waypoint& start = Waypoints(kit);

  return RaceRound(kit,
                  {.start = &start,
                   .stage = kStage,
                   .flightStart = CameraPose{.position = Vec3(0, 36, 172), .lookAt = Vec3(0, kSummit, 193)},
                   .flightEnd = CameraPose{.position = Vec3(0, 4.5f, -16), .lookAt = Vec3(0, 1, -2)},
                   .stageFront = Vec3(-60, -14, 100),
                   .perRow = 4});
}

}  // namespace romp
