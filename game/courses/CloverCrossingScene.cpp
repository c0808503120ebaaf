#include "game/courses/CloverCrossingScene.h"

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

// A timing hazard's own phase, drawn from the round's seed.
float Phase() {
  return Random::Range(0.0f, 360.0f);
}

// A round of its stage: as many runners as the stage starts with, as many going on as it keeps.
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::Beginning);
constexpr int kRunners = kStage.runners;

// The course, along +z (metres), 24 m wide, floors at y = 0:
//   -12..8    start pen
//     8..48   the field: a row of three bumpers, a row of four, then a sweeper with a lane past each tip
//    48..55   the canal, crossed on four ferries bobbing to and fro
//    55..65   the landing, crossed by the shots of a cannon on either side
//    65..74   four seesaws over the void
//    74..108  the plaza: two sweepers turning against each other, then the goal
// The ceremony stands on its own island far to the left, below the course.
constexpr float kRowA[] = {-6.0f, 0.0f, 6.0f};           // bumpers at z = 16
constexpr float kRowB[] = {-9.0f, -3.0f, 3.0f, 9.0f};    // bumpers at z = 23
constexpr float kLanesA[] = {-9.5f, -3.0f, 3.0f, 9.5f};  // between and beside row A
constexpr float kLanesB[] = {-6.0f, 0.0f, 6.0f};         // between row B
constexpr float kFerries[] = {-7.5f, -2.5f, 2.5f, 7.5f};
constexpr float kSeesaws[] = {-8.25f, -2.75f, 2.75f, 8.25f};
constexpr float kFieldSweeperZ = 36.0f;
constexpr float kPlazaSweepers[][2] = {{-5.0f, 84.0f}, {5.0f, 94.0f}};
constexpr float kGoalZ = 104.0f;

void Pen(CourseKit& kit) {
  kit.style.floor = Pastel::Mint;
  // Room behind the back row for the camera of a runner looking round before the start.
  kit.Island("Pen", Vec3(0, 0, -3.5f), Vec2(24, 23));
  kit.Visual("StartLine", Primitives::Box(Vec3(24, 0.02f, 0.6f)), Color::White, Vec3(0, 0.01f, -1.5f));
  kit.StartGrid(Vec3(0, 0.05f, -9), kRunners, 8, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -6), Vec3(24, 3, 10));
}

void Field(CourseKit& kit) {
  kit.style.floor = Pastel::Grass;
  kit.Island("Field", Vec3(0, 0, 28), Vec2(24, 40));
  kit.AddCheckpoint("FieldCheckpoint", Vec3(0, 1.5f, 11), Vec3(24, 3, 3));
  kit.style.hazard = Color::FromHex(0xFFB020FF);
  int n = 0;
  for (const float x : kRowA) kit.Bumper("Bumper" + std::to_string(++n), Vec3(x, 0, 16), {.radius = 1.4f});
  for (const float x : kRowB) kit.Bumper("Bumper" + std::to_string(++n), Vec3(x, 0, 23), {.radius = 1.2f});
  kit.style.hazard = Color::FromHex(0xFF5A7AFF);
  kit.Sweeper("FieldSweeper", Vec3(0, 0, kFieldSweeperZ),
              {.armLength = 12.0f, .degreesPerSecond = 60.0f, .startAngle = Phase()});
  kit.AddCheckpoint("SweeperCheckpoint", Vec3(0, 1.5f, 27), Vec3(24, 3, 2));
  kit.AddCheckpoint("CanalCheckpoint", Vec3(0, 1.5f, 45.5f), Vec3(24, 3, 3));
  // Onto the ferries: a runner at the bank's edge hops.
  kit.JumpVolume("CanalJump", Vec3(0, 0.75f, 47.4f), Vec3(24, 1.5f, 1));
}

