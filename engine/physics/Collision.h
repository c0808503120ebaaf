#pragma once
// What a behaviour hears about one contact between two colliders.
#include <cstddef>
#include <span>

#include "engine/core/Types.h"

namespace romp {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a contact, seen from the collider that receives the report.
struct ContactPoint {
  Vec3 point{0.0f};     // world position (m), midway between the two surfaces
  Vec3 normal{0.0f};    // unit world normal pointing away from the other collider, towards this one
  float separation = 0;  // distance between the surfaces (m); negative while they overlap
};

// Handed to OnContactBegin / OnContactStay / OnContactEnd; valid only during the call.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // the collider of the receiving object
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
  std::span<const ContactPoint> contacts;  // every touching point this step; empty in OnContactEnd

  // The other collider's scene object.
  SceneObject& Object() const;
  size_t ContactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(size_t index) const { return contacts[index]; }
};

}  // namespace romp
