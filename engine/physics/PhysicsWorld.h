#pragma once
// The physics world of one scene, on Bullet (single precision). The frame loop calls FixedStep once per
// fixed step, after every behaviour's fixed-step hook: kinematic bodies take their transforms (or their
// pending moves), Bullet steps once, dynamic bodies write their transforms back, then contact and
// trigger reports go out. Obtain it with scene.System<PhysicsWorld>().
// A static collider on a layer that collides with nothing is only ever met by queries: it is kept in a
// collision world of its own beside the simulation, so it costs the step nothing and leaves the order in
// which the simulation meets its pairs (and so its results) as it was.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DebugLine.h"
#include "engine/core/Types.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneSystem.h"

class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionWorld;
class btCollisionDispatcher;
class btCollisionObject;
class btSphereShape;
class btVector3;

namespace romp {

class Scene;
class Transform;
class Collider;
class Rigidbody;
class ContactTracker;
class TriggerDispatcher;

class PhysicsWorld : public SceneSystem {
 public:
  using TriggerQuery = Physics::TriggerQuery;

  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  // One step of dt seconds (the frame loop passes the fixed step, 0.02 s).
  void FixedStep(float dt) override;
  // Places interpolating bodies' transforms between their last two steps, before the late hooks.
  void AfterUpdate() override;

  // The scene this world belongs to.
  Scene& GetScene() const { return scene_; }
  // m/s²; (0, -9.81, 0) unless changed.
  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);
  // Steps taken so far.
  int64_t StepCount() const { return steps_; }

  // --- Queries (see Physics for the shorthands over every live scene) ---
  // They see colliders where the last step left them (static ones and teleports at once); a ray that
  // starts inside a collider does not hit that collider.

  // The closest hit along the ray; direction need not be unit length.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = Physics::kInfinity, uint32_t layerMask = Layers::kAll,
               TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  // Whether the ray meets any collider at all. The search ends at the first one found, nearest or not,
  // so it costs less than Raycast where the distance does not matter; it sees what Raycast sees.
  bool RaycastAny(const Vec3& origin, const Vec3& direction, float maxDistance = Physics::kInfinity,
                  uint32_t layerMask = Layers::kAll, TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  // Every hit, nearest first, appended to hits; returns how many were appended.
  int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                 float maxDistance = Physics::kInfinity, uint32_t layerMask = Layers::kAll,
                 TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  // Sweeps a sphere of radius from origin along direction (need not be unit length) and reports the
  // first collider it would touch: hit.distance is how far the sphere's centre travels before touching,
  // hit.point the touching point. A collider the sphere starts in is reported at distance 0.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                  uint32_t layerMask = Layers::kAll, TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  // Whether any collider touches or overlaps the sphere.
  bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                   TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  // Every collider touching or overlapping the sphere, appended to out; returns how many were appended.
  int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                    uint32_t layerMask = Layers::kAll, TriggerQuery triggers = TriggerQuery::UseGlobal) const;

  // The outline of every collider in the world as coloured segments, appended to out. Colours: static
  // grey-green, dynamic yellow (grey when asleep), kinematic blue, triggers orange.
  void CollectDebugLines(std::vector<DebugLine>& out) const;

  // Counts, for tests and profiling.
  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  int StaticColliderCount() const { return static_cast<int>(statics_.size()); }
  int TouchingPairCount() const;  // contacts and trigger overlaps after the last step
  int TriggerPairCount() const;   // trigger overlaps only

  // The Bullet world itself, for what this layer does not cover.
  btDiscreteDynamicsWorld& Bullet() const { return *world_; }

  // Every world alive in the process.
  static const std::vector<PhysicsWorld*>& All();

 private:
  friend class Physics;
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterJoint;

  struct Filter;
  struct DebugDrawer;

  void AddStatic(Collider& c, const Vec3& position, const Quat& rotation);
  void RemoveStatic(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddObject(btCollisionObject& object, int layer);
  // Takes the object out of whichever collision world holds it.
  void RemoveObject(btCollisionObject& object);
  // Takes the collider's object out and back in (filter or shape changed).
  void ReaddObject(btCollisionObject& object, int layer);
  // Whether the object is in the collision world of the colliders only queries meet.
  bool InQueryOnly(const btCollisionObject& object) const;
  // Re-adds everything on the given layers after a change of the collision matrix.
  void RefreshLayers(uint32_t layers);
  void SyncStatics();
  // Visits every collider touching the sphere until visit returns false.
  template <class Visit>
  void QuerySphere(const Vec3& center, float radius, uint32_t layerMask, bool triggers, Visit&& visit) const;
  template <class F>
  void ContactTestParts(const btVector3& center, float radius, const btCollisionObject& object,
                        F&& onPart) const;
  float InterpolationAlpha();
  template <class F>
  void ForEachBodyParentsFirst(F&& f);
  ContactTracker& Tracker() { return *tracker_; }

  Scene& scene_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<TriggerDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  // The static colliders on layers that collide with nothing: for queries only.
  std::unique_ptr<btCollisionDispatcher> queryOnlyDispatcher_;
  std::unique_ptr<btBroadphaseInterface> queryOnlyBroadphase_;
  std::unique_ptr<btCollisionWorld> queryOnly_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<ContactTracker> tracker_;
  std::unique_ptr<btSphereShape> probeShape_;
  std::unique_ptr<btCollisionObject> probe_;
  std::unique_ptr<DebugDrawer> drawer_;
  // The world pose each static collider had when last read, beside its transform, so that the check for
  // moves walks one array; a root object's pose is its local values, compared without any arithmetic.
  struct StaticPose {
    const Transform* transform;
    Vec3 position;  // the pose the collider was last given
    Quat rotation;
    Vec3 scale;
    // The transform and each one above it as the pose was last worked out from them: while none of them
    // has moved, neither has the pose, and it need not be worked out again.
    struct Link {
      const Transform* transform;
      Vec3 position;
      Quat rotation;
      Vec3 scale;
    };
    std::vector<Link> chain;
  };
  // Whether a query on these layers may find something among the statics that meet nothing: the
  // runners' ground checks and the bots' rays mostly ask for layers none of them is on.
  bool QueryOnlyMayHold(uint32_t layerMask) const { return (queryOnlyLayers_ & layerMask) != 0; }
  uint32_t queryOnlyLayers_ = 0;  // the layers of what is in queryOnly_, or more
  std::vector<Collider*> statics_;
  std::vector<StaticPose> staticPoses_;  // by the same index
  std::vector<Rigidbody*> bodies_;
  std::vector<std::pair<int, int>> nested_;  // (depth, index in bodies_) of bodies below another object
  int64_t steps_ = 0;
  double alphaOffset_ = 0.0;
  int interpolating_ = 0;  // bodies in the world with interpolation on
  bool interpolationWritten_ = false;
};

}  // namespace romp
