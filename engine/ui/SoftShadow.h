#pragma once
// A soft shadow under a panel: a blurred sprite, nine-sliced round the graphic's rectangle grown by
// spread and moved by offset, put at the front of the triangle stream so it draws first. The shadow
// sprite must lie in the graphic's texture (the code-drawn sprites share one); otherwise the effect
// leaves the mesh alone.
#include <memory>

#include "engine/core/Color.h"
#include "engine/ui/MeshEffect.h"

namespace romp {

struct Sprite;

class SoftShadow : public MeshEffect {
 public:
  std::shared_ptr<Sprite> sprite;                // null: Sprites' "panel-shadow"
  Color color{0.1f, 0.08f, 0.25f, 0.35f};        // multiplies the sprite
  Vec2 offset{0.0f, 10.0f};                      // UI units, y down
  float spread = 14.0f;                          // UI units the shadow reaches past each edge

  void ModifyMesh(UiMesh& mesh) override;
  bool KeyMesh(MeshKey& key) const override;
};

}  // namespace romp
