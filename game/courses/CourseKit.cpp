/*
 * Builds a course in a scene piece by piece: ground, checkpoints, the goal, moving hazards,
 * falling tiles and rows of doors or blocks. A builder method creates the objects with their
 * meshes, colliders and behaviour components. What it puts down as ground, hazard reach,
 * checkpoint, goal or graph node it also notes in one shared CourseLayout, which the course check
 * is run on. Solid pieces go through SolidBlock, drawn ones mostly through Visual. Order matters
 * twice: the fall plane must be set before cannons are built, and random draws follow the order of
 * building.
 */
#include "game/courses/CourseKit.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PropertyAnimator.h"
#include "engine/animation/PropertyClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/VariantPicker.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CourseEffects.h"
#include "game/art/GameParticles.h"
#include "game/art/GameSounds.h"
#include "game/obstacles/AutoDestroy.h"
#include "game/obstacles/BalancingPlatform.h"
#include "game/obstacles/Dispenser.h"
#include "game/obstacles/Hexagon.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/Pointer.h"
#include "game/obstacles/Rotator.h"
#include "game/obstacles/Doorway.h"
#include "game/obstacles/DoorwayDoor.h"
#include "game/obstacles/Platform.h"

namespace romp {
namespace {

// Yaw in degrees that turns +z towards the horizontal part of direction.
float YawOf(const Vec3& direction) {
  // Yaw runs from +z towards +x, so x is the sine part and comes first: +z gives 0, +x gives 90
  // and -x gives -90. Height is ignored.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Half extents, in world axes, of a box of the given half extents turned by rotation.
Vec3 TurnedHalfSize(const Quat& rotation, const Vec3& half) {
  const glm::mat3 r = glm::mat3_cast(rotation);
  Vec3 out(0.0f);
  // The extent along a world axis is the sum of what each turned box axis adds to it; the absolute
  // value keeps opposite signs from cancelling. Half extents (4, 1, 2) turned by a yaw of 90
  // become (2, 1, 4). glm matrices are indexed column first, so r[j][axis] is the world component
  // of the box's own axis j.
  for (int axis = 0; axis < 3; ++axis) {
    for (int j = 0; j < 3; ++j) out[axis] += std::abs(r[j][axis]) * half[j];
  }
  return out;
}

bool Overlaps(float lo, float hi, float otherLo, float otherHi) {
  // Ends count as inside, so ranges that only touch, such as 0 to 1 and 1 to 2, overlap.
  return lo <= otherHi && otherLo <= hi;
}

// A seesaw's stand: a ridge along x at height ridge, its sides sloping down along z to the floor at
// halfLength either side, width across. Bottom corners first, then the ridge.
std::vector<Vec3> StandCorners(float width, float ridge, float halfLength) {
  const float x = 0.5f * width;
  // StandMesh picks corners by index, so the order is fixed: 0 and 1 on the floor at -z, 2 and 3
  // on the floor at +z, 4 and 5 the ridge's ends at -x and +x.
  return {Vec3(-x, 0.0f, -halfLength), Vec3(x, 0.0f, -halfLength), Vec3(x, 0.0f, halfLength),
          Vec3(-x, 0.0f, halfLength),  Vec3(-x, ridge, 0.0f),      Vec3(x, ridge, 0.0f)};
}

// The stand with flat faces, each wound to face away from the middle.
MeshPtr StandMesh(const std::vector<Vec3>& c) {
  MeshBuilder b;
  // Corners 0 and 2 are diagonal opposites on the floor, and 4 and 5 end the ridge, so their mean
  // lies inside the stand, halfway up below the ridge.
  const Vec3 middle = (c[0] + c[2] + c[4] + c[5]) * 0.25f;
  const auto face = [&](std::vector<Vec3> points) {
    Vec3 n = glm::normalize(glm::cross(points[1] - points[0], points[2] - points[0]));
    // One point on the face is enough to tell which side the normal is on, so the middle of the
    // first edge serves. When the normal points inwards, the corner order and the normal are
    // flipped together, which keeps winding and shading in agreement.
    const Vec3 centre = points[0] + (points[1] - points[0]) * 0.5f;
    if (glm::dot(n, centre - middle) < 0.0f) {
      std::reverse(points.begin(), points.end());
      n = -n;
    }
    std::vector<uint32_t> ids;
    // Each face adds its own vertices, so no normal is shared across an edge. The fan needs a
    // convex outline with its corners in order; four corners give the triangles 0-1-2 and 0-2-3.
    for (const Vec3& p : points) ids.push_back(b.AddVertex(p, n));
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

bool HazardReach::Contains(const Vec3& point, float margin) const {
  const Vec3 d = point - centre;
  // For a cylinder halfSize.x is the radius and halfSize.z is not read. The margin widens the
  // reach on every side, and a point exactly on the widened border is inside.
  if (std::abs(d.y) > halfSize.y + margin) return false;
  if (shape == Shape::Cylinder) return std::hypot(d.x, d.z) <= halfSize.x + margin;
  return std::abs(d.x) <= halfSize.x + margin && std::abs(d.z) <= halfSize.z + margin;
}

bool HazardReach::Touches(const Vec3& feet, float bodyRadius, float bodyHeight) const {
  // The body is an upright cylinder standing on feet, so its height range is compared first.
  // Against a box the radius simply widens both sides, which is generous at the corners: a body of
  // radius 0.5 that is 0.5 off a corner both ways counts as touching, although the corner is 0.71
  // away.
  if (!Overlaps(feet.y, feet.y + bodyHeight, centre.y - halfSize.y, centre.y + halfSize.y)) return false;
  const Vec3 d = feet - centre;
  if (shape == Shape::Cylinder) return std::hypot(d.x, d.z) <= halfSize.x + bodyRadius;
  return std::abs(d.x) <= halfSize.x + bodyRadius && std::abs(d.z) <= halfSize.z + bodyRadius;
}

CourseKit::CourseKit(Scene& scene, const CourseStyle& style) : style(style), scene_(scene) {
  // The layout is a component in the scene itself, so CheckCourseLayout can find it there after
  // the kit is gone.
  layout_ = &scene_.CreateObject("Course").AddComponent<CourseLayout>();
}

// --- Looks and ground -----------------------------------------------------------------------------------

SceneObject& CourseKit::Visual(const std::string& name, MeshPtr mesh, const Color& colour, const Vec3& at,
                               const Vec3& euler, SceneObject* parent) {
  // With a parent, position and turn are relative to it; without one they are world values. Euler
  // angles are in degrees.
  SceneObject& o = scene_.CreateObject(name, parent);
  o.GetTransform().localPosition = at;
  o.GetTransform().localRotation = Euler(euler);
  // Top-level pieces are ground, stands and the like; the renderer lets the few that move go.
  o.AddComponent<MeshRenderer>(std::move(mesh), Material::Colored(colour.ToVec4())).standsStill =
      parent == nullptr;
  return o;
}

SceneObject& CourseKit::CameraStop(SceneObject& part) {
  SetUpCharacterLayers();
  // The stop is a child object because a layer belongs to a whole object: the part keeps its own
  // layer while the stop's colliders sit on the camera's. It follows the part's position and turn.
  // The caller adds the colliders, shaped like what is drawn.
  SceneObject& stop = scene_.CreateObject(part.name + "CameraStop", &part);
  stop.SetLayer(kCameraOnlyLayer);
  return stop;
}

std::vector<Vec3> CourseKit::ConePoints(float radius, float height, int segments) {
  // The tip comes first, then the base ring. The origin is at mid-height, so a cone of height 1
  // runs from -0.5 to 0.5.
  std::vector<Vec3> points{Vec3(0.0f, 0.5f * height, 0.0f)};
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * glm::pi<float>() * float(i) / float(segments);
    points.emplace_back(radius * std::cos(a), -0.5f * height, radius * std::sin(a));
  }
  return points;
}

SceneObject& CourseKit::SolidBlock(const std::string& name, const Vec3& at, const Vec3& size,
                                   const Color& colour, const Vec3& euler, SceneObject* parent) {
  // The rounding follows the thickness so that thin slabs keep a flat face: a block 1 m high gets
  // 0.25, one 0.2 m high gets 0.06. The collider below stays a sharp box of the full size.
  SceneObject& o = Visual(name, Primitives::RoundedBox(size, std::min(0.25f, size.y * 0.3f), 3), colour, at,
                          euler, parent);
  o.AddComponent<BoxCollider>(size);
  // Only a piece without a parent is noted as ground, since only then is its position a world
  // position. Movers add their own entry covering the whole travel. The piece's kind is left to
  // the caller, so that islands, ramps and steps can each record their own.
  if (!parent) layout_->grounds.push_back({name, at, 0.5f * size, Euler(euler), false});
  return o;
}

GroundPiece& CourseKit::Record(SceneObject& object, GroundPiece::Kind kind) {
  // Callers that fill in more fields do so through the returned reference at once, before another
  // piece is recorded.
  return layout_->pieces.emplace_back(GroundPiece{object.name, kind, &object});
}

SceneObject& CourseKit::Block(const std::string& name, const Vec3& at, const Vec3& size, const Color& colour,
                              const Vec3& euler, SceneObject* parent) {
  SceneObject& o = SolidBlock(name, at, size, colour, euler, parent);
  // A part of something else moves or stands with it.
  if (!parent) Record(o, GroundPiece::Kind::Block);
  return o;
}

SceneObject& CourseKit::Block(const std::string& name, const Vec3& at, const Vec3& size) {
  return Block(name, at, size, style.accent);
}

SceneObject& CourseKit::Island(const std::string& name, const Vec3& topCentre, const Vec2& size) {
  // The slab is 1 m thick and hangs below topCentre, so its walkable face is exactly at the height
  // given. The y of size is the extent along z.
  SceneObject& ground = SolidBlock(name + "Ground", topCentre - Vec3(0.0f, 0.5f, 0.0f), Vec3(size.x, 1.0f, size.y),
                                   style.floor, Vec3(0.0f), nullptr);
  // The record takes the island's plain name in place of the object's name with its suffix.
  Record(ground, GroundPiece::Kind::Island).name = name;
  // The underside is drawn 0.5 m in from the slab on each side and runs from 0.7 to 2.3 m below
  // the top. It starts above the slab's bottom at 1 m, so no gap shows between them. An island
  // must be wider than 1 m both ways for this size to stay positive.
  const Vec3 rim(size.x - 1.0f, 1.6f, size.y - 1.0f);
  SceneObject& under = Visual(name + "Under", Primitives::RoundedBox(rim, 0.6f, 3), style.underside,
                              topCentre - Vec3(0.0f, 1.5f, 0.0f));
  CameraStop(under).AddComponent<BoxCollider>(rim);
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
  // A positive turn about x tips +z downwards, hence the minus sign for a ramp that climbs from
  // foot to top.
  const Vec3 euler(-glm::degrees(std::atan2(d.y, run)), YawOf(d), 0.0f);
  const Vec3 up = Euler(euler) * kWorldUp;
  // foot and top lie on the walking surface, so the box's middle is half a thickness below their
  // midpoint, measured along the ramp's own up. From (0, 0, 0) to (0, 3, 4) with thickness 1, up
  // is (0, 0.8, -0.6), the length is 5 and the centre is (0, 1.1, 2.3).
  const Vec3 centre = (foot + top) * 0.5f - up * (0.5f * thickness);
  SceneObject& ramp = SolidBlock(name, centre, Vec3(width, thickness, glm::length(d)), colour, euler, nullptr);
  GroundPiece& piece = Record(ramp, GroundPiece::Kind::Ramp);
  piece.foot = foot;
  piece.top = top;
  return ramp;
}

std::vector<SceneObject*> CourseKit::Stairs(const std::string& name, const Vec3& foot, const Vec3& direction,
                                            const StairsSpec& spec) {
  // Only the horizontal part of direction counts, and it must not be zero, or there is nothing to
  // normalise.
  const Vec3 along = glm::normalize(Vec3(direction.x, 0.0f, direction.z));
  const Vec3 euler(0.0f, YawOf(along), 0.0f);
  std::vector<SceneObject*> parts;
  for (int i = 0; i < spec.steps; ++i) {
    // Each step is a full column from the foot's level up to its own tread, so no space is left
    // under the stairs. With rise 0.3 and tread 0.5 the third step is 0.9 high, its middle 1.25
    // along and 0.45 up.
    const float h = spec.rise * float(i + 1);
    const Vec3 at = foot + along * (spec.tread * (float(i) + 0.5f)) + kWorldUp * (0.5f * h);
    parts.push_back(&SolidBlock(name, at, Vec3(spec.width, h, spec.tread), i % 2 ? spec.otherColour : spec.colour,
                                euler, nullptr));
    Record(*parts.back(), GroundPiece::Kind::Step);
  }
  // The landing begins where the last tread ends and is level with the last step. A landing of
  // zero or less adds nothing.
  if (spec.landing > 0.0f) {
    const float h = spec.rise * float(spec.steps);
    const Vec3 at =
        foot + along * (spec.tread * float(spec.steps) + 0.5f * spec.landing) + kWorldUp * (0.5f * h);
    parts.push_back(&SolidBlock(name + "Top", at, Vec3(spec.width, h, spec.landing), spec.otherColour, euler,
                                nullptr));
    Record(*parts.back(), GroundPiece::Kind::Step);
  }
  return parts;
}

// --- Course logic --------------------------------------------------------------------------------------

void CourseKit::ApplyFallPlane(Checkpoint& checkpoint) const {
  // The checkpoint stores a drop below itself, not a world height. With its middle at y 2 and the
  // plane at -8 it gets 10, so checkpoints at different heights still share one plane.
  checkpoint.fallingHeight = checkpoint.GetTransform().Position().y - layout_->fallPlane;
}

void CourseKit::FallPlane(float height) {
  // Checkpoints already built are updated and later ones read the new value, so this may come
  // before or after them. A cannon is different: it copies the plane when it is built and does not
  // see a later change.
  layout_->fallPlane = height;
  for (const CourseCheckpoint& c : layout_->checkpoints) {
    if (c.checkpoint) ApplyFallPlane(*c.checkpoint);
  }
}

// Without a respawn point of its own, the checkpoint respawns 0.2 m above the bottom of its
// volume: a volume 4 m high centred at y 2 gives y 0.2.
Checkpoint& CourseKit::AddCheckpoint(const std::string& name, const Vec3& centre, const Vec3& size,
                                     float yaw) {
  // A little above the volume's floor, so the runner drops onto the ground rather than into it.
  return AddCheckpoint(name, centre, size, centre - Vec3(0.0f, 0.5f * size.y - 0.2f, 0.0f), yaw);
}

Checkpoint& CourseKit::AddCheckpoint(const std::string& name, const Vec3& centre, const Vec3& size,
                                     const Vec3& respawnPoint, float yaw) {
  // The volume keeps to the world axes; yaw turns only the respawn pose, which is the way a runner
  // faces on return.
  SceneObject& o = scene_.CreateObject(name);
  o.GetTransform().localPosition = centre;
  o.SetLayer(Layers::IgnoreRaycast);
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  Checkpoint& cp = o.AddComponent<Checkpoint>();
  Transform& respawn = scene_.CreateObject(name + "Respawn", &o).GetTransform();
  // The respawn object is a child of the volume, but its pose is given in world terms, so it is
  // set through the world setter and not as a local position.
  respawn.SetPositionAndRotation(respawnPoint, Euler(0.0f, yaw, 0.0f));
  cp.respawnPoint = &respawn;
  // This needs the volume's final position, so it must follow the placement above.
  ApplyFallPlane(cp);
  layout_->checkpoints.push_back({&cp, respawn.Position(), respawn.Rotation()});
  return cp;
}

GoalTrigger& CourseKit::Goal(const std::string& name, const Vec3& floor, const Vec3& size, float yaw) {
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  SceneObject& o = scene_.CreateObject(name);
  // floor is the middle of the volume's base, so the trigger is lifted by half its height.
  o.GetTransform().SetPositionAndRotation(floor + kWorldUp * (0.5f * size.y), turn);
  o.SetLayer(Layers::IgnoreRaycast);
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  GoalTrigger& goal = o.AddComponent<GoalTrigger>();
  // The arch stands just outside the volume, so it frames the finish without narrowing it.
  const float post = 0.6f, bar = 0.6f;
  for (const float side : {-1.0f, 1.0f}) {
    // For a volume 6 wide and 4 high the posts stand at 3.3 either side and are 4.6 tall. The bar
    // spans 7.2, from the outer face of one post to that of the other, with its underside at the
    // volume's top. All three are solid blocks and are recorded as pieces of the course.
    const Vec3 at = floor + turn * Vec3(side * (0.5f * size.x + 0.5f * post), 0.5f * (size.y + bar), 0.0f);
    Block(name + "Post", at, Vec3(post, size.y + bar, post), style.trim, Vec3(0.0f, yaw, 0.0f));
  }
  Block(name + "Bar", floor + turn * Vec3(0.0f, size.y + 0.5f * bar, 0.0f),
        Vec3(size.x + 2.0f * post, bar, post), style.hazard, Vec3(0.0f, yaw, 0.0f));
  layout_->goals.emplace_back(&goal);
  return goal;
}

SceneObject& CourseKit::JumpVolume(const std::string& name, const Vec3& centre, const Vec3& size) {
  SceneObject& o = scene_.CreateObject(name);
  o.GetTransform().localPosition = centre;
  o.SetLayer(Layers::IgnoreRaycast);
  // The box is only a trigger and gets no behaviour here; the layout's list is what marks it as a
  // jump volume.
  o.AddComponent<BoxCollider>(size).SetTrigger(true);
  layout_->jumpVolumes.emplace_back(&o);
  return o;
}

SceneObject& CourseKit::WaypointNode(const std::string& name, const Vec3& at) {
  // The root is made with the first node, so a course without nodes has none. The node returned is
  // bare: CourseGraph::Node and the door and block rows add the Waypoint component themselves.
  if (!layout_->waypointRoot) layout_->waypointRoot = &scene_.CreateObject("Waypoints");
  SceneObject& node = scene_.CreateObject(name, layout_->waypointRoot.Get());
  node.GetTransform().localPosition = at;  // the root stays at the origin
  layout_->waypointNodes.emplace_back(&node);
  return node;
}

const std::vector<Vec3>& CourseKit::StartGrid(const Vec3& backRowCentre, int count, int perRow, float spacing,
                                              float yaw) {
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  // At least one to a row, since the count is divided by it below.
  perRow = std::max(1, perRow);
  // A second call replaces the grid, it does not add to it.
  layout_->startSpots.clear();
  for (int i = 0; i < count; ++i) {
    // Rows fill from the back, and each is centred as if it were full, so a short front row stays
    // to one side. With 4 to a row and spacing 2, the places across are -3, -1, 1 and 3, and spot
    // 5 is at -1 across and 2 forward.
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
  const Vec3 arm(spec.armLength, spec.armThickness, spec.armThickness);
  o.AddComponent<CylinderCollider>(spec.poleRadius, spec.poleHeight, poleCentre);
  // The arm is centred on the pole, so it reaches half its length to both sides.
  o.AddComponent<BoxCollider>(arm, armCentre);
  Rotator& rotator = o.AddComponent<Rotator>();
  rotator.rotationSpeed = Vec3(0.0f, spec.degreesPerSecond, 0.0f);
  rotator.canKnockDown = spec.knocksDown;
  // Without knocking down, the rotator keeps its own default throw speed.
  if (spec.knocksDown) rotator.throwSpeed = spec.throwSpeed;
  Visual("Pole", Primitives::Cylinder(spec.poleRadius, spec.poleHeight), style.hazard, poleCentre, Vec3(0.0f),
         &o);
  Visual("Arm", Primitives::RoundedBox(arm, 0.2f, 3), style.trim, armCentre, Vec3(0.0f), &o);

  // The reach runs from the pivot up to whichever is higher, the pole's top or the arm's upper
  // edge.
  const float top = std::max(spec.poleHeight, spec.armHeight + 0.5f * spec.armThickness);
  HazardReach reach{name, HazardReach::Shape::Cylinder, pivot + Vec3(0.0f, 0.5f * top, 0.0f), Vec3(0.0f), &o};
  // The radius is that of the circle swept by the arm's corners, not just its ends: length 6 and
  // thickness 0.8 give 3.03. A short arm inside a thick pole leaves the pole's radius to count.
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
  // YawOf turns +z towards the travel, but here the x axis must lie along it, and x is itself at
  // yaw 90, hence the difference. Travel along +x needs no turn.
  const Quat turn = Euler(0.0f, YawOf(travel) - 90.0f, 0.0f);
  const Vec3 centre = top - Vec3(0.0f, 0.5f * spec.size.y, 0.0f);
  SceneObject& rail = scene_.CreateObject(name + "Rail");
  rail.GetTransform().localPosition = centre;
  rail.GetTransform().localRotation = turn;
  Moover& moover = rail.AddComponent<Moover>();
  moover.distance = spec.distance;
  moover.speed = spec.stepLength;
  moover.randomStartPos = spec.randomStart;

  // As a child of the rail the platform is not noted as ground by SolidBlock, so the whole travel
  // is noted further down.
  SceneObject& platform = Block(name, Vec3(0.0f), spec.size, style.carrier, Vec3(0.0f), &rail);
  platform.SetLayer(Layers::NameToLayer("Platform"));
  Rigidbody& body = platform.AddComponent<Rigidbody>();
  // Kinematic: the mover sets the platform's place, and contacts do not push it.
  body.SetKinematic(true);
  body.SetInterpolation(Rigidbody::Interpolation::Interpolate);
  moover.objsToMoove = {&platform.GetTransform()};
  Obstacle& carry = platform.AddComponent<Obstacle>();
  carry.rb = &body;
  carry.applyVelocity = true;
  carry.ignoreY = true;

  // The mover's distance counts to either side of the rail's middle: distance 4 and a platform 3
  // long cover 5.5 each way. The hazard entry needs a box along the world axes, so this one is
  // turned first; the ground entry keeps the rail's turn and is marked as moving.
  const Vec3 half(spec.distance + 0.5f * spec.size.x, 0.5f * spec.size.y, 0.5f * spec.size.z);
  layout_->hazards.push_back({name, HazardReach::Shape::Box, centre, TurnedHalfSize(turn, half), &rail});
  layout_->grounds.push_back({name, centre, half, turn, true});
  return moover;
}

BalancingPlatform& CourseKit::Seesaw(const std::string& name, const Vec3& floor, const SeesawSpec& spec) {
  // A degree inside the limit, and a centimetre under the plank lying at that tilt: the plank, which
  // the limiter holds, never touches it.
  const float limit = glm::radians(spec.maxTilt - 1.0f);
  // Half the thickness is divided by the cosine because the underside of a tilted plank is that
  // far below its middle, measured straight down. Height 1, thickness 0.4 and maxTilt 21 give a
  // limit of 20 degrees and a ridge at 0.777.
  const float ridge = spec.height - 0.5f * spec.size.y / std::cos(limit) - 0.01f;
  // A plank too low for a ridge, or a maxTilt of 1 degree or less, gets no stand at all.
  if (ridge > 0.0f && limit > 0.0f) {
    const float width = spec.pivotSize.x > 0.0f ? spec.pivotSize.x : spec.size.x;
    // Dividing by the tangent gives the slopes the angle of limit, so the plank at that tilt lies
    // parallel to them. The ridge at 0.777 puts the foot of each slope 2.13 from the middle.
    const std::vector<Vec3> corners = StandCorners(width, ridge, ridge / std::tan(limit));
    SceneObject& stand = Visual(name + "Stand", StandMesh(corners), style.underside, floor);
    stand.AddComponent<ConvexHullCollider>(corners);
  }
  const Vec3 centre = floor + Vec3(0.0f, spec.height, 0.0f);
  SceneObject& plank = Block(name, centre, spec.size, style.trim);
  // Block has just added the plank as the last ground entry, so nothing may add ground between the
  // two lines.
  layout_->grounds.back().moving = layout_->grounds.back().tips = true;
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
  // The box holds the plank at its full tilt either way. A plank 8 long and 0.4 thick at 30
  // degrees reaches 4 * 0.5 + 0.2 * 0.87 = 2.17 up and down. Lengthwise the half diagonal is used,
  // the furthest a corner can get at any tilt.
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
  // The ring sits on the post as a child, 0.375 of the height above its middle, which is 0.875 of
  // the height above the floor. It is drawn only; the collider is the bare post.
  Visual(name + "Ring", Primitives::Torus(spec.radius, ringTube), style.trim,
         Vec3(0.0f, 0.375f * spec.height, 0.0f), Vec3(0.0f), &o);

  // The ring stands a little proud of the post's top.
  const float top = std::max(spec.height, (0.5f + 0.375f) * spec.height + ringTube);
  HazardReach reach{name, HazardReach::Shape::Cylinder, floor + Vec3(0.0f, 0.5f * top, 0.0f), Vec3(0.0f), &o};
  reach.halfSize = Vec3(spec.radius + ringTube, 0.5f * top, spec.radius + ringTube);
  layout_->hazards.push_back(reach);
  return bounce;
}

Pointer& CourseKit::Marker(const std::string& name, const Vec3& at, const MarkerSpec& spec) {
  SceneObject& marker = scene_.CreateObject(name);
  marker.GetTransform().localPosition = at;
  Pointer& pointer = marker.AddComponent<Pointer>();
  SceneObject& arrow = Visual("Arrow", Primitives::Cone(0.6f, 1.0f), style.hazard, Vec3(0.0f),
                              Vec3(180.0f, 0.0f, 0.0f), &marker);
  // The hull has the same radius and height as the drawn cone, and as a child of the arrow it is
  // turned upside down with it. Change both together.
  CameraStop(arrow).AddComponent<ConvexHullCollider>(ConePoints(0.6f, 1.0f));
  const float ringRadius = 0.7f, ringTube = 0.12f;
  SceneObject& star = Visual("Fan", Primitives::Torus(ringRadius, ringTube), style.trim,
                             Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f), &marker);
  // The ring spins about its own axis: a disc round it, on the marker itself, stays its shape.
  CameraStop(marker).AddComponent<CylinderCollider>(ringRadius + ringTube, 2.0f * ringTube,
                                                    Vec3(0.0f, 1.0f, 0.0f));
  pointer.fan = &star.GetTransform();
  pointer.rotationSpeed = Vec3(0.0f, spec.spin, 0.0f);
  pointer.moveSpeed = spec.bobSpeed;
  pointer.moveMagnitude = spec.bobHeight;
  return pointer;
}

namespace {

// Smallest box, in world axes, holding every point; empty input gives a zero box at the origin.
void BoundsOf(const std::vector<Vec3>& points, Vec3& centre, Vec3& half) {
  Vec3 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < points.size(); ++i) {
    lo = i ? glm::min(lo, points[i]) : points[i];
    hi = i ? glm::max(hi, points[i]) : points[i];
  }
  centre = 0.5f * (lo + hi);
  half = 0.5f * (hi - lo);
}

// The rotation that turns +y onto the unit vector to.
Quat TurnUpTo(const Vec3& to) {
  const float c = glm::dot(kWorldUp, to);
  // Close to straight up or down the cross product is almost zero and gives no usable axis, so
  // those directions are answered directly: no turn, or a half turn about x.
  if (c > 0.9999f) return kIdentityQuat;
  if (c < -0.9999f) return glm::angleAxis(glm::pi<float>(), Vec3(1.0f, 0.0f, 0.0f));
  return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(kWorldUp, to)));
}

// The looks of a cannon ball: one is drawn for every ball the cannon loads.
void AddBallLooks(VariantPicker& picker, float radius, const CourseStyle& style) {
  const Color red = style.hazard, orange = Color::FromHex(0xFF9A3CFF), pink = Color::FromHex(0xFF5FB4FF);
  auto ball = [](SceneObject& at, const char* name, float r, const Color& c) -> SceneObject& {
    SceneObject& o = at.GetScene().CreateObject(name, &at);
    o.AddComponent<MeshRenderer>(Primitives::Sphere(r, 20, 14), Material::Colored(c.ToVec4()));
    return o;
  };
  // The templates run later, when a ball is loaded, so they capture by value: the parameters and
  // the local colours are gone by then. The looks add meshes only, and the ball's one collider
  // comes from Cannon.
  picker.AddVariant(Template("Plain", [=](SceneObject& root) {
    ball(root, "Ball", radius, red);
    SceneObject& band = root.GetScene().CreateObject("Band", &root);
    band.AddComponent<MeshRenderer>(Primitives::Torus(radius * 0.97f, radius * 0.1f),
                                    Material::Colored(style.trim.ToVec4()));
  }));
  picker.AddVariant(Template("Spiky", [=](SceneObject& root) {
    ball(root, "Ball", radius * 0.85f, orange);
    const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& a : axes) {
      SceneObject& spike = root.GetScene().CreateObject("Spike", &root);
      // The spike's middle is on the surface of the smaller ball, so it runs from 0.6 to 1.1 of
      // the radius: its base is hidden inside and its tip stands out.
      spike.GetTransform().localPosition = a * (radius * 0.85f);
      spike.GetTransform().localRotation = TurnUpTo(a);
      spike.AddComponent<MeshRenderer>(Primitives::Cone(radius * 0.3f, radius * 0.5f, 10),
                                       Material::Colored(style.trim.ToVec4()));
    }
  }));
  picker.AddVariant(Template("Dotted", [=](SceneObject& root) {
    ball(root, "Ball", radius, pink);
    for (int i = 0; i < 8; ++i) {
      // Eight dots, 45 degrees apart, alternate below and above the middle. Normalising puts them
      // all at the same distance from the centre, sunk far enough that only a cap of each shows.
      const float yaw = glm::radians(45.0f * float(i)), lift = (i % 2 ? 0.45f : -0.45f);
      const Vec3 at = glm::normalize(Vec3(std::sin(yaw), lift, std::cos(yaw))) * (radius * 0.93f);
      SceneObject& dot = root.GetScene().CreateObject("Dot", &root);
      dot.GetTransform().localPosition = at;
      dot.AddComponent<MeshRenderer>(Primitives::Sphere(radius * 0.18f, 10, 8),
                                     Material::Colored(Color::White.ToVec4()));
    }
  }));
}

Template PuffTemplate() {
  return Template("Puff",
                  [](SceneObject& root) { root.AddComponent<ParticleEmitter>(GameParticles::Puff()); });
}

}  // namespace

