/*
 * Supplies the shared default surface and merges one value from each of two touching surfaces.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace romp {

const PhysicsMaterial& PhysicsMaterial::Default() {
  static const PhysicsMaterial material;
  return material;
}

float PhysicsMaterial::CombineValues(float a, Combine modeA, float b, Combine modeB) {
  // Enumerator order is the precedence: 0.6 with Average against 0.2 with Multiply gives 0.12.
  switch (std::max(modeA, modeB)) {
    case Combine::Average:
      return 0.5f * (a + b);
    case Combine::Minimum:
      return std::min(a, b);
    case Combine::Multiply:
      return a * b;
    case Combine::Maximum:
      return std::max(a, b);
  }
  return 0.5f * (a + b);
}

}  // namespace romp
