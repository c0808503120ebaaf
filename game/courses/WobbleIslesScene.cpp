#include "game/courses/WobbleIslesScene.h"

#include <iterator>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/courses/CourseGraph.h"
#include "game/courses/CourseScenery.h"
#include "game/courses/RaceCourse.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

// A timing hazard's own phase, drawn from the round's seed, so the course is no metronome.
float Phase() {
  return Random::Range(0.0f, 360.0f);
}

// A round of its stage: as many runners as the stage starts with, as many going on as it keeps.
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::Middle);
constexpr int kRunners = kStage.runners;

// The course, along +z (metres); floors at y = 0 unless said:
//   -12..8    start island, 16 m wide
//    10..66   five hop isles with 2 m gaps, zigzagging and stepping up and down by half a metre
//    66..73   two shuttles side by side, bobbing to and fro in a 7 m gap
//    73..83   the landing isle
//    83..92   two seesaws over the void
//    92..104  the fork isle
//   104..134  a beam swept by two sweepers (left), or the longer loop round the right
//   134..160  the last isle: two walls shuttling across it against each other before the goal
// The ceremony stands on its own island far to the left, below the course.

struct Hop {
  float x, y, zFrom, zTo, width;
};
constexpr Hop kHops[] = {
    {0.0f, 0.0f, 10.0f, 20.0f, 12.0f},  {-2.0f, 0.5f, 22.0f, 30.0f, 10.0f}, {2.0f, 1.0f, 32.0f, 40.0f, 10.0f},
    {-2.0f, 0.5f, 42.0f, 50.0f, 10.0f}, {0.0f, 0.0f, 52.0f, 66.0f, 14.0f},
};

constexpr float kShuttleX = 3.25f;
constexpr float kSeesawX = 3.0f;
constexpr float kBeamX = -5.0f;
// The two walls that shuttle across the last isle, and the gap between them.
constexpr float kPusherZ[] = {142.0f, 149.5f};
constexpr float kGateZ = 145.75f;

void Start(CourseKit& kit) {
  kit.style.floor = Pastel::Grass;
  kit.Island("Start", Vec3(0, 0, -2), Vec2(16, 20));
  kit.StartGrid(Vec3(0, 0.05f, -8), kRunners, 8, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -6), Vec3(16, 3, 8));
  kit.JumpVolume("StartJump", Vec3(0, 0.75f, 6.9f), Vec3(16, 1.5f, 1));
}

void Hops(CourseKit& kit) {
  kit.style.floor = Pastel::Sky;
  for (size_t i = 0; i < std::size(kHops); ++i) {
    const Hop& h = kHops[i];
    const std::string n = std::to_string(i + 1);
    kit.Island("Hop" + n, Vec3(h.x, h.y, 0.5f * (h.zFrom + h.zTo)), Vec2(h.width, h.zTo - h.zFrom));
    kit.JumpVolume("HopJump" + n, Vec3(h.x, h.y + 0.75f, h.zTo - 1.1f), Vec3(h.width, 1.5f, 1));
  }
  kit.AddCheckpoint("HopsCheckpoint", Vec3(0, 1.5f, 12), Vec3(12, 3, 3));
  kit.AddCheckpoint("ShuttleCheckpoint", Vec3(0, 1.5f, 54.5f), Vec3(14, 3, 3));
}

void Shuttles(CourseKit& kit) {
  // Each platform swings a metre either way in the 7 m gap, so a hop on and a hop off are never more
  // than 2.5 m; the two swing against each other, each from its own point of its run.
  for (const float side : {-1.0f, 1.0f}) {
    kit.Shuttle(side < 0 ? "ShuttleLeft" : "ShuttleRight", Vec3(side * kShuttleX, 0, 69.5f),
                {.size = Vec3(4, 0.5f, 5),
                 .travel = Vec3(0, 0, side),
                 .distance = 1.0f,
                 .stepLength = 0.03f,
                 .randomStart = true});
  }
  kit.style.floor = Pastel::Mint;
  kit.Island("Landing", Vec3(0, 0, 78), Vec2(14, 10));
  kit.AddCheckpoint("LandingCheckpoint", Vec3(0, 1.5f, 75), Vec3(14, 3, 3));
}

