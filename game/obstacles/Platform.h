#pragma once
// One block of Guess Block. Off the hidden path it is a trap, a trigger volume that vanishes in a cloud
// as soon as something steps into it; on the path it is solid, and once something has stood on it every
// bot knows it is safe.
#include <memory>

#include "engine/core/Assert.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Behaviour.h"
#include "game/core/Waypoint.h"

namespace romp {
// The engine's Platform is the device; the course's block lives in its course's namespace.
namespace guessblock {

// What a block needs of its course as it vanishes: a cloud left where it stood. The Guess Block round
// implements it and sets Instance at creation; where none is set, a block vanishes without a cloud.
class CloudSpawner {
 public:
  // The course of the loaded scene, if it has set itself; reads as absent once its object is gone.
  static Ref<CloudSpawner> Instance;

  virtual ~CloudSpawner() = default;
  // Leaves a cloud at position (world).
  virtual void SpawnCloudParticle(const Vec3& position) = 0;
};

// A Ref<CloudSpawner> watches the component that implements it.
inline std::shared_ptr<LifeToken> LifeTokenOf(const CloudSpawner& spawner) {
  const auto* object = dynamic_cast<const Object*>(&spawner);
  ROMP_ASSERT(object != nullptr, "a cloud spawner must be a component to be referenced");
  return object ? object->Token() : nullptr;
}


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
