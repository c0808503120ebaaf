#pragma once
// A limited ball joint (twist about one axis, swing about the two others) between the Rigidbody on this
// object (the bone) and a connected body. It is attached and detached at run time; linked bodies do not
// collide with each other while it is attached.
#include <memory>

#include "engine/core/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class btConeTwistConstraint;

namespace romp {

class Rigidbody;
class PhysicsWorld;

class CharacterJoint : public Component {
 public:
  CharacterJoint();
  ~CharacterJoint() override;

  // Read when the joint is attached; change them while detached.
  Vec3 anchor{0.0f};                 // joint point in this object's local space (m)
  Vec3 axis{1.0f, 0.0f, 0.0f};       // twist axis, local
  Vec3 swingAxis{0.0f, 1.0f, 0.0f};  // first swing axis, local (made perpendicular to axis)
  float twistLimit = 20.0f;          // degrees either way about axis
  float swing1Limit = 40.0f;         // degrees either way about swingAxis
  float swing2Limit = 40.0f;         // degrees either way about the third axis

  // The body this joint holds on to; null when detached ("no connected body").
  Rigidbody* ConnectedBody() const { return connected_.Get(); }
  // Attaches to the body (null detaches). The first attachment to a body fixes where the joint sits on
  // it; later attachments to the same body reuse that, so repeated attach / detach does not drift.
  void SetConnectedBody(Rigidbody* body);
  void Attach(Rigidbody& body) { SetConnectedBody(&body); }
  void Detach() { SetConnectedBody(nullptr); }
  // True while the constraint acts in the world: attached, object active, both bodies simulated and at
  // least one of them dynamic.
  bool IsActive() const { return active_; }

 protected:
  void OnActiveChanged(bool activeInHierarchy) override;
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  friend class Rigidbody;
  friend class PhysicsWorld;

  Rigidbody* OwnBody() const;
  // Adds or removes the constraint so that it matches the attachment and the bodies' states.
  void Refresh();
  void Activate();
  void Deactivate();
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);
  // The body is going away: forget it.
  void BodyRemoved(Rigidbody& body);

  std::unique_ptr<btConeTwistConstraint> constraint_;
  Ref<Rigidbody> connected_;
  Ref<Rigidbody> registeredOwn_;
  Ref<Rigidbody> registeredConnected_;
  // Where the joint sits on the connected body, in its object's space, and for which body.
  Ref<Rigidbody> frameBody_;
  Vec3 connectedPosition_{0.0f};
  Quat connectedRotation_ = kIdentityQuat;
  PhysicsWorld* world_ = nullptr;
  bool active_ = false;
};

}  // namespace romp