Dispenser& CourseKit::Cannon(const std::string& name, const Vec3& floor, const CannonSpec& spec) {
  // Only the heading is taken from aim, the climb comes from elevation; an aim straight up or down
  // has no heading to normalise.
  const Vec3 flat = glm::normalize(Vec3(spec.aim.x, 0.0f, spec.aim.z));
  const float yaw = YawOf(flat);
  // The dispenser fires along its own up axis: tip +y over towards the aim.
  const Quat turn = Euler(90.0f - spec.elevation, yaw, 0.0f);
  // An elevation of 0 tips +y by the full 90 degrees, so the shot is level; an elevation of 90
  // leaves it pointing straight up.
  const Vec3 fire = turn * kWorldUp;
  const float barrelLength = 1.6f, barrelRadius = spec.ballRadius + 0.12f;
  const Vec3 muzzle = floor + Vec3(0.0f, spec.muzzleHeight, 0.0f);

  // The base is solid; the barrel is only drawn, so a ball leaves it freely.
  const float baseHeight = std::max(0.2f, spec.muzzleHeight - barrelRadius - spec.ballRadius - 0.35f);
  Block(name + "Base", floor + Vec3(0.0f, 0.5f * baseHeight, 0.0f) - flat * 0.5f,
        Vec3(1.3f, baseHeight, 1.3f), style.underside, Vec3(0.0f, yaw, 0.0f));

  SceneObject& o = scene_.CreateObject(name);
  // The object's origin is the barrel's middle, so it is set back by half a length to bring the
  // mouth to the muzzle point.
  o.GetTransform().SetPositionAndRotation(muzzle - fire * (0.5f * barrelLength), turn);
  Visual("Barrel", Primitives::Cylinder(barrelRadius, barrelLength), style.hazard, Vec3(0.0f), Vec3(0.0f),
         &o);
  Visual("Rim", Primitives::Torus(barrelRadius, 0.1f), style.trim, Vec3(0.0f, 0.5f * barrelLength, 0.0f),
         Vec3(0.0f), &o);
  SceneObject& barrel = CameraStop(o);
  barrel.AddComponent<CylinderCollider>(barrelRadius, barrelLength);
  barrel.AddComponent<CylinderCollider>(barrelRadius + 0.1f, 0.2f, Vec3(0.0f, 0.5f * barrelLength, 0.0f));
  // The holder bears the name the dispenser defines and sits at the barrel's mouth.
  SceneObject& holder = scene_.CreateObject(std::string(Dispenser::kHolderName), &o);
  holder.GetTransform().localPosition = Vec3(0.0f, 0.5f * barrelLength, 0.0f);

  Dispenser& dispenser = o.AddComponent<Dispenser>();
  // A random draw made while building: adding, removing or moving one changes what the pieces
  // built afterwards get from the same random state.
  dispenser.shootingDelay = spec.shootingDelay + Random::Range(0.0f, spec.delayJitter);
  dispenser.power = spec.power;
  dispenser.randomPowerMinMultiplier = spec.minMultiplier;
  dispenser.randomPowerMaxMultiplier = spec.maxMultiplier;
  dispenser.particlePrefab = PuffTemplate();
  const float fallPlane = layout_->fallPlane;
  const CourseStyle look = style;
  // A ball's life counts from its load: its growth and wait in the barrel come before its flight.
  const float life = 1.0f / Dispenser::kGrowRate + dispenser.shootingDelay + spec.lifetime;
  // Balls are made long after this method returns, so the template holds copies of the spec, the
  // fall plane and the colours.
  dispenser.projectilePrefab = Template(name + "Ball", [spec, fallPlane, look, life](SceneObject& root) {
    root.AddComponent<SphereCollider>(spec.ballRadius);
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetMass(spec.ballMass);
    body.SetInterpolation(Rigidbody::Interpolation::Interpolate);
    Obstacle& hit = root.AddComponent<Obstacle>();
    hit.rb = &body;
    hit.canKnockDown = true;
    AutoDestroy& end = root.AddComponent<AutoDestroy>();
    end.height = fallPlane;
    end.time = life;
    end.destroyParticle = PuffTemplate();
    VariantPicker& picker = root.AddComponent<VariantPicker>();
    picker.pickOnCreate = false;  // the cannon picks each ball's look as it loads it
    AddBallLooks(picker, spec.ballRadius, look);
  });

  // The balls' flight at the weakest and the strongest shot, until their life ends or they are under the
  // fall plane; every point grown by a ball's radius.
  std::vector<Vec3> points;
  for (const Vec3& corner : {Vec3(-0.65f, 0.0f, -0.65f), Vec3(0.65f, baseHeight, 0.65f)})
    points.push_back(floor - flat * 0.5f + Euler(0.0f, yaw, 0.0f) * corner);
  // The gravity constant carries its own sign, so its term is added to the path below.
  const float g = Physics::kGravity;
  for (const float f :
       {spec.minMultiplier, 0.5f * (spec.minMultiplier + spec.maxMultiplier), spec.maxMultiplier}) {
    // Power is an impulse, so the speed is power divided by mass: power 20, multiplier 1 and mass
    // 2 give 10 m/s along the barrel.
    const Vec3 v = fire * (spec.power * f / spec.ballMass);
    for (float t = 0.0f; t <= spec.lifetime; t += 0.01f) {
      const Vec3 p = muzzle + v * t + Vec3(0.0f, 0.5f * g * t * t, 0.0f);
      if (p.y < fallPlane) break;
      // Two opposite corners are enough, since BoundsOf only looks at the smallest and largest
      // value on each axis.
      for (const Vec3& d : {Vec3(1, 1, 1), Vec3(-1, -1, -1)}) points.push_back(p + d * spec.ballRadius);
    }
  }
  // The barrel's ends are added with the rim's extra width, as the flight starts only at the
  // muzzle and leaves the barrel behind it out.
  for (const float end : {-0.5f, 0.5f}) {
    const Vec3 c = o.GetTransform().Position() + fire * (end * barrelLength);
    for (const Vec3& d : {Vec3(1, 1, 1), Vec3(-1, -1, -1)}) points.push_back(c + d * (barrelRadius + 0.1f));
  }
  HazardReach reach{name, HazardReach::Shape::Box, Vec3(0.0f), Vec3(0.0f), &o};
  BoundsOf(points, reach.centre, reach.halfSize);
  layout_->hazards.push_back(reach);
  return dispenser;
}

