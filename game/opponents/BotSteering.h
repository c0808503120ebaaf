#pragma once
// The navigation that the bots and the player's autopilot share: the walk over the waypoint graph, the
// jittered aim, the arrival draw, the steering smoothing and the three rays that call for a jump. Every
// draw goes through the game's one random source, in the order these are called.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Object.h"
#include "game/core/Waypoint.h"

namespace romp {

class Player;

namespace BotSteering {

// The next node to head for: a start node drawn uniformly while there is none yet, else one of the
// current node's successors drawn uniformly (each entry one chance), else (an end node) the current one.
// Destroyed entries are left out of both draws.
Waypoint* NextWaypoint(Waypoint* current, const std::vector<Ref<Waypoint>>& startWaypoints);

// The steering target of one frame towards node, from the runner's position. Draws the arrival
// threshold: inside the node's radius the runner arrives with probability (radius - d) / radius, and the
// target of that frame is zero. Otherwise the horizontal direction to the aim point (node position +
// noisePoint, or the node's forward + noisePoint for a direction-only node), shortened to length 1 when
// longer, so a runner slows down within a metre of its aim point.
struct Aim {
  Vec3 target{0.0f};
  bool arrived = false;
};
Aim AimAt(const Waypoint& node, const Vec3& position, const Vec3& noisePoint);

// A new aim offset for node: a uniform point of the unit ball, its x and z times the node's radius, y 0.
Vec3 DrawNoisePoint(const Waypoint& node);

// The smoothed input moves towards the target by the factor min(1, 4 * dt).
Vec3 Smooth(const Vec3& input, const Vec3& target, float dt);

// The yaw (degrees about +y, 0 along +z) of a horizontal direction.
float Yaw(const Vec3& direction);

// The height below which the runner goes back to its checkpoint; minus infinity without a checkpoint.
float FallHeight(const Player& runner);

// The three rays ahead of a runner standing at feet and facing forward, in the order they are cast: an
// obstacle at foot height or at knee height within rayDistance (against groundLayers) calls for a jump,
// and so does no ground below the point rayOffset ahead (against every layer but the one ray casts
// ignore and the one only the camera sees). Ground counts down to just below fallHeight: a runner that
// dropped onto anything lower would be sent back to its checkpoint, so looking further is wasted. Each ray
// only asks whether something is there, never how far, and trigger volumes never count: a checkpoint or a
// goal ahead is no wall and no floor.
struct JumpRay {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f};  // forward, or straight down
  float length = 0.0f;   // m; infinite for a runner without a checkpoint
  uint32_t layers = 0;
  bool jumpOnHit = true;  // a hit calls for a jump; else a miss does
};
std::array<JumpRay, 3> JumpRays(const Vec3& feet, const Vec3& forward, float rayDistance, float rayOffset,
                                uint32_t groundLayers, float fallHeight);

// Whether the jump rays call for a jump; the casting stops at the first ray that does.
bool SeesJump(const Vec3& feet, const Vec3& forward, float rayDistance, float rayOffset,
              uint32_t groundLayers, float fallHeight = -std::numeric_limits<float>::infinity());

}  // namespace BotSteering

}  // namespace romp
