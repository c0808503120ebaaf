#pragma once
// One block of Guess Block. Off the hidden path it is a trap, a trigger volume that vanishes in a cloud
// as soon as something steps into it; on the path it is solid, and once something has stood on it every
// bot knows it is safe.
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Behaviour.h"
#include "game/core/Waypoint.h"

namespace romp {
// The engine's Platform is the device; the course's block lives in its course's namespace.
namespace guessblock {

class Platform : public Behaviour {
 public:
  Ref<BoxCollider> boxCollider;  // a trigger volume until the course makes the block solid
  bool isDisabled = false;       // it has vanished
  bool isExplored = false;       // something stood on it: it is safe
  Ref<Waypoint> waypoint;        // the node on the block

  // Fills empty boxCollider and waypoint from the block and its children.
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnContactBegin(const Collision& collision) override;

  // Whether the course made it part of a path.
  bool IsSolid() const { return boxCollider && !boxCollider->IsTrigger(); }

  // In the debug view a solid block is outlined in green: the hidden path, for whoever builds the course.
  void OnLateUpdate() override;
};

}  // namespace guessblock
}  // namespace romp