void Canal(CourseKit& kit) {
  // Each ferry swings a metre either way in the 7 m gap, so no hop on or off is over 2.5 m; neighbours
  // swing against each other, each from its own point of its run.
  for (size_t i = 0; i < std::size(kFerries); ++i) {
    kit.Shuttle("Ferry" + std::to_string(i + 1), Vec3(kFerries[i], 0, 51.5f),
                {.size = Vec3(4, 0.5f, 5),
                 .travel = Vec3(0, 0, i % 2 == 0 ? 1.0f : -1.0f),
                 .distance = 1.0f,
                 .stepLength = 0.03f,
                 .randomStart = true});
  }
  kit.style.floor = Pastel::Butter;
  kit.Island("Landing", Vec3(0, 0, 60), Vec2(24, 10));
  kit.AddCheckpoint("LandingCheckpoint", Vec3(0, 1.5f, 57), Vec3(24, 3, 3));
  // Two cannons on ledges either side fire across the landing, out of step.
  kit.style.hazard = Color::FromHex(0xFF5A3DFF);
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    const float z = 60.5f + 3.0f * float(i);
    kit.Island("Ledge" + std::to_string(i + 1), Vec3(side * 13.5f, 0, z), Vec2(3.5f, 3.5f));
    kit.Cannon("Cannon" + std::to_string(i + 1), Vec3(side * 13.5f, 0, z),
               {.aim = Vec3(-side, 0, 0),
                .elevation = 8.0f,
                .shootingDelay = 1.2f + 0.4f * float(i),
                .delayJitter = 1.0f,
                .power = 35.0f,
                .lifetime = 3.0f});
  }
}

void Seesaws(CourseKit& kit) {
  kit.style.hazard = Color::FromHex(0xFF7A3DFF);
  for (size_t i = 0; i < std::size(kSeesaws); ++i) {
    // Level, the plank's top is flush with the islands; it tips 12 degrees either way.
    kit.Seesaw(
        "Seesaw" + std::to_string(i + 1), Vec3(kSeesaws[i], -1.15f, 69.5f),
        {.size = Vec3(4.5f, 0.3f, 9), .pivotSize = Vec3(4, 0.8f, 0.6f), .height = 1.0f, .maxTilt = 12.0f});
  }
}

void Plaza(CourseKit& kit) {
  kit.style.floor = Color::FromHex(0xD8F7C8FF);
  kit.Island("Plaza", Vec3(0, 0, 91), Vec2(24, 34));
  kit.AddCheckpoint("PlazaCheckpoint", Vec3(0, 1.5f, 76), Vec3(24, 3, 3));
  kit.style.hazard = Color::FromHex(0xFF3D8BFF);
  kit.Sweeper("PlazaSweeperOne", Vec3(kPlazaSweepers[0][0], 0, kPlazaSweepers[0][1]),
              {.armLength = 12.0f, .degreesPerSecond = 65.0f, .startAngle = Phase()});
  kit.Sweeper("PlazaSweeperTwo", Vec3(kPlazaSweepers[1][0], 0, kPlazaSweepers[1][1]),
              {.armLength = 12.0f, .degreesPerSecond = -65.0f, .startAngle = Phase()});
  kit.Goal("Goal", Vec3(0, 0, kGoalZ), Vec3(16, 3, 2));
  kit.Marker("GoalMarker", Vec3(0, 6.0f, kGoalZ));
}

// Clover groves floating beside the course, for depth; looks only.
void Scenery(CourseKit& kit) {
  const Vec4 groves[] = {
      {-24, -2, 0, 3.5f}, {22, -3, 20, 3},     {-22, 1, 45, 4},
      {26, -1, 60, 3},    {-24, -3, 85, 3.5f}, {24, 2, 100, 3},
  };
  AddGroves(kit, groves, 3);
}

