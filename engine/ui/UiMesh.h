#pragma once
// The mesh of one UI element as a triangle stream: every three vertices make a triangle, so a quad
// (a glyph, a plain image, one cell of a nine-slice) is six consecutive vertices, in the order
// top-left, top-right, bottom-right, bottom-right, bottom-left, top-left. Positions are in the
// element's own space: UI units (reference pixels of the canvas) from its pivot, x right, y down.
// Mesh effects read and rewrite this stream before it is drawn.
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/RenderHandles.h"
#include "engine/ui/Color32.h"

namespace romp {

struct UiVertex {
  Vec2 position{0.0f};  // UI units in the element's space, y down
  Vec2 uv{0.0f};        // texture coordinates, (0, 0) the texture's top-left
  Color32 color;        // multiplies the texture
};

class UiMesh {
 public:
  std::vector<UiVertex> vertices;  // the triangle stream
  TextureHandle texture;           // what every triangle samples; none is plain white

  void Clear() { vertices.clear(); }
  size_t VertexCount() const { return vertices.size(); }
  // Six vertices: the rectangle from min to max with uvMin at min and uvMax at max.
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace romp
