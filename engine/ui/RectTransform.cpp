/*
 * Resolves anchors, pivot and offsets into rectangles and into matrices between an element, its
 * parent and the screen. RectIn gives the size and LocalToParentIn the placement; LocalToScreen
 * chains the placements up to the canvas scale. Nothing is cached, so each query walks the parents
 * again and sees field changes at once. The reverse direction inverts these matrices and gives no
 * result when they are flat.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace romp {

glm::mat3 RectTransform::Translation(Vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = Vec3(t, 1.0f);
  return m;
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  // Inverse of the placement rule: offsets of 10 and -10 give sizeDelta -20 and, with a 0.5 pivot,
  // position 10 - 10 = 0.
  anchoredPosition = offsetMin + pivot * sizeDelta;
}

void RectTransform::Stretch(float inset) {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  SetOffsets(Vec2(inset), Vec2(-inset));
}

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = Owner().GetTransform().Parent();
  return parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::OwnCanvas() const {
  Canvas* canvas = Owner().GetComponent<Canvas>();
  // A canvas nested below another RectTransform does not count as a root and is laid out like an
  // ordinary element.
  return canvas && !ParentRect() ? canvas : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  const RectTransform* r = this;
  while (RectTransform* up = r->ParentRect()) r = up;
  return r->OwnCanvas();
}

UiRect RectTransform::ParentLocalRect() const {
  if (const RectTransform* parent = ParentRect()) return parent->Rect();
  // Outside any canvas the screen stands in, one unit per pixel.
  return UiRect{Vec2(0.0f), Canvas::ScreenSize()};
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
  const Canvas* own = OwnCanvas();
  // A root canvas takes its size from the canvas and puts its origin at the top-left, ignoring its
  // anchors, pivot and sizeDelta.
  const Vec2 size = own ? own->Size() : parentRect.size * (anchorMax - anchorMin) + sizeDelta;
  const Vec2 p = own ? Vec2(0.0f) : pivot;
  return UiRect{-p * size, size};
}

Vec2 RectTransform::Size() const {
  return Rect().size;
}

UiRect RectTransform::Rect() const {
  // The empty rectangle is never read here, because RectIn takes the canvas branch.
  if (OwnCanvas()) return RectIn(UiRect{});
  return RectIn(ParentLocalRect());
}

glm::mat3 RectTransform::LocalToParentIn(const UiRect& parentRect) const {
  if (OwnCanvas()) return glm::mat3(1.0f);
  const Transform& t = Owner().GetTransform();
  const Vec2 lo = parentRect.min + anchorMin * parentRect.size;
  const Vec2 hi = parentRect.min + anchorMax * parentRect.size;
  // The pivot's place in the parent: for anchors 0 and 1 in a 400 wide parent starting at 0, a 0.5
  // pivot lands at 200 before the two offsets are added.
  const Vec2 at = lo + (hi - lo) * pivot + anchoredPosition + Vec2(t.localPosition);
  // The transform's turn and scale, seen flat on the screen plane: a turn about y narrows the
  // element as a card turning over would.
  const Vec3 x = t.localRotation * Vec3(t.localScale.x, 0.0f, 0.0f);
  // Dropping z does the flattening: a 60 degree turn about y leaves half the width, and 90 degrees
  // leaves a matrix that cannot be inverted.
  const Vec3 y = t.localRotation * Vec3(0.0f, t.localScale.y, 0.0f);
  glm::mat3 m(1.0f);
  m[0] = Vec3(x.x, x.y, 0.0f);
  m[1] = Vec3(y.x, y.y, 0.0f);
  m[2] = Vec3(at, 1.0f);
  return m;
}

glm::mat3 RectTransform::LocalToParent() const {
  if (OwnCanvas()) return glm::mat3(1.0f);
  return LocalToParentIn(ParentLocalRect());
}

glm::mat3 RectTransform::LocalToScreen() const {
  if (Canvas* canvas = OwnCanvas()) {
    glm::mat3 m(1.0f);
    m[0][0] = m[1][1] = canvas->ScaleFactor();
    return m;
  }
  const RectTransform* parent = ParentRect();
  // The rightmost matrix acts first, so a point goes to the parent's space and then up to the
  // screen. With no parent and no canvas, the parent's space is already in pixels.
  return parent ? parent->LocalToScreen() * LocalToParent() : LocalToParent();
}

UiRect RectTransform::ScreenRect() const {
  const glm::mat3 m = LocalToScreen();
  const UiRect r = Rect();
  Vec2 lo(INFINITY), hi(-INFINITY);
  // All four corners are needed, since after a turn any of them can be the outermost.
  for (const Vec2 c : {r.min, Vec2(r.Max().x, r.min.y), r.Max(), Vec2(r.min.x, r.Max().y)}) {
    const Vec2 p = Apply(m, c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect::FromMinMax(lo, hi);
}

Vec2 RectTransform::ScreenPosition() const {
  return Apply(LocalToScreen(), Vec2(0.0f));
}

void RectTransform::SetScreenPosition(Vec2 pixels) {
  if (const std::optional<glm::mat3> toParent = ScreenToParent()) SetParentPosition(Apply(*toParent, pixels));
}

std::optional<glm::mat3> RectTransform::ScreenToParent() const {
  if (OwnCanvas()) return std::nullopt;
  const RectTransform* parent = ParentRect();
  const glm::mat3 parentToScreen = parent ? parent->LocalToScreen() : glm::mat3(1.0f);
  // A determinant near zero means the parent has no area on screen, and inverting it would give
  // infinite or meaningless positions.
  if (std::abs(glm::determinant(parentToScreen)) < 1e-12f) return std::nullopt;
  return glm::inverse(parentToScreen);
}

void RectTransform::SetParentPosition(Vec2 inParent) {
  const Vec2 now = Apply(LocalToParent(), Vec2(0.0f));
  // anchoredPosition moves the pivot one for one in the parent's space, so adding the difference
  // is exact whatever the anchors or localPosition contribute.
  anchoredPosition += inParent - now;
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 pixels) const {
  const glm::mat3 m = LocalToScreen();
  if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
  return Apply(glm::inverse(m), pixels);
}

bool RectTransform::ContainsScreenPoint(Vec2 pixels) const {
  const auto local = ScreenToLocal(pixels);
  // Tested in the element's own space, so a turned element is hit by its real shape rather than
  // its ScreenRect bounds; a flat one contains no point.
  return local && Rect().Contains(*local);
}

}  // namespace romp
