/*
 * Lays out a short course and fills in the numbers of its round. BuildCourse puts the pieces on
 * the kit, then the bots' waypoint graph, then scenery if anything is drawn; LayOutRoundCheck adds
 * the field, the flight and the ceremony. The two share plain world coordinates, so moving the
 * podium island means moving the pedestals and the ceremony camera too.
 */
#include "game/courses/RoundCheckScene.h"

#include "engine/core/Types.h"
#include "engine/render/Renderer.h"
#include "game/courses/CourseKit.h"
#include "game/core/Waypoint.h"
#include "game/courses/RoundSpec.h"
#include "game/courses/SceneryKit.h"

namespace romp {
namespace {

// Along +z: a start island (0..16), a bridge to a middle island with a sweeper (16..40), where the
// way forks around a block, and the goal island (40..56). The pedestals stand on an island of their
// own at x = 60.
void BuildCourse(CourseKit& kit) {
  kit.FallPlane(-6.0f);
  kit.Island("Start", Vec3(0, 0, 6), Vec2(16, 16));
  kit.StartGrid(Vec3(0, 0.05f, 0), 8, 4, 1.6f);
  // Added first on purpose: with startCheckpoint unset, the round takes the course's first
  // checkpoint.
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, 4), Vec3(16, 3, 10));
  kit.SetAccent(Pastel::Sky);
  kit.Block("Bridge", Vec3(0, -0.25f, 17), Vec3(6, 0.5f, 6));
  kit.Island("Middle", Vec3(0, 0, 29), Vec2(18, 18));
  kit.AddCheckpoint("MiddleCheckpoint", Vec3(0, 1.5f, 22), Vec3(18, 3, 3));
  kit.Sweeper("Sweeper", Vec3(0, 0, 28), {.armLength = 12.0f, .degreesPerSecond = 60.0f});
  kit.Block("Fork", Vec3(0, 0.75f, 35), Vec3(3, 1.5f, 3));
  kit.Island("Finish", Vec3(0, 0, 46), Vec2(14, 12));
  kit.Goal("Goal", Vec3(0, 0, 49), Vec3(8, 3, 2));
  kit.Island("Podium", Vec3(60, 0, 4), Vec2(24, 14));

  auto node = [&](const char* name, Vec3 at, float radius) -> Waypoint& {
    Waypoint& w = kit.WaypointNode(name, at).AddComponent<Waypoint>();
    w.radius = radius;
    return w;
  };
  // Links are one way, from a node to those that may follow it.
  auto link = [](Waypoint& from, std::initializer_list<Waypoint*> to) {
    for (Waypoint* w : to) from.nextWaypoints.emplace_back(w);
  };
  // No node leads here, so with startWaypoints unset this is the one node where bots start.
  Waypoint& start = node("Start", Vec3(0, 0, 10), 4.0f);
  Waypoint& bridge = node("Bridge", Vec3(0, 0, 18), 2.0f);
  Waypoint& middle = node("Middle", Vec3(0, 0, 27), 3.0f);
  // The fork block reaches 1.5 m either side of the centre. At x = 4 with a radius of 1.5, each
  // side node keeps its inner edge at 2.5, a metre clear of it.
  Waypoint& left = node("Left", Vec3(-4, 0, 35), 1.5f);
  Waypoint& right = node("Right", Vec3(4, 0, 35), 1.5f);
  Waypoint& finish = node("Finish", Vec3(0, 0, 44), 2.0f);
  Waypoint& goal = node("Goal", Vec3(0, 0, 49.5f), 1.5f);
  link(start, {&bridge});
  link(bridge, {&middle});
  link(middle, {&left, &right});
  link(left, {&finish});
  link(right, {&finish});
  link(finish, {&goal});

  // A little moving scenery where something is drawn; it meets nothing and changes nothing.
  if (!Renderer::Current().Headless()) {
    BobbingIsland(kit, "FarIsland1", Vec3(-40, 2, 24), 5.0f, 1);
    Balloons(kit, "Balloons1", Vec3(14, 10, 30), 3, DefaultWorld().balloonColours, 2);
    Birds(kit, "Birds1", Vec3(0, 24, 26), 20.0f, 4, Color::White, 3);
  }
}

}  // namespace

CourseRound LayOutRoundCheck(CourseKit& kit) {
  BuildCourse(kit);
  CourseRound round;
  RoundSpec& spec = round.spec;
  // Seven bots and the player make eight, matching the start grid and the pedestal count below.
  spec.bots = 7;
  spec.qualifiedTarget = 4;
  spec.flightStart = CameraPose{.position = Vec3(10, 18, 62), .lookAt = Vec3(0, 0, 40)};
  spec.flightEnd = CameraPose{.position = Vec3(0.3f, 3.2f, -6), .lookAt = Vec3(0, 1.5f, 4)};
  spec.flightSeconds = 4.0f;
  // Two rows of four, with x from 56.4 to 63.6.
  spec.pedestals = PedestalRows(Vec3(60, 0, 2), 8, 4, 2.4f);
  spec.ceremonyCamera = CameraPose{.position = Vec3(60, 3.4f, -4.5f), .lookAt = Vec3(60, 1.3f, 3.5f)};
  return round;
}

}  // namespace romp