Moover& CourseKit::Pusher(const std::string& name, const Vec3& centre, const PusherSpec& spec) {
  const Vec3 size(3.0f, 1.2f, 0.8f);
  SceneObject& rail = scene_.CreateObject(name + "Rail");
  // The rail is not turned, so the wall always travels along world x. centre is at floor level:
  // the wall is lifted by half its height to stand on it.
  rail.GetTransform().localPosition = centre;
  Moover& moover = rail.AddComponent<Moover>();
  moover.distance = spec.distance;
  moover.speed = 0.06f;  // 3 m/s
  moover.reversed = spec.reversed;
  moover.randomStartPos = true;
  SceneObject& wall = Block(name, Vec3(0, 0.5f * size.y, 0), size, style.hazard, Vec3(0.0f), &rail);
  Rigidbody& body = wall.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  body.SetInterpolation(Rigidbody::Interpolation::Interpolate);
  Obstacle& knock = wall.AddComponent<Obstacle>();
  knock.rb = &body;
  knock.canKnockDown = true;
  moover.objsToMoove = {&wall.GetTransform()};
  // The wall is a child and so is not noted as ground. Its reach covers the travel to both sides
  // plus half its 3 m width: distance 4 gives 5.5.
  layout_->hazards.push_back({name, HazardReach::Shape::Box, centre + Vec3(0, 0.5f * size.y, 0),
                              Vec3(spec.distance + 0.5f * size.x, 0.5f * size.y, 0.5f * size.z), &rail});
  return moover;
}

