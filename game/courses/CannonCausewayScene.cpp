#include "game/courses/CannonCausewayScene.h"

#include <string>

#include "engine/render/Primitives.h"
#include "game/courses/CourseGraph.h"
#include "game/courses/RaceCourse.h"
#include "game/obstacles/Hexagon.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

// A round of its stage: as many runners as the stage starts with, as many going on as it keeps.
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::End);
constexpr int kRunners = kStage.runners;

// The course, along +z (metres), floors at y = 0:
//   -10..2    the start pen
//     2..50   the causeway, 10 m wide: eight cannons on ledges either side fire across it in turn
//    50..58   a breather
//    58..78.4 the tile field, 17 m wide, seven tiles across; or the bridge out to the right (x = 12),
//             which joins the last stretch, so the round can be finished whatever is left of the field
//    78.6..100  the last stretch: two cannons either side of the approach, the goal arch at 96
constexpr float kCausewayWidth = 10.0f;
constexpr float kFieldStart = 58.2f;
constexpr float kFinish = 78.6f;  // just past the field's last row
const TileFieldSpec kField{.columns = 7, .rows = 7, .radius = 1.5f};

CannonSpec Across(float side, float delay) {
  // From the ledge over the causeway: most balls come down on it and roll off the far side.
  return CannonSpec{.aim = Vec3(-side, 0, 0),
                    .elevation = 8.0f,
                    .shootingDelay = delay,
                    .delayJitter = 1.0f,
                    .power = 35.0f,
                    .lifetime = 3.0f};
}

void Causeway(CourseKit& kit) {
  kit.style.floor = Pastel::Sky;
  kit.Island("Pen", Vec3(0, 0, -4), Vec2(12, 12));
  kit.StartGrid(Vec3(0, 0.05f, -8), kRunners, 4, 1.8f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -6), Vec3(12, 3, 8));
  kit.Visual("StartLine", Primitives::Box(Vec3(10, 0.02f, 0.6f)), Color::White, Vec3(0, 0.01f, 1.0f));

  kit.style.floor = Color::FromHex(0xD8EEFFFF);
  kit.Island("Causeway", Vec3(0, 0, 26), Vec2(kCausewayWidth, 48));
  kit.style.hazard = Color::FromHex(0xFF5A3DFF);
  const float zs[] = {8.0f, 13.0f, 18.0f, 23.0f, 28.0f, 33.0f, 38.0f, 43.0f};
  for (int i = 0; i < 8; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    const float x = side * (0.5f * kCausewayWidth + 2.0f);
    kit.Island("Ledge" + std::to_string(i + 1), Vec3(x, 0, zs[i]), Vec2(3.5f, 3.5f));
    kit.Cannon("Cannon" + std::to_string(i + 1), Vec3(x, 0, zs[i]), Across(side, 0.5f + 0.15f * float(i)));
  }
}

void Field(CourseKit& kit) {
  kit.style.floor = Pastel::Mint;
  kit.Island("Breather", Vec3(2, 0, 54), Vec2(24, 8));
  kit.AddCheckpoint("BreatherCheckpoint", Vec3(0, 1.5f, 53), Vec3(14, 3, 4));
  kit.style.floor = Pastel::Butter;
  kit.style.carrier = Pastel::Peach;
  kit.FallingTiles("Tiles", Vec3(0, 0, kFieldStart), 0.0f, kField);

  // The long way round: a bridge out to the right, with one cannon firing along its last part.
  kit.style.floor = Pastel::Rose;
  kit.Island("Bridge", Vec3(12, 0, 68), Vec2(3.0f, 22));
  kit.AddCheckpoint("BridgeCheckpoint", Vec3(12, 1.5f, 60), Vec3(3, 3, 3));
  kit.Island("BridgeLedge", Vec3(16.5f, 0, 74), Vec2(3.0f, 3.0f));
  kit.Cannon("BridgeCannon", Vec3(16.5f, 0, 74), Across(1.0f, 1.5f));
}

void Finish(CourseKit& kit) {
  kit.style.floor = Color::FromHex(0xFFF3C4FF);
  kit.Island("Finish", Vec3(2, 0, kFinish + 10.7f), Vec2(24, 21.4f));
  kit.AddCheckpoint("FinishCheckpoint", Vec3(2, 1.5f, kFinish + 3.5f), Vec3(24, 3, 3));
  kit.style.hazard = Color::FromHex(0xFF3D8BFF);
  for (int i = 0; i < 2; ++i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    kit.Cannon("GoalCannon" + std::to_string(i + 1), Vec3(2 + side * 10.5f, 0, 86 + 4.0f * float(i)),
               Across(side, 1.0f + 0.5f * float(i)));
  }
  kit.Goal("Goal", Vec3(2, 0, 96), Vec3(12, 3, 2));
  kit.Marker("GoalMarker", Vec3(2, 6.0f, 96));
}

void Waypoints(CourseKit& kit) {
  CourseGraph g(kit);
  using G = CourseGraph;
  Waypoint& start = g.Node("Start", Vec3(0, 0, 4), {.radius = 3.0f});
  // Down the causeway in straight runs, hugging either side or the middle.
  Waypoint& gallery = g.Node("Gallery", Vec3(0, 0, 26), {.radius = 4.0f, .directionOnly = true});
  Waypoint& galleryEnd = g.Node("GalleryEnd", Vec3(0, 0, 47), {.radius = 3.5f});
  Waypoint& breather = g.Node("Breather", Vec3(0, 0, 54), {.radius = 3.0f});
  G::Chain({&start, &gallery, &galleryEnd, &breather});

  // Over the field in one of three lanes, or round by the bridge.
  Waypoint& fieldEnd = g.Node("FieldEnd", Vec3(0, 0, kFinish + 4.0f), {.radius = 4.0f});
  for (const float x : {-5.0f, 0.0f, 5.0f}) {
    Waypoint& in = g.Node("FieldIn", Vec3(x, 0, kFieldStart + 2.0f), {.radius = 2.0f});
    Waypoint& mid = g.Node("FieldMid", Vec3(x, 0, kFieldStart + 11.0f), {.radius = 3.0f});
    G::Link(breather, {&in});
    G::Chain({&in, &mid, &fieldEnd});
  }
  Waypoint& bridgeIn = g.Node("BridgeIn", Vec3(12, 0, 58.5f), {.radius = 1.2f, .stopJump = true});
  Waypoint& bridgeOut = g.Node("BridgeOut", Vec3(12, 0, kFinish + 1.5f), {.radius = 1.2f, .stopJump = true});
  G::Link(breather, {&bridgeIn});
  G::Chain({&bridgeIn, &bridgeOut, &fieldEnd});

  Waypoint& goal = g.Node("Goal", Vec3(2, 0, 96.5f), {.radius = 2.5f});
  G::Chain({&fieldEnd, &goal});
}

}  // namespace

CourseRound LayOutCannonCauseway(CourseKit& kit) {
  PrepareRaceKit(kit, false);
  Causeway(kit);
  Field(kit);
  Finish(kit);
  Waypoints(kit);

  return RaceRound(kit, {.start = nullptr,
                        .stage = kStage,
                        .flightStart = CameraPose{.position = Vec3(2, 28, 118), .lookAt = Vec3(2, 0, 80)},
                        .flightEnd = CameraPose{.position = Vec3(0, 5.0f, -16), .lookAt = Vec3(0, 1, 0)},
                        .stageFront = Vec3(-50, -14, 40),
                        .perRow = 8});
}

}  // namespace romp
