/*
 * Turns a range of vertices into a shifted copy in one colour and appends the originals after it,
 * so that the originals draw on top. ModifyMesh does this to the whole stream, and the key methods
 * record the settings that the result depends on.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>
#include <typeinfo>

namespace romp {

void Shadow::ApplyShadow(std::vector<UiVertex>& vertices, Color32 color, size_t start, size_t end, float x,
                         float y) const {
  end = std::min(end, vertices.size());
  // The test keeps end - start from wrapping round when start lies past the clamped end.
  vertices.reserve(vertices.size() + (end > start ? end - start : 0));
  for (size_t j = start; j < end; ++j) {
    const UiVertex original = vertices[j];
    vertices.push_back(original);
    UiVertex& v = vertices[j];
    v.position += Vec2(x, y);
    Color32 c = color;
    // Widened before multiplying, and the division cuts down: 128 over 128 gives 16384 / 255 = 64.
    if (useGraphicAlpha) c.a = static_cast<uint8_t>((unsigned(c.a) * unsigned(original.color.a)) / 255u);
    v.color = c;
  }
}

void Shadow::KeyShadow(MeshKey& key) const {
  key.Add(effectColor);
  key.Add(effectDistance);
  key.Add(useGraphicAlpha);
}

bool Shadow::KeyMesh(MeshKey& key) const {
  // A derived effect with settings of its own keys them itself; one that does not is never kept.
  if (typeid(*this) != typeid(Shadow)) return false;
  KeyShadow(key);
  return true;
}

void Shadow::ModifyMesh(UiMesh& mesh) {
  if (!IsActive()) return;
  ApplyShadow(mesh.vertices, Color32::FromColor(effectColor), 0, mesh.vertices.size(), effectDistance.x,
              effectDistance.y);
}

}  // namespace romp