void Seesaws(CourseKit& kit) {
  kit.style.hazard = Color::FromHex(0xFF7A3DFF);
  for (const float side : {-1.0f, 1.0f}) {
    // Level, the plank's top is flush with the isles; it tips 12 degrees either way.
    kit.Seesaw(
        side < 0 ? "SeesawLeft" : "SeesawRight", Vec3(side * kSeesawX, -1.15f, 87.5f),
        {.size = Vec3(4.5f, 0.3f, 9), .pivotSize = Vec3(4, 0.8f, 0.6f), .height = 1.0f, .maxTilt = 12.0f});
  }
  kit.style.floor = Pastel::Butter;
  kit.Island("Fork", Vec3(0, 0, 98), Vec2(18, 12));
  kit.AddCheckpoint("ForkCheckpoint", Vec3(0, 1.5f, 94), Vec3(18, 3, 3));
}

void Fork(CourseKit& kit) {
  // Left: the beam, swept from pillars beside it.
  kit.style.floor = Pastel::Rose;
  kit.Island("Beam", Vec3(kBeamX, 0, 119), Vec2(2.6f, 30));
  kit.style.hazard = Color::FromHex(0xFF3D6EFF);
  kit.Island("PillarOne", Vec3(-11, 0, 112), Vec2(2, 2));
  kit.Island("PillarTwo", Vec3(-11, 0, 126), Vec2(2, 2));
  kit.Sweeper("BeamSweeperOne", Vec3(-11, 0, 112),
              {.armLength = 14.0f, .degreesPerSecond = 45.0f, .startAngle = Phase()});
  kit.Sweeper("BeamSweeperTwo", Vec3(-11, 0, 126),
              {.armLength = 14.0f, .degreesPerSecond = -45.0f, .startAngle = Phase()});

  // Right: the loop, out and along and back.
  kit.style.floor = Pastel::Peach;
  kit.Island("LoopOut", Vec3(11, 0, 105), Vec2(14, 10));
  kit.Island("LoopSide", Vec3(15, 0, 120), Vec2(6, 20));
  kit.Island("LoopBack", Vec3(11, 0, 131), Vec2(14, 6));
}

void Finish(CourseKit& kit) {
  kit.style.floor = Color::FromHex(0xF6D6FFFF);
  kit.style.underside = Color::FromHex(0xC7A6E0FF);
  kit.Island("Last", Vec3(0, 0, 147), Vec2(20, 26));
  kit.style.underside = Pastel::Lilac;
  // With room ahead for a hop still pending.
  kit.AddCheckpoint("LastCheckpoint", Vec3(0, 1.5f, 136), Vec3(20, 3, 3), Vec3(0, 0.2f, 135.6f), 0.0f);
  // Two walls sweep across the isle against each other; there is room to wait between them.
  kit.style.hazard = Color::FromHex(0xFF3D8BFF);
  kit.Pusher("PusherOne", Vec3(0, 0, kPusherZ[0]), {.distance = 6.5f, .reversed = false});
  kit.Pusher("PusherTwo", Vec3(0, 0, kPusherZ[1]), {.distance = 6.5f, .reversed = true});
  kit.Goal("Goal", Vec3(0, 0, 156), Vec3(12, 3, 2));
  kit.Marker("GoalMarker", Vec3(0, 6.0f, 156));
}

// Groves floating beside the course, for depth; looks only.
void Scenery(CourseKit& kit) {
  const Vec4 groves[] = {
      {-20, -2, 0, 3.5f}, {18, -3, 20, 3},     {-18, 0, 45, 3},  {20, -2, 65, 4},
      {-18, -3, 85, 3},   {28, -1, 110, 3.5f}, {-22, 1, 130, 3}, {18, 2, 150, 4},
  };
  AddGroves(kit, groves);
}