Vec3 CourseKit::TileCentre(const Vec3& front, float yaw, const TileFieldSpec& spec, int column, int row) {
  // The grid is laid out for slightly larger hexagons that touch, and the gap is what the real
  // radius leaves free. Radius 1.9 and gap 0.173 give r = 2.
  const float r = spec.radius + spec.gap / std::sqrt(3.0f);  // neighbours' middles are sqrt(3) r apart
  const float across = (float(column) - 0.5f * float(spec.columns - 1)) * 1.5f * r;
  // Odd columns are shifted by half a row so that the hexagons interlock. With r = 2 columns are 3
  // apart and rows 3.46, and a neighbour in the next column is hypot(3, 1.73) = 3.46 away, the
  // same as in its own. The first half row makes the field begin at front.
  const float along = (float(row) + 0.5f + (column % 2 ? 0.5f : 0.0f)) * std::sqrt(3.0f) * r;
  return front + Euler(0.0f, yaw, 0.0f) * Vec3(across, 0.0f, along);
}

std::vector<Hexagon*> CourseKit::FallingTiles(const std::string& name, const Vec3& front, float yaw,
                                              const TileFieldSpec& spec) {
  // Tremble, then drop out of sight; the tile is switched off once it is far below.
  auto clip = std::make_shared<PropertyClip>("Drop");
  std::vector<PropertyClip::Key<Vec3>> shake;
  for (int i = 0; i <= 6; ++i) {
    // The first and last keys are at rest, so the shake starts and ends without a jump. With
    // shakeTime 0.6 there is a key every 0.1 s, switching sides between them.
    const float side = (i % 2 ? 1.0f : -1.0f) * (i == 0 || i == 6 ? 0.0f : 0.06f);
    shake.push_back({spec.shakeTime * float(i) / 6.0f, Vec3(side, 0.0f, -side)});
  }
  shake.push_back({spec.shakeTime + spec.dropTime, Vec3(0.0f, -spec.dropDepth, 0.0f)});
  // The track finds its target by name under the slot, so the child created below must be called
  // "Tile". Positions are local to the slot, which lets all tiles share this one clip.
  clip->AddLocalPosition("Tile", shake, PropertyClip::Ease::Linear);
  clip->AddActive("Tile", {{0.0f, true}, {spec.shakeTime + spec.dropTime, false}});

  const Material red = Material::Colored(style.hazard.ToVec4());
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  SceneObject& field = scene_.CreateObject(name);
  field.GetTransform().SetPositionAndRotation(front, turn);
  std::vector<Hexagon*> tiles;
  std::vector<Vec3> points;
  for (int row = 0; row < spec.rows; ++row) {
    for (int column = 0; column < spec.columns; ++column) {
      const Vec3 top = TileCentre(front, yaw, spec, column, row);
      // The hexagon's mover stays put; the animated tile below it does the trembling and the drop.
      SceneObject& slot = scene_.CreateObject(name + "Slot", &field);
      slot.GetTransform().SetPositionAndRotation(top - Vec3(0.0f, 0.5f * spec.thickness, 0.0f), turn);
      SceneObject& tile = scene_.CreateObject("Tile", &slot);
      const Color colour = (row + column) % 2 ? style.floor : style.carrier;
      tile.AddComponent<MeshRenderer>(Primitives::HexPrism(spec.radius, spec.thickness),
                                      Material::Colored(colour.ToVec4()));
      tile.AddComponent<ConvexHullCollider>(ConvexHullCollider::Prism(6, spec.radius, spec.thickness));
      // Kinematic, so that gravity leaves the tile alone and only the clip lowers it.
      tile.AddComponent<Rigidbody>().SetKinematic(true);
      PropertyAnimator& drop = slot.AddComponent<PropertyAnimator>(clip);
      // The animator starts switched off, or every tile would drop as soon as the course is built.
      // The hexagon is given it to work with.
      drop.SetEnabled(false);
      Hexagon& hex = tile.AddComponent<Hexagon>();
      hex.animator = &drop;
      hex.meshRenderer = tile.GetComponent<MeshRenderer>();
      hex.redMat = red;
      // Tiles are returned row by row: the one at a given row and column has index row * columns +
      // column.
      tiles.push_back(&hex);
      for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * float(i));
        const Vec3 corner = top + turn * Vec3(spec.radius * std::cos(a), 0.0f, spec.radius * std::sin(a));
        points.push_back(corner);
        // The lower point is the tile's underside at the end of the drop, so the reach covers the
        // whole fall.
        points.push_back(corner - Vec3(0.0f, spec.thickness + spec.dropDepth, 0.0f));
      }
    }
  }
  HazardReach reach{name, HazardReach::Shape::Box, Vec3(0.0f), Vec3(0.0f), &field};
  BoundsOf(points, reach.centre, reach.halfSize);
  reach.halfSize += Vec3(0.1f);  // the tremble
  layout_->hazards.push_back(reach);
  return tiles;
}

