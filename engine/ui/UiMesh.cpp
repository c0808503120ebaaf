/*
 * Appends plain triangles to the stream without an index list, which is why a quad repeats two
 * corners.
 */
#include "engine/ui/UiMesh.h"

namespace romp {

void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color) {
  const UiVertex tl{min, uvMin, color}, tr{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, br{max, uvMax, color},
      bl{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  // Both triangles share the top-left to bottom-right diagonal and wind the same way.
  vertices.insert(vertices.end(), {tl, tr, br, br, bl, tl});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  vertices.insert(vertices.end(), {a, b, c});
}

}  // namespace romp
