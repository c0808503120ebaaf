#pragma once
// Engine-wide physics settings (the layer collision matrix, whether queries see triggers) and query
// shorthands for game code that runs against the worlds of the live scenes.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

namespace romp {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  // Whether a query counts trigger volumes; UseGlobal follows QueriesHitTriggers().
  enum class TriggerQuery { UseGlobal, Ignore, Collide };

  static constexpr float kGravity = -9.81f;  // default vertical gravity of a new world (m/s²)
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // --- Layer collision matrix (symmetric; every pair collides until told otherwise) ---

  // Stops (or restarts) contacts and trigger reports between the two layers, in every live world at once.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that the given layer collides with, as a mask.
  static uint32_t LayerCollisionMask(int layer);
  // Every layer collides with every layer again.
  static void ResetLayerCollisionMatrix();

  // The default for TriggerQuery::UseGlobal; true unless changed.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Resolves UseGlobal to Ignore or Collide.
  static bool CountsTriggers(TriggerQuery triggers);

  // --- Queries over every live scene (the persistent one and the active one) ---
  // direction need not be unit length; maxDistance is in metres along it.

  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = Layers::kAll, TriggerQuery triggers = TriggerQuery::UseGlobal);
  // The closest hit, written to hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                      TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Whether anything lies along the ray, in any live scene; stops at the first collider it finds (see
  // PhysicsWorld::RaycastAny).
  static bool RaycastAny(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                         uint32_t layerMask = Layers::kAll, TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every hit, nearest first, into hits (cleared first); returns the count.
  static int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                                            TriggerQuery triggers = TriggerQuery::UseGlobal);
  // The first collider a sphere of radius swept from origin along direction would touch; hit.distance
  // is how far its centre travels before touching (see PhysicsWorld::SphereCast).
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                         TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Whether any collider touches or overlaps the sphere (centre, radius in metres).
  static bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                          TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every collider touching or overlapping the sphere, into out (cleared first); returns the count.
  static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                           uint32_t layerMask = Layers::kAll,
                           TriggerQuery triggers = TriggerQuery::UseGlobal);

  // The world of the running manager's active scene, if it has one.
  static PhysicsWorld* ActiveWorld();
};

}  // namespace romp
