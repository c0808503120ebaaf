/*
 * Turns a width into a column count and writes anchors, size and position into the active
 * children's RectTransforms. Apply() settles the object's own height first, then hands the
 * resulting rectangle to Apply(rect). Measuring and placing both get their columns from
 * ColumnCount, and one counter is shared by all instances.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace romp {

namespace {
int gAlive = 0;
}  // namespace

GridLayout::GridLayout() {
  ++gAlive;
}

GridLayout::~GridLayout() {
  --gAlive;
}

int GridLayout::Alive() {
  return gAlive;
}

int GridLayout::ColumnCount(float width) const {
  if (columns > 0) return columns;
  const float avail = width - padding.x - padding.z;
  // N columns need only N - 1 gaps, so one spacing is added to the width before dividing: 1000
  // wide with cells of 200 and gaps of 16 gives 1016 / 216, so 4. The result is at least 1, which
  // keeps callers from dividing by zero.
  return std::max(
      1, static_cast<int>(std::floor((avail + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f))));
}

Vec2 GridLayout::ContentSize(float width) const {
  int shown = 0;
  for (Transform* c : Owner().GetTransform().Children()) shown += c->Owner().ActiveSelf() ? 1 : 0;
  const int cols = ColumnCount(width);
  // Rounds up: 5 shown in 4 columns gives 8 / 4 = 2 rows, and none shown gives 0.
  const int rows = (shown + cols - 1) / cols;
  const int used = std::min(shown, cols);
  return Vec2(padding.x + padding.z + float(used) * cellSize.x + float(std::max(used - 1, 0)) * spacing.x,
              padding.y + padding.w + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y);
}

void GridLayout::FitHeight(const UiRect& parentRect) const {
  RectTransform* r = Owner().GetComponent<RectTransform>();
  if (!fitHeight || !r) return;
  const float width = r->RectIn(parentRect).size.x;
  // RectIn adds the anchor span to sizeDelta, so the span is taken off here.
  r->sizeDelta.y = ContentSize(width).y - parentRect.size.y * (r->anchorMax.y - r->anchorMin.y);
}

void GridLayout::Apply() const {
  const RectTransform* r = Owner().GetComponent<RectTransform>();
  if (!r) return;
  // Must precede r->Rect(), which reads the sizeDelta.y written here.
  if (const RectTransform* parent = r->ParentRect()) FitHeight(parent->Rect());
  Apply(r->Rect());
}

void GridLayout::Apply(const UiRect& rect) const {
  const int cols = ColumnCount(rect.size.x);
  const float block = float(cols) * cellSize.x + float(cols - 1) * spacing.x;
  const float avail = rect.size.x - padding.x - padding.z;
  const float left = padding.x + (centered ? (avail - block) * 0.5f : 0.0f);
  int index = 0;
  for (Transform* child : Owner().GetTransform().Children()) {
    SceneObject& o = child->Owner();
    if (!o.ActiveSelf()) continue;
    RectTransform* r = o.GetComponent<RectTransform>();
    if (!r) continue;
    const int col = index % cols, row = index / cols;
    ++index;
    const Vec2 cell(left + float(col) * (cellSize.x + spacing.x),
                    padding.y + float(row) * (cellSize.y + spacing.y));
    r->SetAnchor(Vec2(0.0f));
    r->sizeDelta = cellSize;
    // The anchor is the parent's top-left corner and positions refer to the pivot, so a 0.5 pivot
    // in a 200 cell adds 100.
    r->anchoredPosition = cell + r->pivot * cellSize;
  }
}

}  // namespace romp
