#include "game/courses/DoorRushScene.h"

#include <string>

#include "engine/render/Primitives.h"
#include "game/courses/CeremonyStage.h"
#include "game/courses/CourseGraph.h"
#include "game/obstacles/Doorway.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

// A round of its stage: as many runners as the stage starts with, as many going on as it keeps.
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::Beginning);
constexpr int kRunners = kStage.runners;
constexpr int kQualified = kStage.qualifiers;

// The course, along +z (metres), floor at y = 0:
//   -16..8    the start pen, 28 m wide
//    10, 24, 38, 52   walls of 7, 5, 7 and 5 doorways, 14 m apart; the walls of five close the floor
//                     with blank wall at both ends
//    56..68   the run-out, then a ramp up to
//    74..86   the goal terrace (y = 1): the goal arch at 82
constexpr float kRows[] = {10.0f, 24.0f, 38.0f, 52.0f};
constexpr int kDoorways[] = {7, 5, 7, 5};
constexpr float kFloorWidth = 28.0f;
constexpr float kTerrace = 1.0f;

const Color kDoorColours[] = {Color::FromHex(0xFFB35CFF), Color::FromHex(0xFF8FB8FF),
                              Color::FromHex(0x8FD3FFFF), Color::FromHex(0xB79CFFFF)};

void Ground(CourseKit& kit) {
  kit.style.floor = Pastel::Grass;
  kit.Island("Pen", Vec3(0, 0, -4), Vec2(kFloorWidth, 24));
  kit.Visual("StartLine", Primitives::Box(Vec3(kFloorWidth - 2.0f, 0.02f, 0.6f)), Color::White,
             Vec3(0, 0.01f, -6));
  kit.StartGrid(Vec3(0, 0.05f, -14), kRunners, 8, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -11), Vec3(kFloorWidth, 3, 10));
  kit.style.floor = Color::FromHex(0xD6F5C8FF);
  kit.Island("Hall", Vec3(0, 0, 38), Vec2(kFloorWidth, 60));
  kit.style.floor = Pastel::Mint;
  kit.Island("RunOut", Vec3(0, 0, 64), Vec2(20, 8));
  kit.SetAccent(Pastel::Butter);
  kit.Ramp("TerraceRamp", Vec3(0, 0, 68), Vec3(0, kTerrace, 74), 14.0f, 0.4f);
  kit.style.floor = Color::FromHex(0xFFF3C4FF);
  kit.Island("Terrace", Vec3(0, kTerrace, 80), Vec2(18, 12));
  kit.Goal("Goal", Vec3(0, kTerrace, 82), Vec3(14, 3, 2));
  kit.Marker("GoalMarker", Vec3(0, kTerrace + 6.0f, 82));
}

void Walls(CourseKit& kit, std::vector<DoorWayGroup>& rows) {
  for (size_t r = 0; r < std::size(kRows); ++r) {
    const std::string name = "Wall" + std::to_string(r + 1);
    DoorRowSpec spec{.doorways = kDoorways[r], .door = kDoorColours[r % std::size(kDoorColours)]};
    std::vector<Doorway*> doorways = kit.DoorRow(name, Vec3(0, 0, kRows[r]), 0.0f, spec);
    // A wall narrower than the floor is closed with blank wall out to the edges.
    const float half = 0.5f * (float(spec.doorways) * (spec.doorWidth + spec.pillarWidth) + spec.pillarWidth);
    const float blank = 0.5f * kFloorWidth - half;
    if (blank > 0.05f) {
      const float h = spec.doorHeight + 0.6f;
      for (const float side : {-1.0f, 1.0f}) {
        kit.Block(name + "End", Vec3(side * (half + 0.5f * blank), 0.5f * h, kRows[r]), Vec3(blank, h, 0.7f),
                  spec.frame);
      }
    }
    DoorWayGroup& row = rows.emplace_back();
    for (Doorway* d : doorways) row.doorways.emplace_back(d);
    // Past the wall a runner who falls off the side comes back here, not at the start.
    if (r + 1 < std::size(kRows))
      kit.AddCheckpoint(name + "Checkpoint", Vec3(0, 1.5f, kRows[r] + 6.0f), Vec3(kFloorWidth, 3, 4));
  }
  kit.AddCheckpoint("RunOutCheckpoint", Vec3(0, 1.5f, 62), Vec3(20, 3, 4));
}

// The graph the bots follow once past the last wall: the run-out, the ramp, the goal. The doorways'
// own nodes lead on into it, so a bot that gets up after the last wall finds its way.
std::vector<Ref<Waypoint>> Waypoints(CourseKit& kit, const std::vector<DoorWayGroup>& rows) {
  CourseGraph g(kit);
  using G = CourseGraph;
  Waypoint& left = g.Node("RunOutLeft", Vec3(-4, 0, 62), {.radius = 3.0f});
  Waypoint& right = g.Node("RunOutRight", Vec3(4, 0, 62), {.radius = 3.0f});
  Waypoint& ramp = g.Node("Ramp", Vec3(0, 0.5f, 71), {.radius = 4.0f});
  Waypoint& goal = g.Node("Goal", Vec3(0, kTerrace, 82.5f), {.radius = 3.0f});
  G::Link(left, {&ramp});
  G::Link(right, {&ramp});
  G::Chain({&ramp, &goal});
  for (size_t r = 0; r < rows.size(); ++r) {
    for (const Ref<Doorway>& d : rows[r].doorways) {
      Waypoint& through = *d->waypoint;
      if (r + 1 < rows.size()) {
        for (const Ref<Doorway>& next : rows[r + 1].doorways)
          through.nextWaypoints.emplace_back(next->waypoint);
      } else {
        G::Link(through, {&left, &right});
      }
    }
  }
  return {&left, &right};
}

}  // namespace

CourseRound LayOutDoorRush(CourseKit& kit) {
  kit.FallPlane(-8.0f);
  CourseRound layout;
  layout.kind = RoundKind::Doors;
  Ground(kit);
  Walls(kit, layout.doorRows);
  const std::vector<Ref<Waypoint>> after = Waypoints(kit, layout.doorRows);

  RoundSpec& spec = layout.spec;
  spec.bots = kRunners - 1;
  spec.qualifiedTarget = kQualified;
  // After the last wall every bot goes on from one of these (the Door Rush bot's rule).
  spec.startWaypoints = after;
  spec.flightStart = CameraPose{.position = Vec3(0, 26, 100), .lookAt = Vec3(0, 0, 40)};
  spec.flightEnd = CameraPose{.position = Vec3(0, 5.5f, -24), .lookAt = Vec3(0, 1, -4)};
  spec.flightSeconds = 5.0f;
  spec.pedestals = BuildCeremonyStage(kit, Vec3(-70, -14, 30), kRunners, 8);
  return layout;
}

}  // namespace romp
