#pragma once
// The drop shadow: the graphic's mesh drawn once more behind itself, shifted and in one colour.
// Outline effects derive from it and call ApplyShadow once per direction.
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Color32.h"
#include "engine/ui/MeshEffect.h"

namespace romp {

class Shadow : public MeshEffect {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};  // the shadow's colour
  Vec2 effectDistance{1.0f, 1.0f};            // the shadow's offset, UI units, x right, y down
  bool useGraphicAlpha = true;                // the shadow's alpha follows each vertex's own alpha

  // Doubles the stream: the shadow copies first, then the unchanged vertices on top.
  void ModifyMesh(UiMesh& mesh) override;
  bool KeyMesh(MeshKey& key) const override;

 protected:
  // For each vertex j in [start, end): appends an unchanged copy of it to the end of vertices, then
  // turns vertex j into the shadow: moved by (x, y), coloured color, whose alpha becomes
  // color.a * (j's alpha) / 255 (whole numbers) when useGraphicAlpha is on.
  void ApplyShadow(std::vector<UiVertex>& vertices, Color32 color, size_t start, size_t end, float x,
                   float y) const;
  // The shadow's own settings, for a derived effect's key.
  void KeyShadow(MeshKey& key) const;
};

}  // namespace romp
