#pragma once
// A body simulated by the physics world: dynamic (moved by forces, contacts and gravity; it writes its
// transform after each step) or kinematic (moved by its transform or by MovePosition / MoveRotation;
// the world derives its velocity). Its shape is the colliders on the same object.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btCollisionObject;

namespace romp {

class Collider;
class CharacterJoint;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  // How AddForce / AddTorque treat their argument.
  enum class ForceMode {
    Force,          // N (N·m), spread over the next step; re-apply every step for a continuous force
    Acceleration,   // m/s² (rad/s²) over the next step, whatever the mass
    Impulse,        // N·s (N·m·s), changes the velocity at once by J / m
    VelocityChange  // m/s (rad/s), changes the velocity at once, whatever the mass
  };
  // Whether the object's transform is smoothed between steps for drawing.
  enum class Interpolation { None, Interpolate };

  // Axis locks along world axes, combined as bits.
  static constexpr uint32_t kFreezePositionX = 1u << 0;
  static constexpr uint32_t kFreezePositionY = 1u << 1;
  static constexpr uint32_t kFreezePositionZ = 1u << 2;
  static constexpr uint32_t kFreezeRotationX = 1u << 3;
  static constexpr uint32_t kFreezeRotationY = 1u << 4;
  static constexpr uint32_t kFreezeRotationZ = 1u << 5;
  static constexpr uint32_t kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;
  static constexpr uint32_t kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;

  Rigidbody();
  ~Rigidbody() override;

  // Kinematic bodies ignore forces and gravity and push dynamic ones; switching keeps the pose.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  // Whether the world's gravity pulls this body.
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  // kg, > 0; only dynamic bodies use it.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Bullet damping, fraction of velocity lost per second (0..1).
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  // The same for spin (0..1, default 0.05).
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);

  // Axis locks (kFreeze... bits). Freezing rotation also stops the current spin.
  uint32_t Constraints() const { return constraints_; }
  void SetConstraints(uint32_t constraints);
  bool FreezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool freeze);

  // Linear velocity of the centre of mass (m/s). Setting it on a kinematic body does nothing.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  // Angular velocity (rad/s, world axes).
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& angularVelocity);
  // Velocity (m/s) of the body's material at a world point: linear plus angular part.
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Pushes the centre of mass (units by ForceMode); wakes the body. Kinematic bodies ignore all three.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point (m), which also turns the body.
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  // Turns the body about world axes (N·m, or by ForceMode).
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // World pose of the object's origin as the physics world has it (m).
  Vec3 Position() const;
  Quat Rotation() const;
  // Both at once, for a caller that needs both: one read of the body's transform.
  void GetPose(Vec3& position, Quat& rotation) const { ReadObjectPose(position, rotation); }
  // Teleports body and transform at once (no velocity is derived, even for a kinematic body).
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  // Moves to the pose at the next step. A kinematic body travels there, so the world derives its velocity;
  // a dynamic one is placed there keeping its velocity. The transform follows after the step.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  // World centre of mass (m): the collider's centre for one collider, else the object's origin.
  Vec3 WorldCenterOfMass() const;

  // Interpolate smooths dynamic bodies and MovePosition / MoveRotation driven kinematic ones. Writing a
  // kinematic body's transform is a teleport: it is drawn where it was put, so a part that moves every
  // step goes through MovePosition / MoveRotation to be drawn with what it carries.
  Interpolation GetInterpolation() const { return interpolation_; }
  void SetInterpolation(Interpolation interpolation);

  // A dynamic body at rest for a while sleeps (costs nothing); a push, a velocity or a move wakes it.
  bool IsSleeping() const;
  void WakeUp();

  // True while the body is simulated (object active; dynamic, or with a collider or a joint).
  bool IsInWorld() const { return inWorld_; }
  // The world of the object's scene, once the body has joined it.
  PhysicsWorld* World() const { return world_; }
  // The colliders that make up the body (enabled ones, in attach order), and its trigger colliders.
  const std::vector<Collider*>& Solids() const { return solids_; }
  const std::vector<Collider*>& Triggers() const { return triggers_; }

 protected:
  void OnAttach() override;
  void OnActiveChanged(bool activeInHierarchy) override;
  void OnLayerChanged() override;
  void OnSceneChanged(Scene& from) override;
  void OnRemove() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class CharacterJoint;
  friend class ContactTracker;

  bool Wanted() const;
  // Joins, leaves or rebuilds so that the Bullet state matches the component's.
  void Refresh();
  void Join();
  void Leave();
  // Takes the body out of Bullet and puts it back (kind, shape or filter changed), keeping its pose (or
  // taking the transform's).
  void Rebuild(bool fromTransform);
  void BuildShape(const Vec3& scale);
  void ApplyFlags();
  void ApplyMass();
  void ApplyGravity();
  void ApplyFactors();
  void AddToBullet();
  void RemoveFromBullet();
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  Collider* SolidAt(int childIndex) const;
  // Object-origin pose <-> body (centre of mass) pose.
  void SetBodyPose(const Vec3& position, const Quat& rotation, bool resetMotion);
  void ReadObjectPose(Vec3& position, Quat& rotation) const;
  void Teleport(const Vec3& position, const Quat& rotation);
  void PlaceTriggers();
  void SuspendJoints();
  void ResumeJoints();

  // Called by the world around each step and each frame.
  void PreStep();
  void PostStep();
  void RestoreInterpolated();
  void WriteInterpolated(float alpha);

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> solids_;
  std::vector<Collider*> triggers_;
  std::vector<CharacterJoint*> joints_;  // joints that use this body, as their own or connected body
  std::vector<btCollisionObject*> addedTriggers_;  // trigger objects now in Bullet
  PhysicsWorld* world_ = nullptr;
  Vec3 comOffset_{0.0f};  // centre of mass in the object's rotated frame (m, scaled)
  Vec3 shapeScale_{1.0f};
  Vec3 movePosition_{0.0f};
  Quat moveRotation_ = kIdentityQuat;
  Vec3 previousPosition_{0.0f}, currentPosition_{0.0f}, writtenPosition_{0.0f};
  Quat previousRotation_ = kIdentityQuat, currentRotation_ = kIdentityQuat, writtenRotation_ = kIdentityQuat;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  uint32_t constraints_ = 0;
  uint32_t id_ = 0;
  int index_ = -1;  // in the world's body list
  Interpolation interpolation_ = Interpolation::None;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool inWorld_ = false;
  bool attached_ = false;
  bool rebuildNeeded_ = true;
  bool awakeBeforeStep_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool movedByMove_ = false;  // the last step moved this kinematic body by MovePosition / MoveRotation
  bool interpolationWritten_ = false;
};

}  // namespace romp
