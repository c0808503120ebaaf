#include "game/round/GuessBlock.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace romp {

Ref<GuessBlock> GuessBlock::GuessBlockInstance;

void GuessBlock::OnCreate() {
  Minigame::OnCreate();
  GuessBlockInstance = this;
}

void GuessBlock::OnStart() {
  Minigame::OnStart();
  CreatePath();
}

void GuessBlock::CreatePath() {
  if (platformGroups.empty()) return;
  const int layer = Layers::NameToLayer(kPlatformLayer);
  for (int path = 0; path < recursive; ++path) {
    int column = Random::Range(0, static_cast<int>(platformGroups.front().platforms.size()));
    for (PlatformGroup& row : platformGroups) {
      const int n = static_cast<int>(row.platforms.size());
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

}  // namespace romp