Waypoint& Waypoints(CourseKit& kit) {
  CourseGraph g(kit);
  using G = CourseGraph;
  Waypoint& start = g.Node("Start", Vec3(0, 0, 10), {.radius = 5.0f});
  std::vector<Waypoint*> lanesA, lanesB;
  for (size_t i = 0; i < std::size(kLanesA); ++i)
    lanesA.push_back(&g.Node("LaneA" + std::to_string(i), Vec3(kLanesA[i], 0, 16), {.radius = 1.2f}));
  for (size_t i = 0; i < std::size(kLanesB); ++i)
    lanesB.push_back(&g.Node("LaneB" + std::to_string(i), Vec3(kLanesB[i], 0, 23), {.radius = 1.2f}));
  G::Link(start, {lanesA[0], lanesA[1], lanesA[2], lanesA[3]});
  // Each lane of row A into the nearest lanes of row B.
  G::Link(*lanesA[0], {lanesB[0]});
  G::Link(*lanesA[1], {lanesB[0], lanesB[1]});
  G::Link(*lanesA[2], {lanesB[1], lanesB[2]});
  G::Link(*lanesA[3], {lanesB[2]});

  // Round the sweeper's tips, well outside its reach, to the canal's bank.
  Waypoint& tipLeft = g.Node("TipLeft", Vec3(-9.5f, 0, kFieldSweeperZ), {.radius = 1.5f});
  Waypoint& tipRight = g.Node("TipRight", Vec3(9.5f, 0, kFieldSweeperZ), {.radius = 1.5f});
  G::Link(*lanesB[0], {&tipLeft});
  G::Link(*lanesB[1], {&tipLeft, &tipRight});
  G::Link(*lanesB[2], {&tipRight});

  Waypoint& landing = g.Node("Landing", Vec3(0, 0, 60), {.radius = 4.0f});
  for (size_t i = 0; i < std::size(kFerries); ++i) {
    const std::string s = std::to_string(i + 1);
    Waypoint& edge = g.Node("FerryEdge" + s, Vec3(kFerries[i], 0, 45.5f), {.radius = 1.5f});
    Waypoint& off = g.Node("FerryOff" + s, Vec3(kFerries[i], 0, 57.5f), {.radius = 1.5f});
    G::Link(kFerries[i] < 0 ? tipLeft : tipRight, {&edge});
    G::Chain({&edge, &off, &landing});
  }

  // Over a seesaw, then past the plaza's sweepers on the side each one leaves free.
  Waypoint& plaza = g.Node("Plaza", Vec3(0, 0, 77), {.radius = 4.0f});
  for (size_t i = 0; i < std::size(kSeesaws); ++i) {
    const std::string s = std::to_string(i + 1);
    Waypoint& on = g.Node("SeesawOn" + s, Vec3(kSeesaws[i], 0, 63.5f), {.radius = 1.2f});
    Waypoint& mid = g.Node("Seesaw" + s, Vec3(kSeesaws[i], 0, 69.5f), {.radius = 1.2f});
    Waypoint& off = g.Node("SeesawOff" + s, Vec3(kSeesaws[i], 0, 75.5f), {.radius = 1.2f});
    G::Link(landing, {&on});
    G::Chain({&on, &mid, &off, &plaza});
  }
  // The first sweeper turns about x = -5: its free side is the right; the second's, the left.
  Waypoint& passOne = g.Node("PassOne", Vec3(8, 0, kPlazaSweepers[0][1]), {.radius = 2.0f});
  Waypoint& passTwo = g.Node("PassTwo", Vec3(-8, 0, kPlazaSweepers[1][1]), {.radius = 2.0f});
  Waypoint& goal = g.Node("Goal", Vec3(0, 0, kGoalZ + 0.5f), {.radius = 2.5f});
  G::Chain({&plaza, &passOne, &passTwo, &goal});
  return start;
}

}  // namespace

CourseRound LayOutCloverCrossing(CourseKit& kit) {
  PrepareRaceKit(kit);
  Pen(kit);
  Field(kit);
  Canal(kit);
  Seesaws(kit);
  Plaza(kit);
  Scenery(kit);
  Waypoint& start = Waypoints(kit);

  return RaceRound(
      kit, {.start = &start,
            .stage = kStage,
            .flightStart = CameraPose{.position = Vec3(0, 32, kGoalZ - 20.0f), .lookAt = Vec3(0, 0, kGoalZ)},
            .flightEnd = CameraPose{.position = Vec3(0, 5.5f, -20), .lookAt = Vec3(0, 1, -2)},
            .stageFront = Vec3(-70, -14, 50),
            .perRow = 8});
}

}  // namespace romp
