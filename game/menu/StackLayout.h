#pragma once
// Stacks the shown children of its object from the top down, in sibling order, each as wide as the
// object and as tall as it is (a child with a GridLayout as tall as its rows), and makes the object as
// tall as the stack: the content of a scrolled list of headed grids.
#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class StackLayout : public Behaviour {
 public:
  float spacing = 12.0f;  // UI units between children
  Vec4 padding{0.0f};     // UI units inside the edges: left, top, right, bottom

  // Places the children now and returns the stack's height (UI units).
  float Apply() const;

  void OnLateUpdate() override { Apply(); }
};

}  // namespace romp
