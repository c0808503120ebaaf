#pragma once
// A floor tile that gives way: the first touch of anything turns it red, and half a second later its
// animator starts (in the courses, a shake and a drop). It never comes back within the scene.
#include "engine/animation/PropertyAnimator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

namespace romp {

class Hexagon : public Behaviour {
 public:
  Ref<PropertyAnimator> animator;  // off until the tile is triggered; the tile's own when left empty
  Ref<MeshRenderer> meshRenderer;  // the tile's look; the first among it and its children when left empty
  Material redMat;                 // shown from the first touch on

  static constexpr float kDelay = 0.5f;  // s from the first touch to the animation

  // Fills the empty references and holds the animator off until the first touch.
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnContactBegin(const Collision& collision) override;

  bool IsTriggered() const { return isEnabled; }

 private:
  void Touch();
  Routine Disable();

  bool isEnabled = false;
};

}  // namespace romp
