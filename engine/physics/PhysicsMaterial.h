#pragma once
// Surface values of a collider: friction and bounciness, and how two surfaces combine them.

namespace romp {

class PhysicsMaterial {
 public:
  // How the values of two touching surfaces are combined. When the two modes differ, the later one in
  // this list wins (Average < Minimum < Multiply < Maximum).
  enum class Combine { Average, Minimum, Multiply, Maximum };

  float friction = 0.6f;    // Coulomb friction coefficient, 0 = ice
  float bounciness = 0.0f;  // restitution, 0 = no bounce, 1 = elastic
  Combine frictionCombine = Combine::Average;
  Combine bounceCombine = Combine::Average;

  // The surface of a collider without a material (the engine's default friction, no bounce).
  static const PhysicsMaterial& Default();
  // Combines two values by the winning mode of the two.
  static float CombineValues(float a, Combine modeA, float b, Combine modeB);
};

}  // namespace romp
