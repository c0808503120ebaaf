/*
 * Builds the triangles of a picture from its sprite, colour and rectangle. PopulateMesh picks one
 * of three paths: a nine-slice through AddSliced, a quad cut to the fill amount, or one plain
 * quad. KeyMesh writes down the inputs of that choice, so a setting that PopulateMesh starts to
 * read has to be added there too.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <typeinfo>

namespace romp {

void Image::SetNativeSize() {
  const auto& s = ActiveSprite();
  if (!s) return;
  RectTransform& r = Rect();
  // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole size.
  r.anchorMax = r.anchorMin;
  r.sizeDelta = s->Size() / std::max(s->pixelsPerUnit, 1e-6f);
}

void Image::AddSliced(UiMesh& mesh, const Sprite& s, const UiRect& r, Color32 c, float borderUnit, bool center) {
  const Vec2 uv0 = s.UvMin(), uv1 = s.UvMax();
  Vec4 b = s.border / std::max(borderUnit, 1e-6f);  // left, top, right, bottom in UI units
  // Borders wider than the rectangle shrink by one factor per axis: 30 + 30 in a width of 40
  // scales by 2/3 to 20 + 20, leaving no middle column.
  const float sx = b.x + b.z > r.size.x && b.x + b.z > 0.0f ? r.size.x / (b.x + b.z) : 1.0f;
  const float sy = b.y + b.w > r.size.y && b.y + b.w > 0.0f ? r.size.y / (b.y + b.w) : 1.0f;
  b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
  const float xs[4] = {r.min.x, r.min.x + b.x, r.Max().x - b.z, r.Max().x};
  const float ys[4] = {r.min.y, r.min.y + b.y, r.Max().y - b.w, r.Max().y};
  const Vec2 span = uv1 - uv0, size = glm::max(s.Size(), Vec2(1.0f));
  // Texture cuts use the sprite's unshrunk pixel border, so a corner squeezed on screen still
  // shows its full artwork.
  const float us[4] = {uv0.x, uv0.x + span.x * s.border.x / size.x, uv1.x - span.x * s.border.z / size.x, uv1.x};
  const float vs[4] = {uv0.y, uv0.y + span.y * s.border.y / size.y, uv1.y - span.y * s.border.w / size.y, uv1.y};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !center) continue;
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      mesh.AddQuad(Vec2(xs[x], ys[y]), Vec2(xs[x + 1], ys[y + 1]), Vec2(us[x], vs[y]), Vec2(us[x + 1], vs[y + 1]), c);
    }
  }
}

bool Image::KeyMesh(MeshKey& key, float) {
  // A derived class may draw from values this key does not hold, so only an exact Image vouches
  // for its key.
  if (typeid(*this) != typeid(Image)) return false;
  const std::shared_ptr<Sprite>& s = ActiveSprite();
  key.Add(s != nullptr);
  if (s) {
    key.Add(s->Texture());
    key.Add(s->UvMin());
    key.Add(s->UvMax());
    key.Add(s->width);
    key.Add(s->height);
    key.Add(s->border);
    key.Add(s->pixelsPerUnit);
  }
  key.Add(color);
  key.Add(KeyRect());
  key.Add(type);
  key.Add(preserveAspect);
  key.Add(fillCenter);
  key.Add(pixelsPerUnitMultiplier);
  key.Add(fillMethod);
  key.Add(fillFromEnd);
  key.Add(fillAmount);
  return true;
}

void Image::PopulateMesh(UiMesh& mesh, float) {
  const std::shared_ptr<Sprite>& s = ActiveSprite();
  const Color32 c = Color32::FromColor(color);
  UiRect r = Rect().Rect();
  mesh.texture = s ? s->Texture() : TextureHandle{};
  Vec2 uv0 = s ? s->UvMin() : Vec2(0.0f), uv1 = s ? s->UvMax() : Vec2(1.0f);

  // The longer side is cut down: a square sprite in 400 x 100 gives 4 > 1, so the width becomes
  // 100, centred. Sliced images keep the full rectangle.
  if (preserveAspect && s && type != Type::Sliced && s->width > 0 && s->height > 0) {
    const float aspect = float(s->width) / float(s->height);
    Vec2 size = r.size;
    if (size.x / std::max(size.y, 1e-6f) > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    r = UiRect{r.Center() - size * 0.5f, size};
  }

  // A sliced image without a sprite or border falls through to the plain quad at the end.
  if (type == Type::Sliced && s && s->HasBorder()) {
    AddSliced(mesh, *s, r, c, s->pixelsPerUnit * pixelsPerUnitMultiplier, fillCenter);
    return;
  }

  if (type == Type::Filled) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vec2 lo = r.min, hi = r.Max();
    // Position and texture coordinate are cut by the same fraction, so the sprite is cropped, not
    // squeezed: 0.25 of a 200 wide bar draws 50 units with a quarter of the texture.
    if (!fillFromEnd) {
      hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * f;
      uv1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * f;
    } else {
      lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * f;
      uv0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * f;
    }
    mesh.AddQuad(lo, hi, uv0, uv1, c);
    return;
  }
  mesh.AddQuad(r.min, r.Max(), uv0, uv1, c);
}

}  // namespace romp
