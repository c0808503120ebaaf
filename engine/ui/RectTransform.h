#pragma once
// The layout of a UI element: where its rectangle sits in its parent's rectangle. Every UI object
// has one (the UI components add it). Coordinates are UI units, the reference pixels of the canvas
// (1920 x 1080 by default, scaled to the real screen), with y downwards: anchor and pivot (0, 0)
// are the top-left corner, (1, 1) the bottom-right one.
//
// The rectangle: the anchors mark two points in the parent's rectangle; the element's size is the
// span between them plus sizeDelta, and its pivot sits at the pivot's fraction between the anchor
// points plus anchoredPosition. The object's Transform adds on top: localPosition x/y moves the
// element (UI units), localScale and localRotation scale and turn it about its pivot, so animation
// clips of the transform work on UI elements too.
#include <optional>

#include <glm/mat3x3.hpp>

#include "engine/core/Types.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace romp {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f};         // fractions of the parent's rectangle, (0, 0) its top-left
  Vec2 anchorMax{0.5f};         // fractions of the parent's rectangle, (1, 1) its bottom-right
  Vec2 pivot{0.5f};             // fractions of the own rectangle, (0, 0) its top-left
  Vec2 anchoredPosition{0.0f};  // UI units from the anchors' pivot point to the pivot, y down
  Vec2 sizeDelta{100.0f};       // UI units added to the span between the anchors

  // Both anchors at one point of the parent (a fixed-size element), e.g. (1, 0) the top-right corner.
  void SetAnchor(Vec2 point) { anchorMin = anchorMax = point; }
  // Places the rectangle's corners by their distances from the anchor points (UI units): its
  // top-left is offsetMin from the anchorMin point, its bottom-right offsetMax from the anchorMax point.
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  // Fills the parent, each edge inset by the given UI units.
  void Stretch(float inset = 0.0f);

  // Width and height in UI units.
  Vec2 Size() const;
  // The rectangle in the element's own space, whose origin is the pivot.
  UiRect Rect() const;
  // The element's own space to its parent's own space (UI units).
  glm::mat3 LocalToParent() const;
  // The element's own space to screen pixels (top-left origin, y down).
  glm::mat3 LocalToScreen() const;
  // The bounds of the element on the screen, pixels.
  UiRect ScreenRect() const;
  Vec2 ScreenCenter() const { return ScreenRect().Center(); }
  // The pivot's place on the screen, pixels.
  Vec2 ScreenPosition() const;
  // Moves the element (through anchoredPosition) so that its pivot lands on the screen point
  // (pixels, e.g. a camera's WorldToScreenPoint x and y); name tags and markers follow objects so.
  void SetScreenPosition(Vec2 pixels);
  // The same in two halves, for placing many children of one parent that does not move meanwhile: the
  // way from the screen into the parent's space (none for a canvas's own rectangle or under a parent
  // squashed flat), then each child's point through it.
  std::optional<glm::mat3> ScreenToParent() const;
  void SetParentPosition(Vec2 inParent);
  // The point of the element's own space under the screen point; none when the element is squashed flat.
  std::optional<Vec2> ScreenToLocal(Vec2 pixels) const;
  bool ContainsScreenPoint(Vec2 pixels) const;

  // The same, with the parent's own rectangle given (the canvas walks its tree top-down so).
  UiRect RectIn(const UiRect& parentRect) const;
  glm::mat3 LocalToParentIn(const UiRect& parentRect) const;

  // The parent's RectTransform, or null at the top of the UI tree.
  RectTransform* ParentRect() const;
  // The canvas at the top of this element's tree, or null when it is under none.
  Canvas* RootCanvas() const;

  // 2D affine helpers (column-major, translation in the third column).
  static Vec2 Apply(const glm::mat3& m, Vec2 p) { return Vec2(m * Vec3(p, 1.0f)); }
  static glm::mat3 Translation(Vec2 t);

  // The canvas whose rectangle this is when this object is the root of a canvas, else null.
  Canvas* OwnCanvas() const;

 private:
  UiRect ParentLocalRect() const;
};

}  // namespace romp
