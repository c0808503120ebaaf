#pragma once
// Colours packed into 32 bits as RGBA8 (red in the lowest byte), the vertex colour format of meshes
// and of the 2D batch.
#include <cstdint>

#include "engine/core/Types.h"

namespace romp {

// Channels in 0..1 (clamped) to RGBA8.
uint32_t PackColor(const Vec4& rgba);
Vec4 UnpackColor(uint32_t packed);

}  // namespace romp
