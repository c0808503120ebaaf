/*
 * Puts a nine-sliced shadow in front of a graphic's vertices, taking the UI set's panel shadow
 * when no sprite is given. KeyMesh lists the inputs that ModifyMesh reads, so a new setting has to
 * go into both.
 */
#include "engine/ui/SoftShadow.h"

#include <typeinfo>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

namespace romp {

bool SoftShadow::KeyMesh(MeshKey& key) const {
  if (typeid(*this) != typeid(SoftShadow)) return false;
  const Sprite* s = sprite ? sprite.get() : Sprites::Get().PanelShadow().get();
  const Graphic* g = GetGraphic();
  key.Add(s != nullptr && g != nullptr);
  if (!s || !g) return true;
  // A sprite of its own gets no margin, so the same picture set by hand gives a different mesh
  // from the default.
  key.Add(sprite != nullptr);
  key.Add(s->Texture());
  key.Add(s->UvMin());
  key.Add(s->UvMax());
  key.Add(s->Size());
  key.Add(s->border);
  key.Add(g->KeyRect());
  key.Add(g->color.a);
  key.Add(color);
  key.Add(offset);
  key.Add(spread);
  return true;
}

void SoftShadow::ModifyMesh(UiMesh& mesh) {
  if (!IsActive() || mesh.vertices.empty()) return;
  const std::shared_ptr<Sprite> s = sprite ? sprite : Sprites::Get().PanelShadow();
  const Graphic* g = GetGraphic();
  if (!s || !g || s->Texture() != mesh.texture) return;
  UiRect r = g->Rect().Rect();
  // The default sprite's shape sits 14 pixels inside its edge; its blur fades out past that.
  const float margin = sprite ? 0.0f : 14.0f;
  // With the defaults each edge moves out by 14 + 14 = 28, so a 200 by 100 panel gets a 256 by 156
  // shadow, moved down by 10.
  r.min += offset - Vec2(spread + margin);
  r.size += Vec2(2.0f * (spread + margin));
  UiMesh shadow;
  Color tinted = color;
  tinted.a *= g->color.a;
  Image::AddSliced(shadow, *s, r, Color32::FromColor(tinted), 1.0f);
  mesh.vertices.insert(mesh.vertices.begin(), shadow.vertices.begin(), shadow.vertices.end());
}

}  // namespace romp
