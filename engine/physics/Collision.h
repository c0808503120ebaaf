#pragma once
// What a behaviour hears about one contact between two colliders.
//
// Who hears what: after each physics step, contact begin / stay (every step while touching) / end go to
// the behaviours on both colliders' objects, each told about the other collider; trigger enter / exit
// likewise go to the trigger's object and to the other collider's object. Only created, enabled
// behaviours on objects active in the hierarchy hear reports; a disabled behaviour misses them (also an
// end whose begin it heard). Every begin is followed by an end: after the step in which the shapes part
// (or a layer or kinematic change stops them colliding), and at once when a collider is disabled or
// turned into or out of a trigger, or its object is switched off, destroyed or moved to another scene.
// In the last three cases only the other side hears the end. Reports come in a fixed order (by collider
// id), so runs repeat exactly.
#include <cstddef>
#include <span>

#include "engine/core/Assert.h"
#include "engine/core/Types.h"

namespace romp {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a contact, seen from the collider that receives the report.
struct ContactPoint {
  Vec3 point{0.0f};      // world position (m), midway between the two surfaces
  Vec3 normal{0.0f};     // unit world normal pointing away from the other collider, towards this one
  float separation = 0;  // distance between the surfaces (m); negative while they overlap
};

// Handed to OnContactBegin / OnContactStay / OnContactEnd; valid only during the call.
struct Collision {
  Collider* collider = nullptr;            // the other collider
  Collider* thisCollider = nullptr;        // the collider of the receiving object
  Rigidbody* rigidbody = nullptr;          // the other collider's body; null for a static collider
  std::span<const ContactPoint> contacts;  // every touching point this step; empty in OnContactEnd

  // The other collider's scene object.
  SceneObject& Object() const;
  size_t ContactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(size_t index) const {
    ROMP_ASSERT(index < contacts.size(), "a contact index below ContactCount()");
    return contacts[index];
  }
};

}  // namespace romp