Waypoint& Waypoints(CourseKit& kit) {
  CourseGraph g(kit);
  using G = CourseGraph;
  Waypoint& start = g.Node("Start", Vec3(0, 0, 3), {.radius = 5.0f});
  Waypoint* previous = &start;
  for (size_t i = 0; i < std::size(kHops); ++i) {
    const Hop& h = kHops[i];
    const bool last = i + 1 == std::size(kHops);
    Waypoint& node =
        g.Node("Hop" + std::to_string(i + 1), Vec3(h.x, h.y, last ? h.zTo - 7.0f : 0.5f * (h.zFrom + h.zTo)),
               {.radius = last ? 4.0f : 2.0f});
    G::Link(*previous, {&node});
    previous = &node;
  }

  Waypoint& landing = g.Node("Landing", Vec3(0, 0, 78), {.radius = 3.0f});
  for (const float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    Waypoint& edge = g.Node("ShuttleEdge" + s, Vec3(side * kShuttleX, 0, 63.5f), {.radius = 1.5f});
    Waypoint& off = g.Node("ShuttleOff" + s, Vec3(side * kShuttleX, 0, 75.5f), {.radius = 1.5f});
    G::Link(*previous, {&edge});
    G::Chain({&edge, &off, &landing});
  }

  Waypoint& fork = g.Node("Fork", Vec3(0, 0, 97), {.radius = 3.0f});
  for (const float side : {-1.0f, 1.0f}) {
    const std::string s = side < 0 ? "Left" : "Right";
    Waypoint& on = g.Node("SeesawOn" + s, Vec3(side * kSeesawX, 0, 81.5f), {.radius = 1.2f});
    Waypoint& mid = g.Node("Seesaw" + s, Vec3(side * kSeesawX, 0, 87.5f), {.radius = 1.2f});
    Waypoint& off = g.Node("SeesawOff" + s, Vec3(side * kSeesawX, 0, 93.5f), {.radius = 1.2f});
    G::Link(landing, {&on});
    G::Chain({&on, &mid, &off, &fork});
  }

  Waypoint& last = g.Node("Last", Vec3(0, 0, 136), {.radius = 2.5f});
  Waypoint& beamIn = g.Node("BeamIn", Vec3(kBeamX, 0, 103), {.radius = 1.0f});
  Waypoint& beamMid = g.Node("BeamMid", Vec3(kBeamX, 0, 119), {.radius = 0.8f});
  Waypoint& beamOut = g.Node("BeamOut", Vec3(kBeamX, 0, 133), {.radius = 0.8f});
  Waypoint& loopIn = g.Node("LoopIn", Vec3(15, 0, 106), {.radius = 2.0f});
  Waypoint& loopOut = g.Node("LoopOut", Vec3(15, 0, 130), {.radius = 2.0f});
  G::Link(fork, {&beamIn, &loopIn});
  G::Chain({&beamIn, &beamMid, &beamOut, &last});
  G::Chain({&loopIn, &loopOut, &last});

  // Through the two walls, with a stop between them.
  Waypoint& gate = g.Node("Gate", Vec3(0, 0, kGateZ), {.radius = 2.0f});
  Waypoint& goal = g.Node("Goal", Vec3(0, 0, 156.5f), {.radius = 2.5f});
  G::Chain({&last, &gate, &goal});
  return start;
}

}  // namespace

CourseRound LayOutWobbleIsles(CourseKit& kit) {
  PrepareRaceKit(kit);
  Start(kit);
  Hops(kit);
  Shuttles(kit);
  Seesaws(kit);
  Fork(kit);
  Finish(kit);
  Scenery(kit);
  Waypoint& start = Waypoints(kit);

  return RaceRound(kit, {.start = &start,
                        .stage = kStage,
                        .flightStart = CameraPose{.position = Vec3(0, 32, 136), .lookAt = Vec3(0, 0, 156)},
                        .flightEnd = CameraPose{.position = Vec3(0, 5.0f, -19), .lookAt = Vec3(0, 1, -3)},
                        .stageFront = Vec3(-60, -14, 80),
                        .perRow = 8});
}

}  // namespace romp
