#pragma once
// The shape of a scene object in the physics world. A collider on an object with a Rigidbody is part of
// that body; one on an object without is static (also below an object with a body). A static collider
// follows its transform, checked every step, and wakes what rests on it when it moves, but it carries
// nothing along: give moving parts a kinematic Rigidbody. The object's world scale scales the shape.
// Derived classes (box, sphere, capsule, cylinder, convex hull) only say how their shape is built.
#include <cstdint>
#include <memory>

#include "engine/core/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace romp {

class PhysicsWorld;
class Rigidbody;
class ContactTracker;

class Collider : public Component {
 public:
  ~Collider() override;

  // A disabled collider takes no part in contacts, triggers or queries; disabling ends its contacts.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // A trigger pushes nothing and reports enter / exit instead of contacts. Switching ends current reports.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  // Offset of the shape's centre from the object's origin, in the object's local space (m, scaled with it).
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);

  // The surface; null means the engine's default (PhysicsMaterial::Default()). Values are read when set.
  const std::shared_ptr<const PhysicsMaterial>& Material() const { return material_; }
  void SetMaterial(std::shared_ptr<const PhysicsMaterial> material);
  const PhysicsMaterial& EffectiveMaterial() const;

  // The body this collider belongs to (the Rigidbody on the same object), or null when static.
  Rigidbody* AttachedRigidbody() const { return body_; }
  // True while the collider takes part in the world (enabled, object active, body in the world).
  bool IsInWorld() const;
  // A process-wide number, unique per collider, that orders contact reports.
  uint32_t Id() const { return id_; }

 protected:
  Collider();
  // The Bullet shape for the object's world scale (never null; sizes clamped to something positive).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) const = 0;
  // Derived classes call this after any size change.
  void ShapeChanged();

  void OnAttach() override;
  void OnActiveChanged(bool activeInHierarchy) override;
  void OnLayerChanged() override;
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactTracker;

  // Where the collider lives at present.
  enum class Mode { None, Static, BodySolid, BodyTrigger };

  bool Wanted() const;
  Mode WantedMode() const;
  // Leaves the current mode and enters the wanted one; reports ends when leaving.
  void Refresh(bool notifySelf);
  void Leave(bool notifySelf);
  void Enter(Mode mode);
  // The shape at the given scale, rebuilt when the size or the scale changed.
  btCollisionShape* ShapeFor(const Vec3& scale);
  // Creates the collision object of a static or trigger collider around the current shape.
  void EnsureObject();
  // Friction, restitution and the material callback flag on a collision object.
  void ApplyMaterialTo(btCollisionObject& object) const;
  Vec3 ScaledCenter(const Vec3& scale) const { return center_ * scale; }

  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger of a body
  std::shared_ptr<const PhysicsMaterial> material_;
  Rigidbody* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;  // set while static in a world
  Vec3 center_{0.0f};
  Vec3 shapeScale_{1.0f};
  int index_ = -1;  // in the world's static list or the body's lists
  uint32_t id_ = 0;
  Mode mode_ = Mode::None;
  bool enabled_ = true;
  bool trigger_ = false;
  bool shapeDirty_ = true;
  bool attached_ = false;
};

}  // namespace romp
