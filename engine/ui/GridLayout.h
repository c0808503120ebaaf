#pragma once
// Lays out the shown children of its object in a grid of equal cells, in sibling order: left to
// right, then top to bottom. Moving a child to the first place among its siblings moves it to the
// first cell. The canvas applies it each time it lays out the tree (before drawing and ray casts).
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace romp {

class GridLayout : public Behaviour {
 public:
  GridLayout();
  ~GridLayout() override;
  // How many exist, switched on or not: without any, laying a tree out places nothing.
  static int Alive();

  Vec2 cellSize{200.0f, 200.0f};  // UI units
  Vec2 spacing{16.0f, 16.0f};     // UI units between cells
  Vec4 padding{0.0f};             // UI units inside the edges: left, top, right, bottom
  int columns = 0;                // 0: as many as fit the width
  bool centered = false;          // centre the columns in the width
  bool fitHeight = false;         // the object's own height follows its rows (the content of a scroll view)

  // Places the children for the object's rectangle (given in its own space, or its current one).
  void Apply(const UiRect& rect) const;
  void Apply() const;
  // With fitHeight, sets the object's height to its rows for the parent's rectangle (own space).
  void FitHeight(const UiRect& parentRect) const;
  // How many columns the rectangle's width gives.
  int ColumnCount(float width) const;
  // The size the shown children take, padding included (UI units), e.g. for a scrolled holder.
  Vec2 ContentSize(float width) const;
};

}  // namespace romp
