/*
 * Answers game-code queries by asking the worlds of the active and persistent scenes in turn and
 * merging their results, and holds two process-wide settings: the layer matrix and the default for
 * triggers. Worlds read the matrix when objects are added, so an edit takes effect through
 * RefreshLayers, which puts the affected objects back with new masks. The trigger default is read
 * afresh by each query that passes UseGlobal. Closest-hit queries shrink the search distance from
 * world to world, while list queries clear the output once and let each world append.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace romp {
namespace {

// Row i holds a bit for each layer that layer i collides with. The rows are kept symmetric: a bit
// for layer b in row a is matched by one for a in row b. The table fills itself on first use, so
// it is ready whenever a world first asks.
std::array<uint32_t, Layers::kCount>& Matrix() {
  static std::array<uint32_t, Layers::kCount> rows = [] {
    std::array<uint32_t, Layers::kCount> r{};
    r.fill(Layers::kAll);
    return r;
  }();
  return rows;
}

bool gQueriesHitTriggers = true;

bool ValidLayer(int layer) {
  return layer >= 0 && layer < Layers::kCount;
}

// The worlds of the running manager's live scenes, in creation order.
template <class F>
void ForEachLiveWorld(F&& f) {
  // Without a running manager the callback is never called, so queries report nothing. Worlds of
  // scenes that are neither active nor persistent are passed over.
  SceneManager* m = SceneManager::Current();
  if (!m) return;
  const Scene* active = m->ActiveScene();
  const Scene* persistent = &m->PersistentScene();
  for (PhysicsWorld* w : PhysicsWorld::All()) {
    const Scene* s = &w->GetScene();
    if (s == active || s == persistent) f(*w);
  }
}

}  // namespace

// Edits both rows to keep the symmetry. Ignoring layers 3 and 5 clears 5 in row 3 and 3 in row 5.
// An invalid layer leaves everything as it was.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  auto& m = Matrix();
  const uint32_t before = m[static_cast<size_t>(layerA)];
  if (ignore) {
    m[static_cast<size_t>(layerA)] &= ~Layers::Bit(layerB);
    m[static_cast<size_t>(layerB)] &= ~Layers::Bit(layerA);
  } else {
    m[static_cast<size_t>(layerA)] |= Layers::Bit(layerB);
    m[static_cast<size_t>(layerB)] |= Layers::Bit(layerA);
  }
  // One row is enough to detect a change because the matrix is symmetric. Stopping here spares the
  // worlds a costly removal and re-adding of objects.
  if (m[static_cast<size_t>(layerA)] == before) return;
  for (PhysicsWorld* w : PhysicsWorld::All()) w->RefreshLayers(Layers::Bit(layerA) | Layers::Bit(layerB));
}

// An invalid layer counts as not ignored here, although LayerCollisionMask returns an empty mask
// for it.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return (Matrix()[static_cast<size_t>(layerA)] & Layers::Bit(layerB)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
  return ValidLayer(layer) ? Matrix()[static_cast<size_t>(layer)] : 0u;
}

void Physics::ResetLayerCollisionMatrix() {
  // Collects the layers whose row differs from the default, only to learn whether the worlds need
  // a refresh at all.
  uint32_t changed = 0;
  for (int i = 0; i < Layers::kCount; ++i) {
    if (Matrix()[static_cast<size_t>(i)] != Layers::kAll) changed |= Layers::Bit(i);
  }
  Matrix().fill(Layers::kAll);
  if (changed == 0) return;
  for (PhysicsWorld* w : PhysicsWorld::All()) w->RefreshLayers(Layers::kAll);
}

bool Physics::QueriesHitTriggers() {
  return gQueriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  gQueriesHitTriggers = hit;
}

bool Physics::CountsTriggers(TriggerQuery triggers) {
  switch (triggers) {
    case TriggerQuery::Ignore:
      return false;
    case TriggerQuery::Collide:
      return true;
    case TriggerQuery::UseGlobal:
      break;
  }
  return gQueriesHitTriggers;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      TriggerQuery triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, TriggerQuery triggers) {
  // The caller's hit is written only when something is found. If the first world hits at 12 m, the
  // second searches 12 m at most and must come in strictly nearer, so a tie keeps the earlier
  // world's hit.
  bool found = false;
  ForEachLiveWorld([&](PhysicsWorld& w) {
    RaycastHit h;
    // Each further world only needs to beat the best hit so far.
    if (w.Raycast(origin, direction, h, found ? hit.distance : maxDistance, layerMask, triggers) &&
        (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  });
  return found;
}

bool Physics::RaycastAny(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                         TriggerQuery triggers) {
  bool found = false;
  ForEachLiveWorld([&](PhysicsWorld& w) {
    // The short circuit skips the search in later worlds once one has found something.
    found = found || w.RaycastAny(origin, direction, maxDistance, layerMask, triggers);
  });
  return found;
}

int Physics::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  hits.clear();
  int worlds = 0;
  ForEachLiveWorld([&](PhysicsWorld& w) {
    w.RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
    ++worlds;
  });
  // Each world appends its own sorted run, so a single world needs no further work. The stable
  // sort keeps hits at equal distance in world order.
  if (worlds > 1) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  }
  return static_cast<int>(hits.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, TriggerQuery triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  bool found = false;
  ForEachLiveWorld([&](PhysicsWorld& w) {
    RaycastHit h;
    if (w.SphereCast(origin, radius, direction, h, found ? hit.distance : maxDistance, layerMask, triggers) &&
        (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
    }
  });
  return found;
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, TriggerQuery triggers) {
  bool found = false;
  ForEachLiveWorld(
      [&](PhysicsWorld& w) { found = found || w.CheckSphere(center, radius, layerMask, triggers); });
  return found;
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask,
                           TriggerQuery triggers) {
  out.clear();
  ForEachLiveWorld([&](PhysicsWorld& w) { w.OverlapSphere(center, radius, out, layerMask, triggers); });
  return static_cast<int>(out.size());
}

PhysicsWorld* Physics::ActiveWorld() {
  SceneManager* m = SceneManager::Current();
  // Null at any stage, whether no manager, no active scene or no world in it, gives null. The
  // persistent scene's world is not a fallback.
  Scene* s = m ? m->ActiveScene() : nullptr;
  return s ? s->FindSystem<PhysicsWorld>() : nullptr;
}

}  // namespace romp
