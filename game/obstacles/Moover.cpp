#include "game/obstacles/Moover.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace romp {
namespace {

// The world position of a point given in t's parent, composed the way the physics world reads a
// transform's pose, so a part moved by its body is where the same transform would have put it.
Vec3 InWorld(const Transform& t, Vec3 local) {
  for (const Transform* parent = t.Parent(); parent; parent = parent->Parent()) {
    local = parent->localPosition + parent->localRotation * (parent->localScale * local);
  }
  return local;
}

}  // namespace

void Moover::OnStart() {
  posToMoove.clear();
  positions.clear();
  bodies.clear();
  // Empty slots are skipped, so targets and parts stay paired by index.
  objsToMoove.erase(std::remove_if(objsToMoove.begin(), objsToMoove.end(), [](const auto& t) { return !t; }),
                    objsToMoove.end());
  for (const Ref<Transform>& t : objsToMoove) {
    const Vec3 p = t->localPosition;
    posToMoove.emplace_back(reversed ? p.x + distance : p.x - distance, p.y, p.z);
    positions.push_back(p);
    Rigidbody* body = t->Owner().GetComponent<Rigidbody>();
    bodies.emplace_back(body && body->IsKinematic() ? body : nullptr);
  }
  if (randomStartPos) {
    for (size_t i = 0; i < objsToMoove.size(); ++i) {
      positions[i] = Lerp(positions[i], posToMoove[i], Random::Value());
      objsToMoove[i]->localPosition = positions[i];
    }
  }
}

void Moover::OnFixedUpdate() {
  for (size_t i = 0; i < objsToMoove.size() && i < posToMoove.size(); ++i) {
    Transform* t = objsToMoove[i].Get();
    if (!t) continue;
    Vec3& at = positions[i];
    at = MoveTowards(at, posToMoove[i], speed);
    if (glm::distance(at, posToMoove[i]) < 0.1f) posToMoove[i].x = -posToMoove[i].x;
    Rigidbody* body = bodies[i].Get();
    if (body && body->IsKinematic() && body->IsInWorld()) {
      body->MovePosition(InWorld(*t, at));
    } else {
      t->localPosition = at;
    }
  }
}

}  // namespace romp
