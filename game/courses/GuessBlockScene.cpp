#include "game/courses/GuessBlockScene.h"

#include <string>

#include "engine/render/Primitives.h"
#include "game/courses/CeremonyStage.h"
#include "game/courses/CourseGraph.h"
#include "game/obstacles/Platform.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

// A round of its stage: as many runners as the stage starts with, as many going on as it keeps.
constexpr Tournament::StageRule kStage = Tournament::Rule(Tournament::Stage::Middle);
constexpr int kRunners = kStage.runners;
constexpr int kQualified = kStage.qualifiers;

// The course, along +z (metres), tops at y = 0:
//   -12..4     the start pen, 20 m wide, the only checkpoint: whoever falls starts over
//    4..82     eight rows of 3.4 m blocks over the drop, three or two to a row, with a ledge 6 m deep
//              between one row and the next
//    82..96    the goal terrace, the goal arch at 91
// A bot goes straight from its block to the one it picked in the next row. The ledges keep that line
// inside the two blocks' fronts even from one side of a row to the other (a narrower row and more
// ledge would keep it there for wider rows too), so a bot falls only for a wrong guess, not for the
// way it walked.
constexpr int kWidths[] = {3, 3, 2, 3, 3, 2, 3, 3};
constexpr float kPenEdge = 4.0f;
const BlockRowSpec kBlock{.size = Vec3(3.4f, 1.0f, 3.4f), .gap = 0.15f, .nodeRadius = 0.4f};
constexpr float kLedge = 6.0f;
constexpr float kPitch = 3.4f + 2.0f * 0.15f + kLedge;  // from one row to the next

float RowZ(int row) {
  return kPenEdge + kBlock.gap + 0.5f * kBlock.size.z + kPitch * float(row);
}

}  // namespace

CourseRound LayOutGuessBlock(CourseKit& kit) {
  kit.FallPlane(-8.0f);
  CourseRound layout;
  layout.kind = RoundKind::GuessBlocks;
  constexpr int kRows = static_cast<int>(std::size(kWidths));

  kit.style.floor = Pastel::Lilac;
  kit.style.underside = Color::FromHex(0x9A8AD0FF);
  kit.Island("Pen", Vec3(0, 0, kPenEdge - 8.0f), Vec2(20, 16));
  kit.StartGrid(Vec3(0, 0.05f, -10), kRunners, 8, 1.5f);
  kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -7), Vec3(20, 3, 9));
  kit.Visual("StartLine", Primitives::Box(Vec3(18, 0.02f, 0.6f)), Color::White,
             Vec3(0, 0.01f, kPenEdge - 2.5f));

  const Color colours[][2] = {{Pastel::Sky, Pastel::Butter}, {Pastel::Rose, Pastel::Mint}};
  for (int r = 0; r < kRows; ++r) {
    BlockRowSpec spec = kBlock;
    spec.blocks = kWidths[r];
    spec.colour = colours[r % 2][0];
    spec.otherColour = colours[r % 2][1];
    const std::vector<guessblock::Platform*> blocks =
        kit.BlockRow("Row" + std::to_string(r + 1), Vec3(0, 0, RowZ(r)), 0.0f, spec);
    PlatformGroup& row = layout.blockRows.emplace_back();
    for (guessblock::Platform* b : blocks) row.platforms.emplace_back(b);
    if (r + 1 < kRows) {
      const float front = RowZ(r) + 0.5f * kBlock.size.z + kBlock.gap;
      kit.style.floor = colours[r % 2][1];
      kit.Island("Ledge" + std::to_string(r + 1), Vec3(0, 0, front + 0.5f * kLedge), Vec2(11.0f, kLedge));
    }
  }

  const float terrace = RowZ(kRows - 1) + 0.5f * kBlock.size.z + kBlock.gap;
  kit.style.floor = Color::FromHex(0xFFF3C4FF);
  kit.Island("Terrace", Vec3(0, 0, terrace + 7.0f), Vec2(20, 14));
  kit.Goal("Goal", Vec3(0, 0, terrace + 9.0f), Vec3(14, 3, 2));
  kit.Marker("GoalMarker", Vec3(0, 6.0f, terrace + 9.0f));

  // Past the last row every bot heads for the first start node, beyond the goal's middle: it runs
  // into the goal on the way.
  CourseGraph g(kit);
  Waypoint& goal = g.Node("Goal", Vec3(0, 0, terrace + 10.5f), {.radius = 2.0f});
  Waypoint& landing = g.Node("Landing", Vec3(0, 0, terrace + 3.0f), {.radius = 4.0f});
  CourseGraph::Link(landing, {&goal});
  // Each block's node leads on to every block of the next row and the last row's to the terrace, so a
  // runner that only walks the graph (one that got up after a knock) still finds its way on.
  for (size_t r = 0; r < layout.blockRows.size(); ++r) {
    for (const Ref<guessblock::Platform>& b : layout.blockRows[r].platforms) {
      if (r + 1 == layout.blockRows.size()) {
        CourseGraph::Link(*b->waypoint, {&landing});
        continue;
      }
      for (const Ref<guessblock::Platform>& next : layout.blockRows[r + 1].platforms)
        b->waypoint->nextWaypoints.emplace_back(next->waypoint);
    }
  }

  RoundSpec& spec = layout.spec;
  spec.bots = kRunners - 1;
  spec.qualifiedTarget = kQualified;
  spec.startWaypoints = {&goal, &landing};
  spec.flightStart =
      CameraPose{.position = Vec3(0, 26, terrace + 24.0f), .lookAt = Vec3(0, 0, 0.5f * terrace)};
  spec.flightEnd = CameraPose{.position = Vec3(0, 5.5f, -20), .lookAt = Vec3(0, 1, -2)};
  spec.flightSeconds = 4.5f;
  spec.pedestals = BuildCeremonyStage(kit, Vec3(-55, -14, 10), kRunners, 8);
  layout.blockColliderScale = kBlock.size;
  return layout;
}

}  // namespace romp
