/*
 * Carves the hidden paths at the round's start and steers autopiloted runners over the blocks. A
 * Crossing per runner holds its row and target block: NextWaypointFor moves it on once that block
 * is explored, RecheckWaypoint picks again while it is not, and WaypointAfterRespawn starts over
 * at the first row. Beyond the last row the route continues from the first start node.
 */
#include "game/round/GuessBlock.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace romp {

Ref<GuessBlock> GuessBlock::GuessBlockInstance;

void GuessBlock::OnCreate() {
  Minigame::OnCreate();
  GuessBlockInstance = this;
  CloudSpawner::Instance = this;
  BlockRows::Instance = this;
}

void GuessBlock::OnStart() {
  Minigame::OnStart();
  CreatePath();
}

void GuessBlock::CreatePath() {
  if (platformGroups.empty()) return;
  // A negative number means the layer was not found; path blocks then turn solid but keep their
  // layer.
  const int layer = Layers::NameToLayer(kPlatformLayer);
  for (int path = 0; path < recursive; ++path) {
    int column = Random::Range(0, static_cast<int>(platformGroups.front().platforms.size()));
    for (PlatformGroup& row : platformGroups) {
      const int n = static_cast<int>(row.platforms.size());
      // The step is -1, 0 or 1, and the clamp keeps it in the row: in a row of five, column 4 plus
      // 1 becomes 5 and is put back to 4. Paths are drawn independently and may share blocks.
      column += Random::Range(-1, 2);
      if (n == 0) continue;
      column = std::clamp(column, 0, n - 1);
      guessblock::Platform* block = row.platforms[size_t(column)].Get();
      if (!block || !block->boxCollider) continue;
      BoxCollider& box = *block->boxCollider;
      box.SetTrigger(false);
      box.SetSize(colliderScale);
      if (layer >= 0) box.Owner().SetLayer(layer);
    }
  }
}

void GuessBlock::SpawnCloudParticle(const Vec3& position) {
  if (cloudParticle.Valid()) cloudParticle.Instantiate(GetScene(), position, cloudParticle.DefaultRotation());
}

// --- The player's autopilot ---

GuessBlock::Crossing& GuessBlock::CrossingOf(Player& runner) {
  for (Crossing& c : crossings) {
    if (c.runner.Get() == &runner) return c;
  }
  crossings.push_back({&runner, 0, {}});
  return crossings.back();
}

// A block already explored wins over a guess; a row outside the range gives null, which tells the
// caller that the rows are behind the runner.
guessblock::Platform* GuessBlock::PickBlock(int row) {
  if (row < 0 || row >= static_cast<int>(platformGroups.size())) return nullptr;
  PlatformGroup& group = platformGroups[size_t(row)];
  if (guessblock::Platform* safe = FirstExplored(group)) return safe;
  return ShuffledRemaining(group);
}

Waypoint* GuessBlock::PastTheRows() const {
  return startWaypoints.empty() ? nullptr : startWaypoints.front().Get();
}

Waypoint* GuessBlock::NextWaypointFor(Player& runner, Waypoint* current) {
  Crossing& c = CrossingOf(runner);
  const int rows = static_cast<int>(platformGroups.size());
  // Without a current waypoint the runner gets the start node, and from there the base class leads
  // on.
  if (c.row >= rows) return current ? Minigame::NextWaypointFor(runner, current) : PastTheRows();
  if (c.block && current == c.block->waypoint.Get() && c.block->isExplored) {
    ++c.row;
    c.block = PickBlock(c.row);
    if (!c.block) return PastTheRows();
  } else if (!c.block || c.block->isDisabled ||
             (!c.block->isExplored && FirstExplored(platformGroups[size_t(c.row)]))) {
    c.block = PickBlock(c.row);
  }
  return c.block ? c.block->waypoint.Get() : current;
}

Waypoint* GuessBlock::WaypointAfterRespawn(Player& runner, const Vec3& position) {
  Crossing& c = CrossingOf(runner);
  c.row = 0;
  c.block = PickBlock(0);
  return c.block ? c.block->waypoint.Get() : Minigame::WaypointAfterRespawn(runner, position);
}

Waypoint* GuessBlock::RecheckWaypoint(Player& runner, Waypoint* current) {
  Crossing& c = CrossingOf(runner);
  if (c.row >= static_cast<int>(platformGroups.size()) || !c.block || c.block->isExplored) return current;
  // An unexplored target is picked afresh at each check, so the guess itself may change too.
  c.block = PickBlock(c.row);
  return c.block ? c.block->waypoint.Get() : current;
}

}  // namespace romp