std::vector<Doorway*> CourseKit::DoorRow(const std::string& name, const Vec3& floor, float yaw,
                                         const DoorRowSpec& spec) {
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  const Vec3 euler(0.0f, yaw, 0.0f);
  const int n = std::max(1, spec.doorways);
  // One doorway and one pillar repeat along the row, with an extra pillar to close it. Three
  // doorways 2 wide with pillars of 0.5 give a pitch of 2.5 and a width of 8: pillars at -3.75,
  // -1.25, 1.25 and 3.75, doorways at -2.5, 0 and 2.5.
  const float pitch = spec.doorWidth + spec.pillarWidth;
  const float width = float(n) * pitch + spec.pillarWidth;
  const float wallHeight = spec.doorHeight + 0.6f, depth = 0.5f;
  auto at = [&](float across, float up) { return floor + turn * Vec3(across, up, 0.0f); };

  // Pillars at both ends and between doorways, and the lintel over them all, clear of the leaves.
  for (int i = 0; i <= n; ++i) {
    const float x = (float(i) - 0.5f * float(n)) * pitch;
    Block(name + "Pillar", at(x, 0.5f * wallHeight), Vec3(spec.pillarWidth, wallHeight, depth + 0.2f),
          spec.frame, euler);
  }
  // The lintel hangs from the top of the wall and ends 0.05 above the door height, so it is 0.55
  // high.
  const float lintel = wallHeight - spec.doorHeight - 0.05f;
  Block(name + "Lintel", at(0.0f, wallHeight - 0.5f * lintel), Vec3(width, lintel, depth), spec.frame, euler);

  const float clearance = 0.05f;  // round each leaf: a hanging leaf must touch nothing
  // Two leaves share three gaps: one at each pillar and one in the middle, so each leaf gives up
  // one and a half. A doorway 2 wide has leaves of 0.925, which run from 0.025 to 0.95 either side
  // of its middle.
  const float leafWidth = 0.5f * spec.doorWidth - 1.5f * clearance;
  const float leafHeight = spec.doorHeight - 2.0f * clearance;
  // The effect and the sound are made once and shared by the doorways of the row.
  const Template burst = CourseEffects::DoorBurst(spec.door, spec.frame);
  const AudioClipRef crack = GameSounds::Clip("crack");
  std::vector<Doorway*> doorways;
  for (int j = 0; j < n; ++j) {
    const float x = (float(j) - 0.5f * float(n - 1)) * pitch;
    SceneObject& frame = scene_.CreateObject(name + "Doorway" + std::to_string(j + 1));
    frame.GetTransform().SetPositionAndRotation(at(x, 0.5f * spec.doorHeight), turn);
    for (const float side : {-1.0f, 1.0f}) {
      SceneObject& leaf = Block("Leaf", Vec3(side * (0.5f * leafWidth + 0.5f * clearance), 0.0f, 0.0f),
                                Vec3(leafWidth, leafHeight, 0.2f), spec.door, Vec3(0.0f), &frame);
      // The knob sits towards the middle of the doorway, on the -z face, the side runners come
      // from.
      Visual("Knob", Primitives::Sphere(0.09f, 10, 8), spec.frame,
             Vec3(-side * (0.5f * leafWidth - 0.2f), -0.1f, -0.14f), Vec3(0.0f), &leaf);
      Rigidbody& body = leaf.AddComponent<Rigidbody>();
      // Kinematic, so the leaf hangs in place with nothing holding it up; its mass matters only
      // once that is switched off.
      body.SetKinematic(true);
      body.SetMass(spec.leafMass);
      DoorwayDoor& door = leaf.AddComponent<DoorwayDoor>();
      door.rb = &body;
      door.bounciness = spec.bounciness;
    }
    Doorway& doorway = frame.AddComponent<Doorway>();
    doorway.burstEffect = burst;
    doorway.burstClip = crack;
    doorway.leavesGoneAfter = spec.leavesGoneAfter;
    doorway.leavesGoneEffect = PuffTemplate();
    frame.AddComponent<AudioSource>();
    // The node lies on the floor 2 m behind the doorway and has no successors yet; linking it
    // onwards is up to the caller.
    Waypoint& through =
        WaypointNode(name + "Through" + std::to_string(j + 1), at(x, 0.0f) + turn * Vec3(0, 0, 2.0f))
            .AddComponent<Waypoint>();
    through.radius = 1.0f;
    through.stopJump = true;  // a jump into a door only throws the bot back further
    doorway.waypoint = &through;
    doorways.push_back(&doorway);
  }
  return doorways;
}

