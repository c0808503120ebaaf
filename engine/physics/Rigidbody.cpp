/*
 * Keeps one Bullet body in step with a scene component. Setters store a value and pass it to the
 * body, and changes of shape, kind or membership end in Refresh, which joins, leaves or rebuilds.
 * Bullet's transform sits at the centre of mass while the component works with the object's
 * origin, so poses convert through comOffset_ in ReadObjectPose and SetBodyPose. Around a step,
 * PreStep feeds pending moves, scale changes and kinematic poses in, and PostStep writes the
 * result to the transform. WriteInterpolated then overlays a blended pose for drawing, which
 * RestoreInterpolated takes back.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ObjectTags.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

uint32_t gNextBodyId = 1;

// The shape of a body without solid colliders; it never pairs with anything (its filter group is 0).
btEmptyShape& EmptyShape() {
  // One static instance serves every body without solids, so the raw pointer they hold stays valid
  // and needs no owner.
  static btEmptyShape shape;
  return shape;
}

// Inertia 2/5 m r² with r² = 0.25, so 0.1 per kilogram: a 2 kg body gets 0.2 kg·m² about each
// axis.
btVector3 DefaultInertia(float mass) {
  // A solid sphere of radius 0.5 m.
  const float i = 0.4f * mass * 0.25f;
  return btVector3(i, i, i);
}

bool IsZero(const Vec3& v) {
  return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

Rigidbody::Rigidbody() : id_(gNextBodyId++) {
  // The Bullet body exists from construction, so setters work before the component joins a world.
  // It has no motion state (nullptr); PreStep and PostStep carry the poses instead.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &EmptyShape(), DefaultInertia(mass_));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(tags::kBody);
  body_->setUserIndex3(static_cast<int>(id_));
  body_->setDamping(drag_, angularDrag_);
}

Rigidbody::~Rigidbody() {
  // OnRemove has normally run; this covers a body freed without it.
  if (inWorld_ && world_) {
    RemoveFromBullet();
    world_->RemoveBody(*this);
  }
}

// --- Properties ---

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  ContactTracker::Scope scope;
  // A kinematic body's pose is its transform (unless a move is pending); carry that into the switch.
  const bool fromTransform = kinematic_ && !hasMovePosition_ && !hasMoveRotation_;
  // Set before Wanted() is asked, because the answer depends on it: a body without colliders or
  // joints is wanted while dynamic and not while kinematic, so this switch alone can make it join
  // or leave.
  kinematic_ = kinematic;
  rebuildNeeded_ = true;
  if (inWorld_ && Wanted()) {
    // Rebuilt directly rather than through Refresh, which would always keep the Bullet pose and
    // lose a transform written since the last step.
    Rebuild(fromTransform);
  } else {
    Refresh();
  }
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  ApplyGravity();
}

void Rigidbody::ApplyGravity() {
  int flags = body_->getFlags();
  if (useGravity_) {
    // The flag decides whether Bullet's world puts its own gravity on the body when it is added.
    // Without it, a body with gravity off would get it back at the next rebuild.
    body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    // Before the first join there is no world to ask, so the default constant stands in; Join
    // applies the gravity again with world_ set.
    body_->setGravity(world_ ? bt::ToBt(world_->Gravity()) : btVector3(0, Physics::kGravity, 0));
  } else {
    body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

void Rigidbody::SetMass(float mass) {
  // Bullet reads a mass of 0 as a static body, so zero and negative values become 1e-6 kg.
  mass_ = std::max(mass, 1e-6f);
  // A kinematic body only remembers the value; the rebuild that makes it dynamic applies it
  // through ApplyFlags.
  if (!kinematic_) ApplyMass();
}

void Rigidbody::ApplyMass() {
  if (kinematic_) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    // The sphere's inertia stays in use when there are no solids, since the empty shape has none
    // to compute.
    btVector3 inertia = DefaultInertia(mass_);
    if (!solids_.empty()) body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::clamp(drag, 0.0f, 1.0f);
  body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = std::clamp(angularDrag, 0.0f, 1.0f);
  body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::SetConstraints(uint32_t constraints) {
  constraints_ = constraints & (kFreezePosition | kFreezeRotation);
  // The factors come first because the next two statements multiply by them: with Y frozen the
  // linear factor is (1, 0, 1), and a velocity of (3, 2, 1) becomes (3, 0, 1).
  ApplyFactors();
  // Locked axes stop at once.
  body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
  body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::ApplyFactors() {
  auto factor = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(
      btVector3(factor(kFreezePositionX), factor(kFreezePositionY), factor(kFreezePositionZ)));
  body_->setAngularFactor(
      btVector3(factor(kFreezeRotationX), factor(kFreezeRotationY), factor(kFreezeRotationZ)));
}

void Rigidbody::SetInterpolation(Interpolation interpolation) {
  if (interpolation == interpolation_) return;
  // interpolating_ counts interpolating bodies that are in the world. The early return guarantees
  // a real change, so the step is exactly one; a body outside is counted by Join instead.
  if (inWorld_) world_->interpolating_ += interpolation == Interpolation::Interpolate ? 1 : -1;
  ROMP_ASSERT(!inWorld_ || world_->interpolating_ >= 0, "more bodies stopped interpolating than started");
  interpolation_ = interpolation;
  // Both ends of the blend start at the present pose, so the first drawn frame does not sweep in
  // from an old one.
  ReadObjectPose(currentPosition_, currentRotation_);
  previousPosition_ = currentPosition_;
  previousRotation_ = currentRotation_;
}

// --- Velocities and forces ---

Vec3 Rigidbody::Velocity() const {
  return bt::ToVec3(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (kinematic_) return;
  body_->setLinearVelocity(bt::ToBt(velocity) * body_->getLinearFactor());
  // A zero velocity does not wake a sleeping body, so code may clear the velocity every step
  // without keeping the body awake.
  if (!IsZero(velocity)) body_->activate();
}

Vec3 Rigidbody::AngularVelocity() const {
  return bt::ToVec3(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vec3& angularVelocity) {
  if (kinematic_) return;
  body_->setAngularVelocity(bt::ToBt(angularVelocity) * body_->getAngularFactor());
  if (!IsZero(angularVelocity)) body_->activate();
}

// Bullet wants the offset from the centre of mass, in world axes, and returns v + ω × r. With v =
// 0, ω = (0, 2, 0) and r = (1, 0, 0) the result is (0, 0, -2).
Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  return bt::ToVec3(body_->getVelocityInLocalPoint(bt::ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_) return;
  const btVector3 f = bt::ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again when it integrates, so the mass cancels: 2 m/s² on a 5 kg
      // body is applied as 10 N.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the linear factor to forces and impulses itself but not to a velocity set
      // directly, so frozen axes are masked here.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (kinematic_) return;
  const btVector3 f = bt::ToBt(force);
  // The lever arm runs from the centre of mass, not from the object's origin; with r = 0 the push
  // causes no spin.
  const btVector3 r = bt::ToBt(worldPoint) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, r);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * mass_, r);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, r);
      break;
    case ForceMode::VelocityChange:
      // The impulse f * mass changes the linear velocity by f whatever the mass, while the spin it
      // adds still depends on the inertia.
      body_->applyImpulse(f * mass_, r);
      break;
  }
  body_->activate();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  const btVector3 t = bt::ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // Torque = I α, with I the world inertia tensor (when it has an inverse).
      const btMatrix3x3& invInertia = body_->getInvInertiaTensorWorld();
      // A 1 kg body without solids has an inverse inertia of 10 per axis, so 5 rad/s² becomes a
      // torque of 0.5 N·m. With a near-singular tensor no torque is applied.
      if (std::fabs(invInertia.determinant()) > 1e-12f) body_->applyTorque(invInertia.inverse() * t);
      break;
    }
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate();
}

// --- Poses ---

void Rigidbody::ReadObjectPose(Vec3& position, Quat& rotation) const {
  // Outside the world the transform holds the pose; inside, Bullet's body does, and the transform
  // may be showing an interpolated one.
  if (!inWorld_) {
    const bt::Pose p = bt::WorldPose(GetTransform());
    position = p.position;
    rotation = p.rotation;
    return;
  }
  const btTransform& t = body_->getWorldTransform();
  rotation = bt::ToQuat(t.getRotation());
  // Undoes SetBodyPose: with comOffset_ (0, 1, 0), no rotation and the body at (0, 3, 0), the
  // object's origin is (0, 2, 0).
  position = bt::ToVec3(t.getOrigin()) - rotation * comOffset_;
}

void Rigidbody::SetBodyPose(const Vec3& position, const Quat& rotation, bool resetMotion) {
  const btTransform t(bt::ToBt(rotation), bt::ToBt(position + rotation * comOffset_));
  body_->setWorldTransform(t);
  // Bullet derives a kinematic body's velocity from the difference between this transform and the
  // world transform. Setting both makes the change a jump with no velocity; leaving this one
  // behind makes it a travel.
  if (resetMotion) body_->setInterpolationWorldTransform(t);
}

Vec3 Rigidbody::Position() const {
  Vec3 p;
  Quat r;
  ReadObjectPose(p, r);
  return p;
}

Quat Rigidbody::Rotation() const {
  Vec3 p;
  Quat r;
  ReadObjectPose(p, r);
  return r;
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  Vec3 p;
  Quat r;
  ReadObjectPose(p, r);
  return p + r * comOffset_;
}

void Rigidbody::Teleport(const Vec3& position, const Quat& rotation) {
  bt::SetWorldPose(GetTransform(), position, rotation);
  // Outside the world the transform is enough, because Join reads the pose from it.
  if (!inWorld_) return;
  SetBodyPose(position, rotation, true);
  // Refreshes the broadphase box now, so that queries made before the next step find the body at
  // its new place.
  world_->world_->updateSingleAabb(body_.get());
  PlaceTriggers();
  if (!kinematic_) body_->activate();
  // Both ends of the blend move along, or the next frames would draw the body sliding across the
  // jump.
  previousPosition_ = currentPosition_ = position;
  previousRotation_ = currentRotation_ = rotation;
  interpolationWritten_ = false;
}

void Rigidbody::SetPosition(const Vec3& position) {
  Vec3 p;
  Quat r;
  ReadObjectPose(p, r);
  hasMovePosition_ = false;
  // A pending rotation is applied together with the new position instead of being overwritten by
  // the old one. Its flag stays set, so the next PreStep applies the same target again.
  Teleport(position, hasMoveRotation_ ? moveRotation_ : r);
}

void Rigidbody::SetRotation(const Quat& rotation) {
  Vec3 p;
  Quat r;
  ReadObjectPose(p, r);
  hasMoveRotation_ = false;
  Teleport(hasMovePosition_ ? movePosition_ : p, glm::normalize(rotation));
}

// Nothing moves until PreStep; of several calls before a step the last one wins.
void Rigidbody::MovePosition(const Vec3& position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  moveRotation_ = glm::normalize(rotation);
  hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const {
  return inWorld_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (!kinematic_) body_->activate(true);
}

// --- Membership ---

bool Rigidbody::Wanted() const {
  if (!attached_ || !IsAlive() || !Owner().ActiveInHierarchy()) return false;
  // A kinematic body with nothing to collide or hold stays out of the world: it would only cost.
  return !kinematic_ || !solids_.empty() || !triggers_.empty() || !joints_.empty();
}

void Rigidbody::Refresh() {
  if (!Wanted()) {
    if (inWorld_) Leave();
    return;
  }
  if (!inWorld_) {
    // Join builds the shape itself, so rebuildNeeded_ matters only for a body already inside.
    Join();
  } else if (rebuildNeeded_) {
    Rebuild(false);
  }
}

void Rigidbody::Join() {
  // Set first, because the gravity and the Bullet calls below go through world_.
  world_ = &GetScene().System<PhysicsWorld>();
  const bt::Pose p = bt::WorldPose(GetTransform());
  // Must precede ApplyFlags, which takes the inertia from the shape, and SetBodyPose, which needs
  // the new comOffset_.
  BuildShape(p.scale);
  ApplyFlags();
  SetBodyPose(p.position, p.rotation, true);
  AddToBullet();
  world_->AddBody(*this);
  inWorld_ = true;
  if (interpolation_ == Interpolation::Interpolate) world_->interpolating_ += 1;
  previousPosition_ = currentPosition_ = p.position;
  previousRotation_ = currentRotation_ = p.rotation;
  interpolationWritten_ = false;
  PlaceTriggers();
  ResumeJoints();
}

void Rigidbody::Leave() {
  // The reverse of Join's order: joints are deactivated while the body they hold is still in
  // Bullet.
  SuspendJoints();
  RemoveFromBullet();
  world_->RemoveBody(*this);
  if (interpolation_ == Interpolation::Interpolate) world_->interpolating_ -= 1;
  ROMP_ASSERT(world_->interpolating_ >= 0, "more bodies stopped interpolating than started");
  inWorld_ = false;
  ContactTracker& tracker = world_->Tracker();
  for (Collider* c : solids_) tracker.ColliderLeft(*c, false);
  for (Collider* c : triggers_) tracker.ColliderLeft(*c, false);
}

void Rigidbody::Rebuild(bool fromTransform) {
  Vec3 position;
  Quat rotation;
  // Read before BuildShape changes comOffset_. If the offset goes from (0, 1, 0) to (0, 2, 0) on
  // an unrotated object at the origin, Bullet's body moves from y = 1 to y = 2 and the object
  // stays at 0.
  ReadObjectPose(position, rotation);
  bt::Pose p = bt::WorldPose(GetTransform());
  if (fromTransform) {
    position = p.position;
    rotation = p.rotation;
  }
  SuspendJoints();
  RemoveFromBullet();
  BuildShape(p.scale);
  ApplyFlags();
  // A kinematic body restarts its motion here, so a shifted centre of mass is not taken for
  // travel; the velocities left from a dynamic phase are cleared below for the same reason.
  SetBodyPose(position, rotation, kinematic_);
  if (kinematic_) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  AddToBullet();
  PlaceTriggers();
  ResumeJoints();
}

// Call only while the body is out of Bullet: replacing or resetting compound_ frees the shape that
// body_ still points to until setCollisionShape. The scale is recorded so that PreStep can notice
// a later change.
void Rigidbody::BuildShape(const Vec3& scale) {
  shapeScale_ = scale;
  rebuildNeeded_ = false;
  btCollisionShape* shape = &EmptyShape();
  comOffset_ = Vec3(0.0f);
  if (solids_.size() == 1) {
    // One collider: its shape directly, the centre of mass at its centre (no compound to walk).
    shape = solids_[0]->ShapeFor(scale);
    comOffset_ = solids_[0]->ScaledCenter(scale);
    compound_.reset();
  } else if (solids_.size() > 1) {
    // No AABB tree over the children (false), with room reserved for all of them. They are added
    // in the order of solids_, which lets SolidAt use a child index directly. The centre of mass
    // stays at the object's origin.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids_.size()));
    for (Collider* c : solids_) {
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt::ToBt(c->ScaledCenter(scale))),
                              c->ShapeFor(scale));
    }
    compound_ = std::move(compound);
    shape = compound_.get();
  } else {
    compound_.reset();
  }
  body_->setCollisionShape(shape);
  for (Collider* c : triggers_) {
    c->EnsureObject();
    c->object_->setCollisionShape(c->ShapeFor(scale));
  }
}

void Rigidbody::ApplyFlags() {
  // Runs before the flags are read, because setMassProps sets or clears Bullet's static flag
  // itself; flags read earlier would write the old bit back.
  ApplyMass();
  int flags = body_->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // Surface: a single collider's material, or the default with exact combination per child.
  bool anyMaterial = false;
  for (Collider* c : solids_) anyMaterial = anyMaterial || c->Material() != nullptr;
  if (solids_.size() == 1) {
    solids_[0]->ApplyMaterialTo(*body_);
    flags |= body_->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  } else {
    // Bullet multiplies the values of the two surfaces, so each holds the square root: a friction
    // of 0.36 is stored as 0.6, and two such surfaces give 0.36 again.
    body_->setFriction(std::sqrt(PhysicsMaterial::Default().friction));
    body_->setRestitution(std::sqrt(PhysicsMaterial::Default().bounciness));
    if (anyMaterial) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  }
  body_->setCollisionFlags(flags);
  body_->setUserIndex2(kinematic_ ? tags::kKinematic : tags::kDynamic);
  ApplyGravity();
  ApplyFactors();
  if (kinematic_) {
    // A kinematic body must not fall asleep, since it can be moved at any step without a call that
    // would wake it.
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet's ordinary activation cannot leave DISABLE_DEACTIVATION, so a body that was kinematic
    // has to be forced out or it would never sleep again.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  for (Collider* c : triggers_) c->EnsureObject();
}

void Rigidbody::AddToBullet() {
  const int layer = Owner().Layer();
  btDiscreteDynamicsWorld& w = *world_->world_;
  // Without solids the body gets group and mask 0 and pairs with nothing; its triggers are
  // separate objects and keep the layer's real filter.
  const int group = solids_.empty() ? 0 : static_cast<int>(Layers::Bit(layer));
  const int mask = solids_.empty() ? 0 : static_cast<int>(Physics::LayerCollisionMask(layer));
  w.addRigidBody(body_.get(), group, mask);
  for (Collider* c : triggers_) {
    w.addCollisionObject(c->object_.get(), static_cast<int>(Layers::Bit(layer)),
                         static_cast<int>(Physics::LayerCollisionMask(layer)));
    // Records what really went in. RemoveCollider drops a collider from triggers_ before the
    // rebuild, so removal by that list would leave its object behind in Bullet.
    addedTriggers_.push_back(c->object_.get());
  }
}

void Rigidbody::RemoveFromBullet() {
  btDiscreteDynamicsWorld& w = *world_->world_;
  for (btCollisionObject* o : addedTriggers_) w.removeCollisionObject(o);
  addedTriggers_.clear();
  w.removeRigidBody(body_.get());
}

void Rigidbody::AddCollider(Collider& c) {
  if (c.mode_ == Collider::Mode::BodyTrigger) {
    triggers_.push_back(&c);
  } else {
    solids_.push_back(&c);
  }
  rebuildNeeded_ = true;
  Refresh();
}

void Rigidbody::RemoveCollider(Collider& c) {
  // Searches both lists, so the caller need not know which one holds the collider; an absent one
  // changes nothing.
  auto drop = [&](std::vector<Collider*>& v) { v.erase(std::remove(v.begin(), v.end(), &c), v.end()); };
  drop(solids_);
  drop(triggers_);
  rebuildNeeded_ = true;
  Refresh();
}

Collider* Rigidbody::SolidAt(int childIndex) const {
  if (solids_.empty()) return nullptr;
  // Only a compound has meaningful child indices. With a single collider, or an index out of range
  // such as -1, the first solid is returned.
  if (compound_ && childIndex >= 0 && childIndex < static_cast<int>(solids_.size())) {
    return solids_[static_cast<size_t>(childIndex)];
  }
  return solids_[0];
}

void Rigidbody::PlaceTriggers() {
  if (triggers_.empty()) return;
  const btTransform& t = body_->getWorldTransform();
  const Quat rotation = bt::ToQuat(t.getRotation());
  const Vec3 origin = bt::ToVec3(t.getOrigin()) - rotation * comOffset_;
  for (Collider* c : triggers_) {
    // Uses the scale the shapes were built with, so a trigger's centre agrees with its size even
    // if the transform has been scaled since.
    c->object_->setWorldTransform(
        btTransform(t.getRotation(), bt::ToBt(origin + rotation * c->ScaledCenter(shapeScale_))));
  }
}

void Rigidbody::SuspendJoints() {
  for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Deactivate();
}

void Rigidbody::ResumeJoints() {
  // By index: a joint's refresh may register it with this body.
  for (size_t i = 0; i < joints_.size(); ++i) joints_[i]->Refresh();
}

// --- Stepping ---

void Rigidbody::PreStep() {
  // Taken before the step because Bullet may put the body to sleep during it, and PostStep still
  // has to write that last movement.
  awakeBeforeStep_ = body_->isActive();
  if (kinematic_) {
    if (hasMovePosition_ || hasMoveRotation_) {
      const Vec3 scale = bt::WorldScale(GetTransform());
      // The rebuild keeps the body's old pose and restarts its motion there, so the move applied
      // below still counts as travel.
      if (scale != shapeScale_) Rebuild(false);
      Vec3 position;
      Quat rotation;
      ReadObjectPose(position, rotation);
      if (hasMovePosition_) position = movePosition_;
      if (hasMoveRotation_) rotation = moveRotation_;
      // Keeps the previous pose as the start of the motion: 0.1 m in a step of 0.02 s gives the
      // body 5 m/s, which it passes on to what it touches.
      SetBodyPose(position, rotation, false);
      movedByMove_ = true;
    } else {
      // Moved by its transform: take it; Bullet derives the velocity from the change.
      const bt::Pose p = bt::WorldPose(GetTransform());
      if (p.scale != shapeScale_) Rebuild(false);
      SetBodyPose(p.position, p.rotation, false);
      movedByMove_ = false;
    }
    PlaceTriggers();
    return;
  }
  const Vec3 scale = bt::WorldScale(GetTransform());
  if (scale != shapeScale_) Rebuild(false);
  if (hasMovePosition_ || hasMoveRotation_) {
    Vec3 position;
    Quat rotation;
    ReadObjectPose(position, rotation);
    if (hasMovePosition_) position = movePosition_;
    if (hasMoveRotation_) rotation = moveRotation_;
    // Cleared at once, since a dynamic body is placed here in one go; for a kinematic body
    // PostStep clears them.
    hasMovePosition_ = hasMoveRotation_ = false;
    SetBodyPose(position, rotation, true);
    PlaceTriggers();
    body_->activate();
    // The flag was read before the wake-up, so a sleeping body would otherwise be moved in Bullet
    // without its transform following.
    awakeBeforeStep_ = true;
  }
}

void Rigidbody::PostStep() {
  bool moved = false;
  if (kinematic_) {
    // A kinematic body driven by its transform is not written back, because the transform is where
    // its pose came from.
    moved = movedByMove_;
    hasMovePosition_ = hasMoveRotation_ = false;
  } else {
    // A body that fell asleep in this step still moved in it.
    moved = awakeBeforeStep_;
  }
  const bool interpolate = interpolation_ == Interpolation::Interpolate;
  if (interpolate) {
    // Advanced even when nothing moved: the two poses become equal, and WriteInterpolated then
    // leaves a resting body alone.
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
  }
  if (!moved) return;
  Vec3 position;
  Quat rotation;
  ReadObjectPose(position, rotation);
  bt::SetWorldPose(GetTransform(), position, rotation);
  // A kinematic body's triggers were already placed in PreStep; a dynamic body got its final pose
  // only in the step.
  if (!kinematic_) PlaceTriggers();
  if (interpolate) {
    currentPosition_ = position;
    currentRotation_ = rotation;
  }
}

void Rigidbody::RestoreInterpolated() {
  if (!interpolationWritten_) return;
  interpolationWritten_ = false;
  // Only if nothing else moved the transform since the interpolated pose was written.
  Transform& t = GetTransform();
  if (t.localPosition == writtenPosition_ && t.localRotation == writtenRotation_) {
    bt::SetWorldPose(t, currentPosition_, currentRotation_);
  }
}

void Rigidbody::WriteInterpolated(float alpha) {
  if (kinematic_ && !movedByMove_) return;
  if (previousPosition_ == currentPosition_ && previousRotation_ == currentRotation_) return;
  Transform& t = GetTransform();
  // Alpha 0 gives the previous step's pose and 1 the current one: from x = 1 to x = 2, alpha 0.25
  // draws x = 1.25.
  bt::SetWorldPose(t, glm::mix(previousPosition_, currentPosition_, alpha),
                   glm::slerp(previousRotation_, currentRotation_, alpha));
  // Read back from the transform rather than computed, because RestoreInterpolated compares for
  // exact equality and the conversion to local space may round.
  writtenPosition_ = t.localPosition;
  writtenRotation_ = t.localRotation;
  interpolationWritten_ = true;
}

// --- Hooks ---

void Rigidbody::OnAttach() {
  attached_ = true;
  ContactTracker::Scope scope;
  // Colliders already on the object become part of this body.
  for (Collider* c : Owner().GetComponents<Collider>()) {
    if (!c->attached_ || c->body_) continue;
    // The collider gives up its present state first, before it is tied to this body.
    c->Leave(true);
    c->body_ = this;
    const Collider::Mode mode = c->WantedMode();
    // The collider still belongs to this body, but adds neither a solid nor a trigger to it.
    if (mode == Collider::Mode::None) continue;
    c->mode_ = mode;
    (mode == Collider::Mode::BodyTrigger ? triggers_ : solids_).push_back(c);
  }
  rebuildNeeded_ = true;
  // One refresh after the loop builds the shape once, where AddCollider would refresh for each
  // collider.
  Refresh();
}

void Rigidbody::OnActiveChanged(bool) {
  ContactTracker::Scope scope;
  Refresh();
}

void Rigidbody::OnLayerChanged() {
  if (!inWorld_) return;
  ContactTracker::Scope scope;
  // Bullet receives the filter only when an object is added, so a new layer needs the body taken
  // out and put back.
  rebuildNeeded_ = true;
  Refresh();
}

void Rigidbody::OnSceneChanged(Scene&) {
  ContactTracker::Scope scope;
  // Leaves explicitly, because Refresh would see a wanted body already inside a world and keep it
  // in the old one. world_ still points to that world until Join replaces it.
  if (inWorld_) Leave();
  Refresh();
}

void Rigidbody::OnRemove() {
  ContactTracker::Scope scope;
  // Makes Wanted() false, so the Refresh below takes the body out of the world.
  attached_ = false;
  Refresh();
  // Walks a copy, so the loop stays valid if BodyRemoved changes joints_.
  for (CharacterJoint* j : std::vector<CharacterJoint*>(joints_)) j->BodyRemoved(*this);
  joints_.clear();
  // The colliders stay and become static.
  std::vector<Collider*> colliders;
  for (Collider* c : Owner().GetComponents<Collider>()) {
    if (c->body_ != this) continue;
    c->body_ = nullptr;
    c->mode_ = Collider::Mode::None;
    // Collected first and refreshed only after all are detached and both lists are empty, so no
    // collider refreshes while this body still lists it.
    colliders.push_back(c);
  }
  solids_.clear();
  triggers_.clear();
  for (Collider* c : colliders) c->Refresh(true);
}

}  // namespace romp
