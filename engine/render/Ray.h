#pragma once
// A half line in world space.
#include "engine/core/Types.h"

namespace romp {

struct Ray {
  Vec3 origin{0.0f};                 // metres
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace romp
