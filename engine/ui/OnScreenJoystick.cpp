#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

namespace romp {
namespace {
float Snap(float v) {
  return v > 0.5f ? 1.0f : (v < -0.5f ? -1.0f : 0.0f);
}
}  // namespace

float OnScreenJoystick::Horizontal() const {
  return snapX ? Snap(rawX_) : rawX_;
}
float OnScreenJoystick::Vertical() const {
  return snapY ? Snap(rawY_) : rawY_;
}

void OnScreenJoystick::SetRawValue(float x, float y) {
  const float len = std::sqrt(x * x + y * y);
  if (len > 1.0f) {
    x /= len;
    y /= len;
  }
  rawX_ = std::clamp(x, -1.0f, 1.0f);
  rawY_ = std::clamp(y, -1.0f, 1.0f);
}

}  // namespace romp
