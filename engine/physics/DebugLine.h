#pragma once
// A coloured segment of the physics debug view, in world space.
#include "engine/core/Types.h"

namespace romp {

struct DebugLine {
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  Vec4 color{1.0f};  // linear RGBA, 0..1
};

}  // namespace romp
