#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

// The joint frame's rotation: x along the twist axis, y along the swing axis made perpendicular to it.
Quat FrameRotation(const Vec3& axis, const Vec3& swingAxis) {
  Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
  Vec3 y = swingAxis - x * glm::dot(swingAxis, x);
  if (glm::length(y) < 1e-6f)
    y = std::fabs(x.y) < 0.9f ? glm::cross(Vec3(0, 1, 0), x) : glm::cross(Vec3(1, 0, 0), x);
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Radians(float degrees) {
  return std::max(degrees, 0.0f) * 3.14159265358979f / 180.0f;
}

}  // namespace

CharacterJoint::CharacterJoint() = default;

CharacterJoint::~CharacterJoint() {
  Deactivate();
}

Rigidbody* CharacterJoint::OwnBody() const {
  Rigidbody* body = Owner().GetComponent<Rigidbody>();
  return body && body->attached_ ? body : nullptr;
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  ContactTracker::Scope scope;
  if (body == connected_.Get() && registeredConnected_.Get() == body) {
    Refresh();
    return;
  }
  Deactivate();
  // A detached joint holds neither body in the world.
  Rigidbody* own = registeredOwn_.Get();
  Rigidbody* connected = registeredConnected_.Get();
  registeredOwn_.Reset();
  registeredConnected_.Reset();
  connected_ = body;
  Unregister(own);
  Unregister(connected);
  Refresh();
}

void CharacterJoint::Register(Rigidbody* body) {
  if (!body) return;
  body->joints_.push_back(this);
  // A kinematic body without colliders joins the world once it holds a joint.
  body->Refresh();
}

void CharacterJoint::Unregister(Rigidbody* body) {
  if (!body) return;
  auto& v = body->joints_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  body->Refresh();
}

void CharacterJoint::Refresh() {
  Rigidbody* connected = connected_.Get();
  Rigidbody* own = registeredOwn_.Get();
  if (connected && !own && IsAlive()) {
    own = OwnBody();
    if (own && own != connected) {
      registeredOwn_ = own;
      Register(own);
    } else {
      own = nullptr;
    }
  }
  if (connected && registeredConnected_.Get() != connected && own) {
    registeredConnected_ = connected;
    Register(connected);
  }
  // Between two kinematic bodies a constraint has nothing to move (and Bullet's solver would divide by
  // their zero masses): it waits until one of them is dynamic.
  const bool wanted = IsAlive() && Owner().ActiveInHierarchy() && connected && own && own->IsInWorld() &&
                      connected->IsInWorld() && own->world_ == connected->world_ &&
                      !(own->IsKinematic() && connected->IsKinematic());
  if (!wanted) {
    Deactivate();
  } else if (!active_) {
    Activate();
  }
}

void CharacterJoint::Activate() {
  Rigidbody& a = *registeredOwn_.Get();
  Rigidbody& b = *registeredConnected_.Get();
  Vec3 posA, posB;
  Quat rotA, rotB;
  a.ReadObjectPose(posA, rotA);
  b.ReadObjectPose(posB, rotB);
  // The joint frame on this object, in its (scaled) local space.
  const Vec3 scaleA = a.shapeScale_;
  const Vec3 framePosA = anchor * scaleA;
  const Quat frameRotA = FrameRotation(axis, swingAxis);
  if (frameBody_.Get() != &b) {
    // First attachment to this body: fix where the joint sits on it from the present poses.
    const Vec3 worldPos = posA + rotA * framePosA;
    const Quat worldRot = rotA * frameRotA;
    const Quat invB = glm::inverse(rotB);
    connectedPosition_ = invB * (worldPos - posB);
    connectedRotation_ = glm::normalize(invB * worldRot);
    frameBody_ = &b;
  }
  // Frames relative to each body's centre of mass.
  const btTransform frameA(bt::ToBt(frameRotA), bt::ToBt(framePosA - a.comOffset_));
  const btTransform frameB(bt::ToBt(connectedRotation_), bt::ToBt(connectedPosition_ - b.comOffset_));
  constraint_ = std::make_unique<btConeTwistConstraint>(*a.body_, *b.body_, frameA, frameB);
  constraint_->setLimit(Radians(swing2Limit), Radians(swing1Limit), Radians(twistLimit));
  world_ = a.world_;
  btDiscreteDynamicsWorld& w = *world_->world_;
  w.addConstraint(constraint_.get(), true);
  // Contacts already found between the two would linger unrefreshed: drop their pair.
  btBroadphaseProxy* pa = a.body_->getBroadphaseHandle();
  btBroadphaseProxy* pb = b.body_->getBroadphaseHandle();
  if (pa && pb) w.getPairCache()->removeOverlappingPair(pa, pb, w.getDispatcher());
  active_ = true;
}

void CharacterJoint::Deactivate() {
  if (active_ && world_) world_->world_->removeConstraint(constraint_.get());
  active_ = false;
  constraint_.reset();
  world_ = nullptr;
}

void CharacterJoint::BodyRemoved(Rigidbody& body) {
  Deactivate();
  if (registeredOwn_.Get() == &body) registeredOwn_.Reset();
  if (registeredConnected_.Get() == &body) {
    registeredConnected_.Reset();
    connected_.Reset();
  }
}

void CharacterJoint::OnActiveChanged(bool) {
  ContactTracker::Scope scope;
  Refresh();
}

void CharacterJoint::OnSceneChanged(Scene&) {
  ContactTracker::Scope scope;
  Deactivate();
  Refresh();
}

void CharacterJoint::OnRemove() {
  ContactTracker::Scope scope;
  Deactivate();
  Rigidbody* own = registeredOwn_.Get();
  Rigidbody* connected = registeredConnected_.Get();
  registeredOwn_.Reset();
  registeredConnected_.Reset();
  connected_.Reset();
  Unregister(own);
  Unregister(connected);
}

}  // namespace romp
