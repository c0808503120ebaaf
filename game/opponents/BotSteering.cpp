/*
 * Computes the steering of a runner from the waypoint graph, random draws and ray casts, and keeps
 * no state of its own. A caller picks a node with NextWaypoint, draws an aim offset for it, then
 * turns each AimAt target into input through Smooth. SeesJump casts the rays that JumpRays lays
 * out, with FallHeight as the natural source of their lower bound.
 */
#include "game/opponents/BotSteering.h"

#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/Player.h"
#include "game/core/GameLayers.h"

namespace romp {
namespace BotSteering {

namespace {
// Range must leave out its upper bound here, or the index could run past the end. An empty list
// returns null without using up a random number.
template <class T>
T* Draw(const std::vector<T*>& from) {
  if (from.empty()) return nullptr;
  return from[static_cast<size_t>(Random::Range(0, static_cast<int>(from.size())))];
}
}  // namespace

Waypoint* NextWaypoint(Waypoint* current, const std::vector<Ref<Waypoint>>& startWaypoints) {
  if (!current) {
    std::vector<Waypoint*> starts;
    for (const Ref<Waypoint>& w : startWaypoints) {
      if (Waypoint* live = w.Get()) starts.push_back(live);
    }
    return Draw(starts);
  }
  Waypoint* next = Draw(current->LiveSuccessors());
  return next ? next : current;
}

Aim AimAt(const Waypoint& node, const Vec3& position, const Vec3& noisePoint) {
  // Drawn on every call, even far from the node. With radius 2 and distance 0.5 the runner arrives
  // when r is at most 1.5, so in 75 % of the draws.
  const float r = Random::Range(0.0f, node.radius);
  const Vec3 at = node.Position();
  if (glm::distance(position, at) <= node.radius - r) return {Vec3(0.0f), true};
  Vec3 target = node.directionOnly ? node.Forward() + noisePoint : (at + noisePoint) - position;
  target.y = 0.0f;
  const float length = glm::length(target);
  // Shorter vectors stay as they are, which also avoids dividing by zero on top of the aim point.
  if (length > 1.0f) target /= length;
  return {target, false};
}

Vec3 DrawNoisePoint(const Waypoint& node) {
  const Vec3 p = Random::InsideUnitSphere();
  return Vec3(p.x * node.radius, 0.0f, p.z * node.radius);
}

// At dt = 0.02 the input covers 8 % of the gap; from dt = 0.25 on the cap makes it land on the
// target instead of overshooting.
Vec3 Smooth(const Vec3& input, const Vec3& target, float dt) {
  return input + (target - input) * std::min(1.0f, 4.0f * dt);
}

// x comes first because the angle is measured from +z: (1, 0, 0) gives 90.
float Yaw(const Vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

float FallHeight(const Player& runner) {
  const Checkpoint* checkpoint = runner.checkpoint.Get();
  if (!checkpoint) return -std::numeric_limits<float>::infinity();
  return checkpoint->GetTransform().Position().y - checkpoint->fallingHeight;
}

std::array<JumpRay, 3> JumpRays(const Vec3& feet, const Vec3& forward, float rayDistance, float rayOffset,
                                uint32_t groundLayers, float fallHeight) {
  // Ground this little below the fall height still counts, so rounding never loses a floor at its level.
  constexpr float kBelowFall = 0.5f;
  const uint32_t everythingSeen =
      Layers::kAll & ~Layers::Bit(Layers::IgnoreRaycast) & ~Layers::Bit(kCameraOnlyLayer);
  // The downward ray starts 0.75 above the feet. With feet at y = 2 and a fall height of -3 its
  // length is 2.75 + 3.5 = 6.25.
  const Vec3 ahead = feet + kWorldUp * 0.75f + forward * rayOffset;
  return {{
      {feet + kWorldUp * 0.25f, forward, rayDistance, groundLayers, true},
      {feet + kWorldUp * 0.75f, forward, rayDistance, groundLayers, true},
      {ahead, -kWorldUp, ahead.y - (fallHeight - kBelowFall), everythingSeen, false},
  }};
}

bool SeesJump(const Vec3& feet, const Vec3& forward, float rayDistance, float rayOffset,
              uint32_t groundLayers, float fallHeight) {
  for (const JumpRay& ray : JumpRays(feet, forward, rayDistance, rayOffset, groundLayers, fallHeight)) {
    const bool hit =
        Physics::RaycastAny(ray.origin, ray.direction, ray.length, ray.layers, Physics::TriggerQuery::Ignore);
    // A wall ray calls for a jump when it hits, the ground ray when it misses.
    if (hit == ray.jumpOnHit) return true;
  }
  return false;
}

}  // namespace BotSteering
}  // namespace romp
