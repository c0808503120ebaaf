/*
 * Builds an outline by adding shifted, recoloured copies of a widget's vertices to its mesh.
 * ModifyMesh recolours the glint corners first, then runs the inherited ApplyShadow once per
 * offset. KeyMesh puts the settings behind that result into a key.
 */
#include "game/effects/UIOutline.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace romp {

// With centre 5 and width 1 the positions are 4, 5 and 6, and 6 wraps to 0. A negative width
// covers nothing.
bool UIOutline::IsGlintPosition(int i, int glintVertex, int glintWidth) {
  for (int k = -glintWidth; k <= glintWidth; ++k) {
    // Truncating remainder, so a negative position clamps to the quad's first vertex.
    const float position = std::clamp(std::fmod(float(k + glintVertex), 6.0f), 0.0f, 6.0f);
    if (position == float(i % 6)) return true;
  }
  return false;
}

bool UIOutline::KeyMesh(MeshKey& key) const {
  // A subclass that inherits this gets false, because fields of its own would be missing from the
  // key.
  if (typeid(*this) != typeid(UIOutline)) return false;
  KeyShadow(key);
  key.Add(m_size);
  key.Add(glintEffect);
  key.Add(glintVertex);
  key.Add(glintWidth);
  key.Add(glintColor);
  return true;
}

void UIOutline::ModifyMesh(UiMesh& mesh) {
  if (!IsActive()) return;
  std::vector<UiVertex>& vertices = mesh.vertices;
  const size_t n = vertices.size();
  vertices.reserve(5 * n);

  if (glintEffect) {
    const Color32 glint = Color32::FromColor(glintColor);
    bool lit[6];
    for (int i = 0; i < 6; ++i) lit[i] = IsGlintPosition(i, glintVertex, glintWidth);
    for (size_t i = 0; i < n; ++i) {
      if (lit[i % 6]) vertices[i].color = glint;
    }
  }

  const Color32 c = Color32::FromColor(effectColor);
  const float s = m_size;
  // The straight shifts are longer to match the diagonals: for size 7 they reach 10.5 units
  // against about 9.9.
  const Vec2 offsets[8] = {{s, s},           {s, -s},          {-s, s},           {-s, -s},
                           {0.0f, 1.5f * s}, {1.5f * s, 0.0f}, {-1.5f * s, 0.0f}, {0.0f, -1.5f * s}};
  // Each step shadows the block the step before appended, so the untouched vertices always end up last.
  size_t start = 0, end = n;
  for (const Vec2& offset : offsets) {
    ApplyShadow(vertices, c, start, end, offset.x, offset.y);
    start = end;
    end = vertices.size();
  }
}

}  // namespace romp
