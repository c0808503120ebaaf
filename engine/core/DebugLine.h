#pragma once
// A coloured segment of the debug view, in world space (metres).
#include "engine/core/Types.h"

namespace romp {

struct DebugLine {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Vec4 color{0.0f, 1.0f, 0.0f, 1.0f};  // linear RGBA, 0..1
};

}  // namespace romp
