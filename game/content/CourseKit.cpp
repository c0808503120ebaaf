/*
 * Assembles race courses from scene objects and notes in one CourseLayout what the rest of the
 * game must find again. Visual makes a mesh with no collider, Block adds a box collider to it, and
 * the ground pieces are Blocks placed by their walking surface. The course logic and hazard
 * builders add behaviours on top and append to the layout: checkpoints, goals, jump volumes,
 * waypoints, start spots and hazard reaches. A reach is worked out once, from the spec and the
 * pose at build time, so moving or retuning a piece afterwards leaves its recorded reach behind.
 * The fall plane may be set before or after the checkpoints are added.
 */
#include "game/content/CourseKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/obstacles/BalancingPlatform.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/Pointer.h"
#include "game/obstacles/Rotator.h"

namespace romp {
namespace {

// Yaw in degrees that turns +z towards the horizontal part of direction.
float YawOf(const Vec3& direction) {
  // The arguments are x then z, not the usual y then x, so that 0 means +z: a direction of +x
  // gives 90 and -x gives -90. A vertical direction gives 0.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Half extents, in world axes, of a box of the given half extents turned by rotation.
Vec3 TurnedHalfSize(const Quat& rotation, const Vec3& half) {
  // glm matrices are indexed column first, so r[j][axis] is how much of the box's own axis j
  // points along the world axis. Summing absolute values finds the furthest corner: half extents
  // (4, 0.5, 1) turned 90 degrees about y become (1, 0.5, 4).
  const glm::mat3 r = glm::mat3_cast(rotation);
  Vec3 out(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    for (int j = 0; j < 3; ++j) out[axis] += std::abs(r[j][axis]) * half[j];
  }
  return out;
}

// The ends count as overlapping, so two ranges that merely touch give true.
bool Overlaps(float lo, float hi, float otherLo, float otherHi) {
  return lo <= otherHi && otherLo <= hi;
}

// A seesaw's stand: a ridge along x at height ridge, its sides sloping down along z to the floor at
// halfLength either side, width across. Bottom corners first, then the ridge.
std::vector<Vec3> StandCorners(float width, float ridge, float halfLength) {
  const float x = 0.5f * width;
  return {Vec3(-x, 0.0f, -halfLength), Vec3(x, 0.0f, -halfLength), Vec3(x, 0.0f, halfLength),
          Vec3(-x, 0.0f, halfLength),  Vec3(-x, ridge, 0.0f),      Vec3(x, ridge, 0.0f)};
}

// The stand with flat faces, each wound to face away from the middle.
MeshPtr StandMesh(const std::vector<Vec3>& c) {
  MeshBuilder b;
  // Two opposite bottom corners and both ridge ends average to a point inside the stand, at half
  // the ridge's height. The facing test below needs an inner point to measure from.
  const Vec3 middle = (c[0] + c[2] + c[4] + c[5]) * 0.25f;
  const auto face = [&](std::vector<Vec3> points) {
    Vec3 n = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
    // The middle of the first edge is enough, since any point on a face of a convex solid lies on
    // the outer side of its middle.
    const Vec3 centre = points[0] + (points[1] - points[0]) * 0.5f;
    if (glm::dot(n, centre - middle) < 0.0f) {
      std::reverse(points.begin(), points.end());
      n = -n;
    }
    std::vector<uint32_t> ids;
    // Vertices are added afresh for every face rather than shared, so each face keeps its own
    // normal and the edges look sharp.
    for (const Vec3& p : points) ids.push_back(b.AddVertex(p, n));
    // A fan from the first point: a triangle gives one, a four-cornered face gives two, (0, 1, 2)
    // and (0, 2, 3). This needs the points in order around the face.
    for (size_t i = 1; i + 1 < ids.size(); ++i) b.AddTriangle(ids[0], ids[i], ids[i + 1]);
  };
  face({c[0], c[1], c[5], c[4]});  // the slope towards -z
  face({c[3], c[2], c[5], c[4]});  // the slope towards +z
  face({c[0], c[3], c[4]});        // the ends
  face({c[1], c[2], c[5]});
  face({c[0], c[1], c[2], c[3]});  // the bottom
  return b.Build();
}

}  // namespace

// The margin widens the shape on all sides. A cylinder takes its radius from halfSize.x and
// ignores z: with radius 3 and margin 0.5, a point 2.5 off in both x and z is 3.54 away and
// outside, while a box of the same half size would contain it.
bool HazardReach::Contains(const Vec3& point, float margin) const {
  const Vec3 d = point - centre;
  if (std::abs(d.y) > halfSize.y + margin) return false;
  if (shape == Shape::Cylinder) return std::hypot(d.x, d.z) <= halfSize.x + margin;
  return std::abs(d.x) <= halfSize.x + margin && std::abs(d.z) <= halfSize.z + margin;
}

// Treats the body as an upright column standing on feet, so the height test compares ranges
// instead of one point. For a box the radius is added to each side separately, which slightly
// overstates the reach at the corners: a near miss there counts as a touch.
bool HazardReach::Touches(const Vec3& feet, float bodyRadius, float bodyHeight) const {
  if (!Overlaps(feet.y, feet.y + bodyHeight, centre.y - halfSize.y, centre.y + halfSize.y)) return false;
  const Vec3 d = feet - centre;
  if (shape == Shape::Cylinder) return std::hypot(d.x, d.z) <= halfSize.x + bodyRadius;
  return std::abs(d.x) <= halfSize.x + bodyRadius && std::abs(d.z) <= halfSize.z + bodyRadius;
}

// The layout lives on its own scene object and is created before any piece, since the builders
// write to it through layout_ without checking.
CourseKit::CourseKit(Scene& scene, const CourseStyle& style) : style(style), scene_(scene) {
  layout_ = &scene_.CreateObject("Course").AddComponent<CourseLayout>();
}

// --- Looks and ground -----------------------------------------------------------------------------------

SceneObject& CourseKit::Visual(const std::string& name, MeshPtr mesh, const Color& colour, const Vec3& at,
                               const Vec3& euler, SceneObject* parent) {
  // The position and angles are local to the parent, and are world values only when there is none.
  SceneObject& o = scene_.CreateObject(name, parent);
  o.GetTransform().localPosition = at;
  o.GetTransform().localRotation = Euler(euler);
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(colour.ToVec4()));
  return o;
}

// The corner radius follows the height up to a limit: a block 0.5 m high gets 0.15 m, one of 1 m
// or more gets 0.25 m. The collider is a plain box of the full size, so it reaches slightly past
// the rounded edges that are drawn.
SceneObject& CourseKit::Block(const std::string& name, const Vec3& at, const Vec3& size, const Color& colour,
                              const Vec3& euler, SceneObject* parent) {
  SceneObject& o = Visual(name, Primitives::RoundedBox(size, std::min(0.25f, size.y * 0.3f), 3), colour, at,
                          euler, parent);
  o.AddComponent<BoxCollider>(size);
  return o;
}

SceneObject& CourseKit::Block(const std::string& name, const Vec3& at, const Vec3& size) {
  return Block(name, at, size, style.accent);
}

// topCentre is on the walking surface, so the 1 m thick ground hangs below it. The underside is
// drawn only, set in half a metre on each side, and spans 0.7 m to 2.3 m below the top,
// overlapping the ground by 0.3 m so that no gap shows. Both sizes must exceed 1 m, or the
// underside has no extent left.
SceneObject& CourseKit::Island(const std::string& name, const Vec3& topCentre, const Vec2& size) {
  SceneObject& ground =
      Block(name + "Ground", topCentre - Vec3(0.0f, 0.5f, 0.0f), Vec3(size.x, 1.0f, size.y), style.floor);
  Visual(name + "Under", Primitives::RoundedBox(Vec3(size.x - 1.0f, 1.6f, size.y - 1.0f), 0.6f, 3),
         style.underside, topCentre - Vec3(0.0f, 1.5f, 0.0f));
  return ground;
}

SceneObject& CourseKit::Ramp(const std::string& name, const Vec3& foot, const Vec3& top, float width,
                             float thickness) {
  return Ramp(name, foot, top, width, thickness, style.accent);
}

SceneObject& CourseKit::Ramp(const std::string& name, const Vec3& foot, const Vec3& top, float width,
                             float thickness, const Color& colour) {
  const Vec3 d = top - foot;
  const float run = std::hypot(d.x, d.z);
  // The pitch is negative because a positive turn about x tips +z downwards. From (0, 0, 0) to (0,
  // 3, 4) the run is 4, the pitch about -36.9 degrees and the block 5 m long.
  const Vec3 euler(-glm::degrees(std::atan2(d.y, run)), YawOf(d), 0.0f);
  const Vec3 up = Euler(euler) * kWorldUp;
  // Lowered along the ramp's own up, not the world's, so the top face runs exactly through foot
  // and top whatever the slope or thickness.
  const Vec3 centre = (foot + top) * 0.5f - up * (0.5f * thickness);
  return Block(name, centre, Vec3(width, thickness, glm::length(d)), colour, euler);
}

std::vector<SceneObject*> CourseKit::Stairs(const std::string& name, const Vec3& foot, const Vec3& direction,
                                            const StairsSpec& spec) {
  // The direction needs a horizontal part; normalizing a vertical one would give NaN positions.
  const Vec3 along = glm::normalize(Vec3(direction.x, 0.0f, direction.z));
  const Vec3 euler(0.0f, YawOf(along), 0.0f);
  std::vector<SceneObject*> parts;
  for (int i = 0; i < spec.steps; ++i) {
    // Every step is a solid block from the floor up, not a slab, so there are no gaps beneath.
    // With a rise of 0.3 and a tread of 0.5, the third step is 0.9 m high and centred 1.25 m along
    // and 0.45 m up.
    const float h = spec.rise * float(i + 1);
    const Vec3 at = foot + along * (spec.tread * (float(i) + 0.5f)) + kWorldUp * (0.5f * h);
    parts.push_back(
        &Block(name, at, Vec3(spec.width, h, spec.tread), i % 2 ? spec.otherColour : spec.colour, euler));
  }
  if (spec.landing > 0.0f) {
    // The landing is level with the last step, so it adds depth but no further rise.
    const float h = spec.rise * float(spec.steps);
    const Vec3 at =
        foot + along * (spec.tread * float(spec.steps) + 0.5f * spec.landing) + kWorldUp * (0.5f * h);
    parts.push_back(&Block(name + "Top", at, Vec3(spec.width, h, spec.landing), spec.otherColour, euler));
  }
  return parts;
}

// --- Course logic --------------------------------------------------------------------------------------

void CourseKit::ApplyFallPlane(Checkpoint& checkpoint) const {
  // fallingHeight is a drop measured from the checkpoint's centre, while the fall plane is a world
  // height: a checkpoint at y = 5 over a plane at -10 gets 15. Moving the checkpoint later makes
  // the stored drop stale.
  checkpoint.fallingHeight = checkpoint.GetTransform().Position().y - layout_->fallPlane;
}

// Checkpoints hold a drop of their own, so those already placed are recomputed here; later ones
// pick up the new plane in AddCheckpoint.
void CourseKit::FallPlane(float height) {
  layout_->fallPlane = height;
  for (const CourseCheckpoint& c : layout_->checkpoints) {
    if (c.checkpoint) ApplyFallPlane(*c.checkpoint);
  }
}

Checkpoint& CourseKit::AddCheckpoint(const std::string& name, const Vec3& centre, const Vec3& size,
                                     float yaw) {
  // A little above the volume's floor, so the runner drops onto the ground rather than into it.
  return AddCheckpoint(name, centre, size, centre - Vec3(0.0f, 0.5f * size.y - 0.2f, 0.0f), yaw);
}

Checkpoint& CourseKit::AddCheckpoint(const std::string& name, const Vec3& centre, const Vec3& size,
                                     const Vec3& respawnPoint, float yaw) {
  // The yaw turns only the respawn pose; the trigger box itself stays aligned with the world axes.
  SceneObject& o = scene_.CreateObject(name);
  o.GetTransform().localPosition = centre;
  o.SetLayer(Layers::IgnoreRaycast);
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  Checkpoint& cp = o.AddComponent<Checkpoint>();
  Transform& respawn = scene_.CreateObject(name + "Respawn", &o).GetTransform();
  // Set as a world pose, because respawnPoint is in world space although the object is a child of
  // the checkpoint.
  respawn.SetPositionAndRotation(respawnPoint, Euler(0.0f, yaw, 0.0f));
  cp.respawnPoint = &respawn;
  // Must follow the placing of the checkpoint, whose height it reads.
  ApplyFallPlane(cp);
  layout_->checkpoints.push_back({&cp, respawn.Position(), respawn.Rotation()});
  return cp;
}

GoalTrigger& CourseKit::Goal(const std::string& name, const Vec3& floor, const Vec3& size, float yaw) {
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  SceneObject& o = scene_.CreateObject(name);
  o.GetTransform().SetPositionAndRotation(floor + kWorldUp * (0.5f * size.y), turn);
  o.SetLayer(Layers::IgnoreRaycast);
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  GoalTrigger& goal = o.AddComponent<GoalTrigger>();
  // The arch stands just outside the volume, so it frames the finish without narrowing it.
  const float post = 0.6f, bar = 0.6f;
  // For a volume 8 m wide and 4 m high, the posts are centred 4.3 m to either side and 4.6 m tall,
  // with their inner faces flush with the volume. The bar is 9.2 m long, so it ends level with the
  // posts' outer faces.
  for (const float side : {-1.0f, 1.0f}) {
    const Vec3 at = floor + turn * Vec3(side * (0.5f * size.x + 0.5f * post), 0.5f * (size.y + bar), 0.0f);
    Block(name + "Post", at, Vec3(post, size.y + bar, post), style.trim, Vec3(0.0f, yaw, 0.0f));
  }
  Block(name + "Bar", floor + turn * Vec3(0.0f, size.y + 0.5f * bar, 0.0f),
        Vec3(size.x + 2.0f * post, bar, post), style.hazard, Vec3(0.0f, yaw, 0.0f));
  layout_->goals.emplace_back(&goal);
  return goal;
}

// Only a trigger box and an entry in the layout: no behaviour is attached here, so whatever reacts
// to it has to find it through jumpVolumes.
SceneObject& CourseKit::JumpVolume(const std::string& name, const Vec3& centre, const Vec3& size) {
  SceneObject& o = scene_.CreateObject(name);
  o.GetTransform().localPosition = centre;
  o.SetLayer(Layers::IgnoreRaycast);
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  layout_->jumpVolumes.emplace_back(&o);
  return o;
}

SceneObject& CourseKit::WaypointNode(const std::string& name, const Vec3& at) {
  // The root is made on first use, so a course without waypoints has none. Nodes are listed in the
  // order of the calls.
  if (!layout_->waypointRoot) layout_->waypointRoot = &scene_.CreateObject("Waypoints");
  SceneObject& node = scene_.CreateObject(name, layout_->waypointRoot.Get());
  node.GetTransform().localPosition = at;  // the root stays at the origin
  layout_->waypointNodes.emplace_back(&node);
  return node;
}

const std::vector<Vec3>& CourseKit::StartGrid(const Vec3& backRowCentre, int count, int perRow, float spacing,
                                              float yaw) {
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  // Guards the modulo and division below against zero.
  perRow = std::max(1, perRow);
  // A second call replaces the earlier grid, and the returned reference is to this same list, so
  // its contents change too.
  layout_->startSpots.clear();
  for (int i = 0; i < count; ++i) {
    // Centres a full row on the given point: four per row at 2 m apart gives -3, -1, 1 and 3, and
    // each further row stands one spacing ahead. A last row that is not full fills from the
    // negative side and is not centred: six runners put two at -3 and -1.
    const float across = (float(i % perRow) - 0.5f * float(perRow - 1)) * spacing;
    layout_->startSpots.push_back(backRowCentre + turn * Vec3(across, 0.0f, spacing * float(i / perRow)));
  }
  layout_->startRotation = turn;
  return layout_->startSpots;
}

// --- Hazards --------------------------------------------------------------------------------------------

Rotator& CourseKit::Sweeper(const std::string& name, const Vec3& pivot, const SweeperSpec& spec) {
  SceneObject& o = scene_.CreateObject(name);
  o.GetTransform().localPosition = pivot;
  o.GetTransform().localRotation = Euler(0.0f, spec.startAngle, 0.0f);
  // One kinematic body whose colliders are the pole and the arm.
  const Vec3 poleCentre(0.0f, 0.5f * spec.poleHeight, 0.0f), armCentre(0.0f, spec.armHeight, 0.0f);
  // The arm is centred on the pole, so armLength is the full span from tip to tip.
  const Vec3 arm(spec.armLength, spec.armThickness, spec.armThickness);
  o.AddComponent<CylinderCollider>(spec.poleRadius, spec.poleHeight, poleCentre);
  o.AddComponent<BoxCollider>(arm, armCentre);
  Rotator& rotator = o.AddComponent<Rotator>();
  rotator.rotationSpeed = Vec3(0.0f, spec.degreesPerSecond, 0.0f);
  rotator.canKnockDown = spec.knocksDown;
  Visual("Pole", Primitives::Cylinder(spec.poleRadius, spec.poleHeight), style.hazard, poleCentre, Vec3(0.0f),
         &o);
  Visual("Arm", Primitives::RoundedBox(arm, 0.2f, 3), style.trim, armCentre, Vec3(0.0f), &o);

  // The reach covers a whole turn, not the arm's current angle: a cylinder from the pivot's height
  // up to the higher of pole and arm. Its radius goes to the arm's corners, so a 6 m arm 0.4 m
  // thick reaches hypot(3, 0.2), just over 3 m. The space under the arm counts as well.
  const float top = std::max(spec.poleHeight, spec.armHeight + 0.5f * spec.armThickness);
  HazardReach reach{name, HazardReach::Shape::Cylinder, pivot + Vec3(0.0f, 0.5f * top, 0.0f), Vec3(0.0f), &o};
  reach.halfSize =
      Vec3(std::max(spec.poleRadius, std::hypot(0.5f * spec.armLength, 0.5f * spec.armThickness)), 0.5f * top,
           0.0f);
  reach.halfSize.z = reach.halfSize.x;
  layout_->hazards.push_back(reach);
  return rotator;
}

Moover& CourseKit::Shuttle(const std::string& name, const Vec3& top, const ShuttleSpec& spec) {
  // The rail's x is the travel; the platform shuttles along it.
  const Vec3 travel = glm::normalize(Vec3(spec.travel.x, 0.0f, spec.travel.z));
  // YawOf aims +z, so 90 degrees are taken off to aim +x instead: travel along +x needs no turn,
  // travel along +z needs -90.
  const Quat turn = Euler(0.0f, YawOf(travel) - 90.0f, 0.0f);
  const Vec3 centre = top - Vec3(0.0f, 0.5f * spec.size.y, 0.0f);
  SceneObject& rail = scene_.CreateObject(name + "Rail");
  rail.GetTransform().localPosition = centre;
  rail.GetTransform().localRotation = turn;
  Moover& moover = rail.AddComponent<Moover>();
  moover.distance = spec.distance;
  moover.speed = spec.stepLength;
  moover.randomStartPos = spec.randomStart;

  // Placed at the rail's origin as its child, so the platform takes the rail's turn and its size.x
  // lies along the travel.
  SceneObject& platform = Block(name, Vec3(0.0f), spec.size, style.carrier, Vec3(0.0f), &rail);
  platform.SetLayer(Layers::NameToLayer("Platform"));
  Rigidbody& body = platform.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  body.SetInterpolation(Rigidbody::Interpolation::Interpolate);
  moover.objsToMoove = {&platform.GetTransform()};
  Obstacle& carry = platform.AddComponent<Obstacle>();
  carry.rb = &body;
  carry.applyVelocity = true;
  carry.ignoreY = true;

  // Allows for the travel distance to either side of the centre plus half the platform: 3 m of
  // distance and a 2 m platform give 4 m. The reach box has no rotation of its own, so a diagonal
  // rail gets a world-aligned box larger than the strip it sweeps.
  const Vec3 half(spec.distance + 0.5f * spec.size.x, 0.5f * spec.size.y, 0.5f * spec.size.z);
  layout_->hazards.push_back({name, HazardReach::Shape::Box, centre, TurnedHalfSize(turn, half), &rail});
  return moover;
}

BalancingPlatform& CourseKit::Seesaw(const std::string& name, const Vec3& floor, const SeesawSpec& spec) {
  // A degree inside the limit, and a centimetre under the plank lying at that tilt: the plank, which
  // the limiter holds, never touches it.
  const float limit = glm::radians(spec.maxTilt - 1.0f);
  const float ridge = spec.height - 0.5f * spec.size.y / std::cos(limit) - 0.01f;
  // A plank set too low leaves no room for a ridge, and a maxTilt of one degree or less would make
  // the tangent zero or negative. Either way the seesaw is built without a stand.
  if (ridge > 0.0f && limit > 0.0f) {
    const float width = spec.pivotSize.x > 0.0f ? spec.pivotSize.x : spec.size.x;
    // The mesh and the hull collider share these corners, so what is seen is what is hit.
    const std::vector<Vec3> corners = StandCorners(width, ridge, ridge / std::tan(limit));
    SceneObject& stand = Visual(name + "Stand", StandMesh(corners), style.underside, floor);
    stand.AddComponent<ConvexHullCollider>(corners);
  }
  const Vec3 centre = floor + Vec3(0.0f, spec.height, 0.0f);
  SceneObject& plank = Block(name, centre, spec.size, style.trim);
  Rigidbody& body = plank.AddComponent<Rigidbody>();
  body.SetMass(spec.mass);
  body.SetAngularDrag(spec.angularDrag);
  // It may only tip about x, around its middle.
  body.SetConstraints(Rigidbody::kFreezePosition | Rigidbody::kFreezeRotationY | Rigidbody::kFreezeRotationZ);
  BalancingPlatform& balance = plank.AddComponent<BalancingPlatform>();
  balance.maxX = spec.maxTilt;
  balance.rb = &body;

  const float tilt = glm::radians(spec.maxTilt);
  const float halfLength = 0.5f * spec.size.z, halfThickness = 0.5f * spec.size.y;
  // Covers every tilt up to the maximum. A plank 6 m long and 0.4 m thick at 20 degrees reaches 3
  // * 0.342 + 0.2 * 0.940, about 1.21 m above and below its middle. Along z the half diagonal is
  // used, the furthest a corner can get at any angle.
  const Vec3 half(0.5f * spec.size.x, halfLength * std::sin(tilt) + halfThickness * std::cos(tilt),
                  std::hypot(halfLength, halfThickness));
  layout_->hazards.push_back({name, HazardReach::Shape::Box, centre, half, &plank});
  return balance;
}

Obstacle& CourseKit::Bumper(const std::string& name, const Vec3& floor, const BumperSpec& spec) {
  const float ringTube = 0.18f;
  SceneObject& o = Visual(name, Primitives::Cylinder(spec.radius, spec.height), style.hazard,
                          floor + Vec3(0.0f, 0.5f * spec.height, 0.0f));
  o.AddComponent<CylinderCollider>(spec.radius, spec.height);
  Obstacle& bounce = o.AddComponent<Obstacle>();
  bounce.bounce = true;
  bounce.bounciness = spec.bounciness;  // pushed every step of the contact
  // Measured from the post's middle, so the ring sits at seven eighths of its height. It has no
  // collider, though the reach below includes its tube.
  Visual(name + "Ring", Primitives::Torus(spec.radius, ringTube), style.trim,
         Vec3(0.0f, 0.375f * spec.height, 0.0f), Vec3(0.0f), &o);

  // The ring stands a little proud of the post's top.
  const float top = std::max(spec.height, (0.5f + 0.375f) * spec.height + ringTube);
  HazardReach reach{name, HazardReach::Shape::Cylinder, floor + Vec3(0.0f, 0.5f * top, 0.0f), Vec3(0.0f), &o};
  reach.halfSize = Vec3(spec.radius + ringTube, 0.5f * top, spec.radius + ringTube);
  layout_->hazards.push_back(reach);
  return bounce;
}

// Decoration only: it gets no collider and no entry in the layout.
Pointer& CourseKit::Marker(const std::string& name, const Vec3& at, const MarkerSpec& spec) {
  SceneObject& marker = scene_.CreateObject(name);
  marker.GetTransform().localPosition = at;
  Pointer& pointer = marker.AddComponent<Pointer>();
  Visual("Arrow", Primitives::Cone(0.6f, 1.0f), style.hazard, Vec3(0.0f), Vec3(180.0f, 0.0f, 0.0f), &marker);
  SceneObject& star =
      Visual("Fan", Primitives::Torus(0.7f, 0.12f), style.trim, Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f), &marker);
  // The pointer is handed the ring alone as its fan; the cone is left as a plain child of the
  // marker.
  pointer.fan = &star.GetTransform();
  pointer.rotationSpeed = Vec3(0.0f, spec.spin, 0.0f);
  pointer.moveSpeed = spec.bobSpeed;
  pointer.moveMagnitude = spec.bobHeight;
  return pointer;
}

}  // namespace romp
