/*
 * Keeps a collider's place in the physics world in step with its state: nowhere, a static object,
 * or a solid or trigger part of a body. Changes of enabling, activity and attachment end in
 * Refresh, which compares WantedMode with mode_ and runs Leave, then Enter. Leave hands the
 * collider's touching pairs to the ContactTracker, whose Scope holds back end reports until the
 * outermost operation is complete. Size changes go through ShapeChanged instead, which swaps the
 * shape within the current mode.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ObjectTags.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace romp {
namespace {
// ContactTracker puts the lower id first in a pair and sorts by it, so creation order decides
// report order.
uint32_t gNextColliderId = 1;
}

Collider::Collider() : id_(gNextColliderId++) {}

Collider::~Collider() {
  // OnRemove has normally run; this covers a collider freed without it.
  if (mode_ == Mode::Static && world_) world_->RemoveStatic(*this);
}

bool Collider::Wanted() const {
  return attached_ && IsAlive() && enabled_ && Owner().ActiveInHierarchy();
}

Collider::Mode Collider::WantedMode() const {
  if (!Wanted()) return Mode::None;
  if (body_) return trigger_ ? Mode::BodyTrigger : Mode::BodySolid;
  return Mode::Static;
}

bool Collider::IsInWorld() const {
  switch (mode_) {
    case Mode::Static:
      return true;
    case Mode::BodySolid:
    case Mode::BodyTrigger:
      // The mode alone is not enough here: a collider keeps its body mode while the body itself is
      // out of the world.
      return body_ && body_->IsInWorld();
    case Mode::None:
      break;
  }
  return false;
}

const PhysicsMaterial& Collider::EffectiveMaterial() const {
  return material_ ? *material_ : PhysicsMaterial::Default();
}

void Collider::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Refresh(true);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  ContactTracker::Scope scope;
  // Leave as the old kind (its pairs end), come back as the new one.
  const bool was = enabled_;
  // A static collider is Static with either trigger value, so Refresh would see no change.
  // Pretending to be disabled forces a real Leave under the old kind, and the second Refresh
  // enters with the new one.
  enabled_ = false;
  Refresh(true);
  trigger_ = trigger;
  shapeDirty_ = true;
  enabled_ = was;
  Refresh(true);
}

void Collider::SetCenter(const Vec3& center) {
  if (center == center_) return;
  center_ = center;
  // Before attachment the mode is None and no object holds a shape, so storing the value is
  // enough.
  if (attached_) ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<const PhysicsMaterial> material) {
  material_ = std::move(material);
  switch (mode_) {
    case Mode::Static:
    case Mode::BodyTrigger:
      if (object_) ApplyMaterialTo(*object_);
      break;
    case Mode::BodySolid:
      // A solid is not represented by its own collision object, so the body has to update its
      // flags.
      body_->ApplyFlags();
      break;
    case Mode::None:
      break;
  }
}

void Collider::ApplyMaterialTo(btCollisionObject& object) const {
  // Without a material the object carries the square root of the default friction, so that Bullet's own
  // product rule gives the default for two such surfaces; any material asks for the exact combination.
  if (material_) {
    object.setFriction(material_->friction);
    object.setRestitution(material_->bounciness);
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  } else {
    // For instance, with a default of 0.36 each surface carries 0.6, and 0.6 * 0.6 gives 0.36
    // again.
    object.setFriction(std::sqrt(PhysicsMaterial::Default().friction));
    object.setRestitution(std::sqrt(PhysicsMaterial::Default().bounciness));
    // The object may still carry the flag from an earlier material, so it must be cleared
    // explicitly.
    object.setCollisionFlags(object.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  }
}

void Collider::ShapeChanged() {
  shapeDirty_ = true;
  ContactTracker::Scope scope;
  switch (mode_) {
    case Mode::Static: {
      const bt::Pose p = bt::WorldPose(GetTransform());
      object_->setCollisionShape(ShapeFor(p.scale));
      // The centre is scaled, then rotated, then added to the origin: centre (1, 0, 0) at scale 2
      // without rotation lands 2 m along x.
      object_->setWorldTransform(bt::ToBt(p.position + p.rotation * ScaledCenter(p.scale), p.rotation));
      world_->ReaddObject(*object_, Owner().Layer());
      break;
    }
    case Mode::BodySolid:
      body_->rebuildNeeded_ = true;
      body_->Refresh();
      break;
    case Mode::BodyTrigger:
      // The scale comes from the body, not from a fresh read of the transform, so the trigger
      // matches the scale the body holds.
      object_->setCollisionShape(ShapeFor(body_->shapeScale_));
      if (body_->IsInWorld()) {
        body_->PlaceTriggers();
        body_->world_->ReaddObject(*object_, Owner().Layer());
      }
      break;
    case Mode::None:
      break;
  }
}

btCollisionShape* Collider::ShapeFor(const Vec3& scale) {
  if (shapeDirty_ || !shape_ || scale != shapeScale_) {
    // This frees the previous shape, so pointers returned earlier become invalid; callers pass the
    // new one to the collision object at once.
    shape_ = BuildShape(scale);
    shapeScale_ = scale;
    shapeDirty_ = false;
  }
  return shape_.get();
}

void Collider::EnsureObject() {
  if (!object_) {
    object_ = std::make_unique<btCollisionObject>();
    object_->setUserPointer(this);
    object_->setUserIndex(tags::kCollider);
  }
  // The object is reused across modes, so the bits of the previous kind are cleared before new
  // ones are set.
  int flags = object_->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  int kind = 0;
  if (body_) {
    // To Bullet a body's trigger is kinematic even when the body is dynamic; the tag below records
    // which the body really is.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    kind = body_->IsKinematic() ? tags::kKinematic : tags::kDynamic;
    object_->setUserIndex3(static_cast<int>(body_->id_));
    // It follows its body: keep it awake so its bounds are refreshed every step.
    object_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    kind = tags::kStatic;
    object_->setUserIndex3(0);
    // Static objects sleep: the world then skips their bounds each step and updates them when they move.
    object_->forceActivationState(ISLAND_SLEEPING);
  }
  if (trigger_) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    kind |= tags::kTrigger;
  }
  object_->setCollisionFlags(flags);
  object_->setUserIndex2(kind);
  // This must follow setCollisionFlags, which would otherwise overwrite the material callback bit
  // with the value read earlier.
  ApplyMaterialTo(*object_);
}

void Collider::Refresh(bool notifySelf) {
  ContactTracker::Scope scope;
  const Mode want = WantedMode();
  // Changes that leave the mode the same do nothing here and need their own path, as in SetTrigger
  // and OnSceneChanged.
  if (want == mode_) return;
  Leave(notifySelf);
  Enter(want);
}

void Collider::Leave(bool notifySelf) {
  ContactTracker* tracker = nullptr;
  switch (mode_) {
    case Mode::Static:
      // Fetched before world_ is cleared, because the pairs are ended only after the removal.
      tracker = &world_->Tracker();
      world_->RemoveStatic(*this);
      world_ = nullptr;
      break;
    case Mode::BodySolid:
    case Mode::BodyTrigger:
      if (body_->IsInWorld()) tracker = &body_->world_->Tracker();
      // Cleared before the body is called, so the collider already counts as out of the world
      // during the removal.
      mode_ = Mode::None;
      body_->RemoveCollider(*this);
      break;
    case Mode::None:
      break;
  }
  mode_ = Mode::None;
  if (tracker) tracker->ColliderLeft(*this, notifySelf);
}

void Collider::Enter(Mode mode) {
  mode_ = mode;
  switch (mode) {
    case Mode::Static: {
      world_ = &GetScene().System<PhysicsWorld>();
      const bt::Pose p = bt::WorldPose(GetTransform());
      // Creates the object on first use, so it has to come before the shape and transform are set.
      EnsureObject();
      object_->setCollisionShape(ShapeFor(p.scale));
      object_->setWorldTransform(bt::ToBt(p.position + p.rotation * ScaledCenter(p.scale), p.rotation));
      // Passes the pose of the object's origin, without the centre offset that the collision
      // object's transform includes.
      world_->AddStatic(*this, p.position, p.rotation);
      break;
    }
    case Mode::BodySolid:
    case Mode::BodyTrigger:
      body_->AddCollider(*this);
      break;
    case Mode::None:
      break;
  }
}

void Collider::OnAttach() {
  attached_ = true;
  body_ = Owner().GetComponent<Rigidbody>();
  // A Rigidbody that is not attached yet is ignored, and the collider then enters as static.
  if (body_ && !body_->attached_) body_ = nullptr;
  Refresh(true);
}

void Collider::OnActiveChanged(bool) {
  // When the object is switched off its own behaviours do not hear the ends; when it is switched
  // on there are no pairs to end.
  Refresh(false);
}

void Collider::OnLayerChanged() {
  if (mode_ == Mode::Static) {
    world_->ReaddObject(*object_, Owner().Layer());
  } else if (mode_ == Mode::BodyTrigger && body_->IsInWorld()) {
    body_->world_->ReaddObject(*object_, Owner().Layer());
  }
  // A body's solids follow the body, which hears the change itself.
}

void Collider::OnSceneChanged(Scene&) {
  // Static colliders move to the new scene's world; a body moves its colliders itself.
  if (mode_ != Mode::Static) return;
  ContactTracker::Scope scope;
  // Called directly because Refresh would find Static on both sides and return. Leave uses the
  // stored world_, while Enter asks the current scene for its world.
  Leave(false);
  Enter(WantedMode());
}

void Collider::OnRemove() {
  ContactTracker::Scope scope;
  // From here on WantedMode gives None, so a Refresh cannot bring the collider back. The body
  // pointer is cleared last because Leave still needs it.
  attached_ = false;
  Leave(false);
  body_ = nullptr;
}

}  // namespace romp