std::vector<guessblock::Platform*> CourseKit::BlockRow(const std::string& name, const Vec3& top, float yaw,
                                                       const BlockRowSpec& spec) {
  const Quat turn = Euler(0.0f, yaw, 0.0f);
  const int n = std::max(1, spec.blocks);
  // Blocks are centred on top: four blocks 3 wide with a gap of 0.5 have their middles at -5.25,
  // -1.75, 1.75 and 5.25.
  const float pitch = spec.size.x + spec.gap;
  std::vector<guessblock::Platform*> blocks;
  for (int i = 0; i < n; ++i) {
    const float x = (float(i) - 0.5f * float(n - 1)) * pitch;
    // top is at the walking surface, so the block's middle is half its height below it.
    const Vec3 centre = top + turn * Vec3(x, -0.5f * spec.size.y, 0.0f);
    SceneObject& o = Visual(name + "Block" + std::to_string(i + 1),
                            Primitives::RoundedBox(spec.size, std::min(0.25f, spec.size.y * 0.3f), 3),
                            i % 2 ? spec.otherColour : spec.colour, centre, Vec3(0.0f, yaw, 0.0f));
    // A trap reaches a little over the top, so stepping onto it is stepping into it, and stays inside
    // the sides, so a runner at the edge of the next block is not in it.
    const Vec3 trap(spec.size.x - 2.0f * spec.trapInset, spec.size.y + 0.4f,
                    spec.size.z - 2.0f * spec.trapInset);
    // The block's only collider is this trigger, so as built nothing on it is solid. With a size
    // of 3 and an inset of 0.3 the trap is 2.4 wide, and it stands 0.2 above the top. The Platform
    // component gets a reference to it.
    o.AddComponent<BoxCollider>(trap).SetTrigger(true);
    guessblock::Platform& block = o.AddComponent<guessblock::Platform>();
    block.boxCollider = o.GetComponent<BoxCollider>();
    // The node stands on the block's top at its middle, and like the door nodes it is left without
    // successors.
    Waypoint& on = WaypointNode(name + "On" + std::to_string(i + 1), top + turn * Vec3(x, 0.0f, 0.0f))
                       .AddComponent<Waypoint>();
    on.radius = spec.nodeRadius;
    on.stopJump = true;  // a jump from block to block lands in a trap as often as not
    block.waypoint = &on;
    blocks.push_back(&block);
  }
  return blocks;
}

}  // namespace romp
