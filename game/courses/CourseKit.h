#pragma once
// The pieces every course is built from: solid ground (islands, blocks, ramps, stairs) in the pastel
// look, the course logic (checkpoints, the goal, jump volumes, the fall plane, the start grid, waypoint
// nodes) and the hazards made from the obstacle behaviours (sweeper, shuttle, seesaw, bumper, marker).
// The kit writes down what it builds in the scene's CourseLayout: every checkpoint's respawn point and
// every hazard's reach, so a course can be checked for respawns that put a runner in harm's way.
//
//   CourseKit kit(scene);
//   kit.FallPlane(-6.5f);
//   kit.Island("Start", Vec3(0, 0, 10), Vec2(24, 20));
//   kit.Sweeper("Sweeper", Vec3(0, 0, 30), {.armLength = 13.0f});
//   kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, 4), Vec3(24, 3, 8));
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace romp {

class BalancingPlatform;
class Checkpoint;
class Dispenser;
class Doorway;
class Hexagon;
namespace guessblock {
class Platform;
}
class GoalTrigger;
class Moover;
class Obstacle;
class Pointer;
class Rotator;
class Scene;
class SceneObject;

// The course palette: pastel grounds, a slightly darker underside, warm warnings for what hurts.
namespace Pastel {
inline constexpr Color Grass = Color::FromHex(0xBDF0D2FF);
inline constexpr Color Lilac = Color::FromHex(0xB7A8E8FF);
inline constexpr Color Peach = Color::FromHex(0xFFC9A8FF);
inline constexpr Color Sky = Color::FromHex(0x8FD3FFFF);
inline constexpr Color Butter = Color::FromHex(0xFFE58FFF);
inline constexpr Color Rose = Color::FromHex(0xFF8FA3FF);
inline constexpr Color Mint = Color::FromHex(0x9EEBC0FF);
}  // namespace Pastel

struct CourseStyle {
  Color floor = Pastel::Grass;      // island tops
  Color underside = Pastel::Lilac;  // the rim under each island, a shade darker than its top
  Color accent = Pastel::Peach;     // blocks, steps and ramps of the current section
  Color hazard = Pastel::Rose;      // the part of a hazard that hits
  Color trim = Pastel::Butter;      // rings, arms and stars on hazards and markers
  Color carrier = Pastel::Mint;     // platforms that carry runners

  bool operator==(const CourseStyle&) const = default;
};

// The space a hazard can reach, in world axes: a box, or an upright cylinder about centre.
struct HazardReach {
  enum class Shape { Box, Cylinder };
  std::string name;
  Shape shape = Shape::Box;
  Vec3 centre{0.0f};        // middle of the region
  Vec3 halfSize{0.0f};      // box: half extents; cylinder: x is the radius, y the half height
  Ref<SceneObject> object;  // the hazard's own object; every part of it hangs below it

  // The point lies within margin of the region.
  bool Contains(const Vec3& point, float margin = 0.0f) const;
  // A runner standing with its feet at feet (an upright body of this radius and height) overlaps it.
  bool Touches(const Vec3& feet, float bodyRadius, float bodyHeight) const;
};

// A piece of ground the kit built, for the checks of what runners stand on: islands float by design,
// the rest must rest on or span between other ground.
struct GroundPiece {
  enum class Kind { Island, Block, Ramp, Step };
  std::string name;
  Kind kind = Kind::Block;
  Ref<SceneObject> object;  // the solid part
  Vec3 foot{0.0f};          // a ramp's ends: the middles of its low and high edges (world)
  Vec3 top{0.0f};
};

// A solid box runners stand on (an island's slab, a block, a ramp, a step), in world axes; a moving one
// is a platform that carries or tips under runners, recorded over the whole space it moves through.
struct CourseGround {
  std::string name;
  Vec3 centre{0.0f};
  Vec3 halfSize{0.0f};  // in its own axes
  Quat rotation = kIdentityQuat;
  bool moving = false;
  bool tips = false;  // a seesaw: level at rest, its ends rise and fall under the runners
};

struct CourseCheckpoint {
  Ref<Checkpoint> checkpoint;
  Vec3 respawnPosition{0.0f};  // world, where a runner's feet are put back
  Quat respawnRotation = kIdentityQuat;
};

// What the kit built into a scene, on the scene's "Course" object.
class CourseLayout : public Component {
 public:
  std::vector<CourseCheckpoint> checkpoints;  // in the order they were added
  std::vector<HazardReach> hazards;
  std::vector<GroundPiece> pieces;            // the ground built without a parent, in build order
  std::vector<Vec3> pedestals;                // the ceremony's pedestal floors, one per runner
  std::vector<CourseGround> grounds;          // the solid pieces set in the world, in building order
  std::vector<Ref<SceneObject>> jumpVolumes;  // where bots jump as they leave
  Ref<SceneObject> waypointRoot;              // parent of the waypoint nodes
  std::vector<Ref<SceneObject>> waypointNodes;
  std::vector<Ref<GoalTrigger>> goals;
  std::vector<Vec3> startSpots;  // feet positions of the start grid
  Quat startRotation = kIdentityQuat;
  float fallPlane = -10.0f;  // world height below which a runner goes back to its checkpoint
};

struct StairsSpec {
  int steps = 6;
  float rise = 0.25f;  // m per step
  float tread = 1.0f;  // m per step along the climb
  float width = 4.0f;
  float landing = 0.0f;  // length of a flat top after the last step, 0 for none
  Color colour = Pastel::Butter;
  Color otherColour = Pastel::Peach;  // every other step and the landing
};

struct SweeperSpec {
  float armLength = 13.0f;  // tip to tip
  float armThickness = 0.5f;
  float armHeight = 0.7f;  // the arm's middle above the floor
  float poleRadius = 0.5f;
  float poleHeight = 1.6f;
  float degreesPerSecond = 75.0f;
  float startAngle = 0.0f;  // yaw at the start: the phase of this copy
  bool knocksDown = true;
  // m/s a knocked-down runner leaves the arm at, ahead and outward: the arm is too low to pass over a
  // lying runner, which it otherwise pushed round in front of it or scooped onto its top.
  float throwSpeed = 11.0f;
};

struct ShuttleSpec {
  Vec3 size{4.0f, 0.5f, 4.0f};    // the platform, its x along the travel
  Vec3 travel{0.0f, 0.0f, 1.0f};  // world direction it shuttles along (horizontal)
  float distance = 3.5f;          // m from the middle to each end
  float stepLength = 0.05f;       // m per physics step (2.5 m/s at 50 steps a second)
  bool randomStart = false;       // start at a random point of its run
};

struct SeesawSpec {
  Vec3 size{8.0f, 0.3f, 5.0f};  // the plank; it tips about its x axis
  // The stand under the plank: x is its width across (0: the plank's width). Its ridge is just under
  // the plank's middle and its sides slope just inside maxTilt, so its height and length follow.
  Vec3 pivotSize{0.0f};
  float height = 1.0f;    // the plank's middle above the floor
  float maxTilt = 18.0f;  // degrees either way
  float mass = 12.0f;
  float angularDrag = 0.3f;
};

struct BumperSpec {
  float radius = 1.0f;
  float height = 1.2f;
  // N·s in each physics step of a contact. A runner at full speed gets two pushes, whatever moment of
  // the step it meets the post in, and gets up about 5 m back from where it hit (4.3 to 6.5, by the
  // stride it tumbles from); with less, a run-in that went deep took a third push and flew half as far
  // again as the rest.
  float bounciness = 8.5f;
};

struct CannonSpec {
  Vec3 aim{1.0f, 0.0f, 0.0f};  // world direction it fires towards; its horizontal part is used
  float elevation = 8.0f;      // degrees above the horizontal
  float muzzleHeight = 1.2f;   // m of the muzzle above the floor
  float shootingDelay = 1.2f;  // s a loaded ball waits
  float delayJitter = 0.8f;    // each copy waits up to this much longer, so cannons drift out of step
  float power = 30.0f;         // N·s of the shot
  float minMultiplier = 0.85f;
  float maxMultiplier = 1.15f;
  float ballRadius = 0.45f;
  float ballMass = 2.5f;
  float lifetime = 4.0f;  // s of a ball's flight; it is gone sooner once under the fall plane
};

struct TileFieldSpec {
  int columns = 5;      // across
  int rows = 6;         // along the way
  float radius = 1.5f;  // m from a tile's middle to its corners
  float gap = 0.1f;     // m between neighbouring tiles
  float thickness = 0.4f;
  float shakeTime = 0.45f;  // s the tile trembles once its animation starts, before it drops
  float dropDepth = 30.0f;  // m it drops
  float dropTime = 1.6f;    // s the drop takes
};

struct DoorRowSpec {
  int doorways = 7;
  float doorWidth = 2.6f;        // m, the opening of one doorway (two leaves)
  float doorHeight = 3.0f;       // m, the opening's height
  float pillarWidth = 1.0f;      // m, between doorways and at both ends
  float bounciness = 1.5f;       // N·s each physics step a solid leaf throws a runner back
  float leafMass = 6.0f;         // kg, a breakable leaf
  float leavesGoneAfter = 3.5f;  // s after a burst until the fallen leaves vanish in a puff; 0 keeps them
  Color door = Color::FromHex(0xFFB35CFF);
  Color frame = Pastel::Lilac;
};

struct BlockRowSpec {
  int blocks = 5;
  Vec3 size{3.0f, 1.0f, 3.0f};  // m, one block; a block on a path is solid at this size
  float gap = 0.4f;             // m between blocks
  float trapInset = 0.25f;      // m a trap's trigger volume stays inside the block's sides
  float nodeRadius = 0.8f;      // m, the waypoint on each block
  Color colour = Pastel::Sky;
  Color otherColour = Pastel::Butter;  // every other block
};

struct PusherSpec {
  float distance = 3.0f;  // m from the middle to each end of its run, along x
  bool reversed = false;  // starts the other way
};

struct MarkerSpec {
  float spin = 120.0f;      // degrees per second of the star
  float bobSpeed = 2.5f;    // radians per second
  float bobHeight = 0.35f;  // m
};

class CourseKit {
 public:
  explicit CourseKit(Scene& scene, const CourseStyle& style = {});

  Scene& GetScene() const { return scene_; }
  CourseLayout& Layout() const { return *layout_; }
  CourseStyle style;

  // The colour of the blocks, steps and ramps that follow: one accent per section.
  void SetAccent(const Color& accent) { style.accent = accent; }

  // --- Looks and ground -------------------------------------------------------------------------------
  // Decoration: a mesh with a colour, no collision.
  SceneObject& Visual(const std::string& name, MeshPtr mesh, const Color& colour, const Vec3& at,
                      const Vec3& euler = Vec3(0.0f), SceneObject* parent = nullptr);
  // A child of part, at its origin, on the layer only the camera's cast sees: given a collider the shape
  // of what part draws, it keeps the camera out while runners, balls, bots' rays and triggers pass it.
  SceneObject& CameraStop(SceneObject& part);
  // The corners of Primitives::Cone(radius, height, segments): its base ring and its apex.
  static std::vector<Vec3> ConePoints(float radius, float height, int segments = 24);
  // A solid block: a rounded box that looks like it and a box collider that is it (centre at, local
  // euler degrees).
  SceneObject& Block(const std::string& name, const Vec3& at, const Vec3& size, const Color& colour,
                     const Vec3& euler = Vec3(0.0f), SceneObject* parent = nullptr);
  SceneObject& Block(const std::string& name, const Vec3& at, const Vec3& size);
  // A floating island: a 1 m slab with its top at topCentre, and under it the darker rim, which only
  // the camera meets. Objects "<name>Ground" and "<name>Under".
  SceneObject& Island(const std::string& name, const Vec3& topCentre, const Vec2& size);
  // A slab whose top runs from the middle of its low edge (foot) to the middle of its high edge (top).
  SceneObject& Ramp(const std::string& name, const Vec3& foot, const Vec3& top, float width,
                    float thickness = 0.3f);
  SceneObject& Ramp(const std::string& name, const Vec3& foot, const Vec3& top, float width, float thickness,
                    const Color& colour);
  // Steps climbing from foot (the middle of the first step's front edge, at floor height) along
  // direction (horizontal). Objects "<name>" for each step and "<name>Top" for the landing.
  std::vector<SceneObject*> Stairs(const std::string& name, const Vec3& foot, const Vec3& direction,
                                   const StairsSpec& spec = {});

  // --- Course logic -----------------------------------------------------------------------------------
  // Runners below this height go back to their checkpoint; applies to checkpoints before and after.
  void FallPlane(float height);
  // A trigger volume (centre, size) that becomes the checkpoint of every runner entering it. The runner
  // comes back standing on the volume's floor in its middle, facing yaw degrees (0 is +z), unless a
  // respawn point is given.
  Checkpoint& AddCheckpoint(const std::string& name, const Vec3& centre, const Vec3& size, float yaw = 0.0f);
  Checkpoint& AddCheckpoint(const std::string& name, const Vec3& centre, const Vec3& size,
                            const Vec3& respawnPoint, float yaw);
  // The finish: a trigger volume standing on floor (width across, height, depth along +z after yaw)
  // framed by an arch of two posts and a bar outside it.
  GoalTrigger& Goal(const std::string& name, const Vec3& floor, const Vec3& size, float yaw = 0.0f);
  // A trigger volume at a gap's edge, where a bot jumps as it leaves; the volume itself does nothing
  // to the player's runner, and the bots' jump behaviour goes on it.
  SceneObject& JumpVolume(const std::string& name, const Vec3& centre, const Vec3& size);
  // An empty node of the bots' waypoint graph, under the course's "Waypoints" object.
  SceneObject& WaypointNode(const std::string& name, const Vec3& at);
  // The start grid: count spots perRow to a row, spacing apart, rows stepping along the facing
  // from the back row's middle (feet height). Returns the spots, also kept in the layout.
  const std::vector<Vec3>& StartGrid(const Vec3& backRowCentre, int count, int perRow, float spacing,
                                     float yaw = 0.0f);

  // --- Hazards ------------------------------------------------------------------------------------
  // A pole with an arm spinning about it, standing on floor at pivot; knocks runners down.
  Rotator& Sweeper(const std::string& name, const Vec3& pivot, const SweeperSpec& spec = {});
  // A kinematic platform shuttling along the travel, the middle of its top at top halfway through its
  // run; runners ride it. Objects "<name>Rail/<name>".
  Moover& Shuttle(const std::string& name, const Vec3& top, const ShuttleSpec& spec = {});
  // A plank on a stand standing on floor, that tips under the runners' weight within its limit; the
  // stand fills the space the plank's lower side sweeps. Build it over a gap, floor height + 1.15 m
  // (the default plank) level with the ground either side: on open ground the space under its raised
  // end is open to runners walking in. Objects "<name>Stand" and "<name>".
  BalancingPlatform& Seesaw(const std::string& name, const Vec3& floor, const SeesawSpec& spec = {});
  // A post standing on floor that throws runners back along the contact normal.
  Obstacle& Bumper(const std::string& name, const Vec3& floor, const BumperSpec& spec = {});
  // A wall 3 m across standing on centre that shuttles along x at 3 m/s from a random point of its
  // run, knocking down whoever it meets. Objects "<name>Rail/<name>".
  Moover& Pusher(const std::string& name, const Vec3& centre, const PusherSpec& spec = {});
  // A floating arrow that bobs and spins its star, pointing down at the spot under it (harmless: only
  // the camera meets it).
  Pointer& Marker(const std::string& name, const Vec3& at, const MarkerSpec& spec = {});
  // A cannon standing on floor that fires balls along its aim, each with a random look; a ball knocks
  // down the runners it hits and goes away after its lifetime (in a puff) or under the fall plane. The
  // recorded reach is the cannon and the flight of its balls through empty air.
  Dispenser& Cannon(const std::string& name, const Vec3& floor, const CannonSpec& spec = {});
  // A field of hexagonal tiles whose first row's middle tile sits with its top at front, rows running
  // along yaw degrees (0 is +z): each tile turns red at the first touch and drops half a second later.
  // Tiles are returned row by row. The recorded reach is the field down to where the tiles drop.
  std::vector<Hexagon*> FallingTiles(const std::string& name, const Vec3& front, float yaw = 0.0f,
                                     const TileFieldSpec& spec = {});
  // A wall across the way at floor (its middle), facing yaw degrees (0: runners cross along +z), with a
  // row of doorways; each doorway has two leaves, a waypoint just beyond it that leads through it, and
  // the burst's splinters, dust and crack. The leaves start solid; the round decides which break.
  // Returns the doorways from left to right.
  std::vector<Doorway*> DoorRow(const std::string& name, const Vec3& floor, float yaw = 0.0f,
                                const DoorRowSpec& spec = {});
  // A row of blocks over the drop with their tops at top (the row's middle), side by side across yaw:
  // every block starts as a trap (a trigger volume inside its sides) with a waypoint on it. Returns the
  // blocks from left to right.
  std::vector<guessblock::Platform*> BlockRow(const std::string& name, const Vec3& top, float yaw = 0.0f,
                                              const BlockRowSpec& spec = {});
  // Where the middle of tile (column, row) of such a field lies, its top at front's height.
  static Vec3 TileCentre(const Vec3& front, float yaw, const TileFieldSpec& spec, int column, int row);

 private:
  void ApplyFallPlane(Checkpoint& checkpoint) const;
  SceneObject& SolidBlock(const std::string& name, const Vec3& at, const Vec3& size, const Color& colour,
                          const Vec3& euler, SceneObject* parent);
  GroundPiece& Record(SceneObject& object, GroundPiece::Kind kind);

  Scene& scene_;
  CourseLayout* layout_ = nullptr;
};

}  // namespace romp
