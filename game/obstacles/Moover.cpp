/*
 * Moves each listed part, in its parent's space, towards a target paired with it by index, which
 * OnStart derives from the part's starting position.
 */
#include "game/obstacles/Moover.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace romp {

void Moover::OnStart() {
  posToMoove.clear();
  // Empty slots are skipped, so targets and parts stay paired by index.
  objsToMoove.erase(std::remove_if(objsToMoove.begin(), objsToMoove.end(), [](const auto& t) { return !t; }),
                    objsToMoove.end());
  for (const Ref<Transform>& t : objsToMoove) {
    const Vec3 p = t->localPosition;
    posToMoove.emplace_back(reversed ? p.x + distance : p.x - distance, p.y, p.z);
  }
  // Runs after all targets are set, so the random shift does not move the turning points.
  if (randomStartPos) {
    for (size_t i = 0; i < objsToMoove.size(); ++i) {
      Transform& t = *objsToMoove[i];
      t.localPosition = Lerp(t.localPosition, posToMoove[i], Random::Value());
    }
  }
}

void Moover::OnFixedUpdate() {
  for (size_t i = 0; i < objsToMoove.size() && i < posToMoove.size(); ++i) {
    Transform* t = objsToMoove[i].Get();
    if (!t) continue;
    t->localPosition = MoveTowards(t->localPosition, posToMoove[i], speed);
    // Mirrors the target about the parent's x = 0: a start of 1 with distance 4 gives -3, then 3,
    // then -3 again.
    if (glm::distance(t->localPosition, posToMoove[i]) < 0.1f) posToMoove[i].x = -posToMoove[i].x;
  }
}

}  // namespace romp
