#pragma once
// Clips the drawing and the pointer hits of its object's descendants to the object's rectangle (its
// bounds on the screen): scrolled lists and grids stay inside their frame.
#include "engine/scene/Behaviour.h"

namespace romp {

class RectMask : public Behaviour {};

}  // namespace romp
