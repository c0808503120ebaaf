#include "game/courses/CourseCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/art/CharacterBody.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/core/Waypoint.h"
#include "game/obstacles/Obstacle.h"

namespace romp {

namespace C = CourseCheckCode;

const std::vector<std::string_view>& CourseCheckCodes() {
  static const std::vector<std::string_view> kCodes = {
      C::kNoStartGrid,       C::kFewStartSpots,    C::kSpotOffGround,
      C::kEdgeBehindGrid,    C::kNoGoal,           C::kGoalUnreachable,
      C::kWaypointOffGround, C::kWaypointInHazard, C::kWaypointRadius,
      C::kWideGap,           C::kNoFork,           C::kNoJumpVolume,
      C::kNoCheckpoint,      C::kFewCheckpoints,   C::kRespawnInHazard,
      C::kRespawnFacesWall,  C::kRespawnFacesEdge, C::kRespawnNearFallPlane,
      C::kOverNothing,       C::kFewPedestals,     C::kFlightStart,
      C::kFlightEnd,         C::kFlightLooksBack,  C::kFlightLength,
  };
  return kCodes;
}

namespace {

constexpr float kBodyRadius = CharacterBody::kColliderRadius;
constexpr float kBodyHeight = CharacterBody::kColliderHeight;
// How far a jump at full speed carries a runner put back with a jump still pending.
constexpr float kJumpAhead[] = {2.0f, 4.0f, 5.0f};
// A jump at full speed on the flat: a stretch of void any longer on the way is one no runner crosses.
constexpr float kJumpLength = 4.7f;
// Along the graph's edges, a look at the ground every this many metres.
constexpr float kPathStep = 0.5f;
// How near another piece's surface a piece's end or underside must come to count as meeting it.
constexpr float kMeets = 0.3f;

std::string At(const Vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(p.x), double(p.y), double(p.z));
  return text;
}

class Checker {
 public:
  Checker(const CourseLayout& layout, const CourseCheckRules& rules)
      : layout_(layout), rules_(rules), world_(layout.GetScene().System<PhysicsWorld>()) {
    SetUpCharacterLayers();
    ground_ = CharacterGroundMask();
    for (size_t i = 0; i < layout_.pieces.size(); ++i) {
      if (SceneObject* o = layout_.pieces[i].object.Get()) pieceOf_[o] = i;
    }
  }

  std::vector<CourseFinding> Run() {
    StartGrid();
    Goal();
    Graph();
    Checkpoints();
    Pedestals();
    Flight();
    Pieces();
    return std::move(findings_);
  }

 private:
  void Add(std::string_view code, const std::string& piece, const std::string& detail,
           const std::string& field = {}) {
    if (rules_.waived.count(std::string(code))) return;
    findings_.push_back({std::string(code), rules_.course, piece, field.empty() ? FieldOf(code) : field, detail});
  }

  // As the course reader names a waypoint, apart from a piece of the same name.
  static std::string NodeName(const Waypoint& w) { return "waypoint " + w.Owner().name; }

  // The field of the piece (as a course file names it) that a finding of the code asks to change.
  static std::string FieldOf(std::string_view code) {
    static const std::map<std::string_view, const char*> kFields = {
        {C::kFewStartSpots, "count"},
        {C::kSpotOffGround, "at"},
        {C::kEdgeBehindGrid, "at"},
        {C::kGoalUnreachable, "next"},
        {C::kWideGap, "next"},
        {C::kWaypointOffGround, "at"},
        {C::kWaypointInHazard, "at"},
        {C::kWaypointRadius, "radius"},
        {C::kRespawnInHazard, "respawn"},
        {C::kRespawnNearFallPlane, "respawn"},
        {C::kRespawnFacesWall, "turn"},
        {C::kRespawnFacesEdge, "turn"},
        {C::kOverNothing, "at"},
        {C::kFlightStart, "round.flightStart"},
        {C::kFlightLooksBack, "round.flightStart"},
        {C::kFlightEnd, "round.flightEnd"},
        {C::kFlightLength, "round.flightSeconds"},
    };
    const auto found = kFields.find(code);
    return found == kFields.end() ? std::string() : found->second;
  }

  // Solid ground below the point (triggers and runners left out) within depth metres.
  bool GroundBelow(const Vec3& point, float depth) const {
    return world_.RaycastAny(point + kWorldUp * 0.5f, -kWorldUp, depth + 0.5f, ground_,
                             PhysicsWorld::TriggerQuery::Ignore);
  }

  // Solid ground other than the piece's own object within radius of the point.
  bool OtherGroundNear(const Vec3& point, float radius, const SceneObject& own) const {
    std::vector<Collider*> near;
    world_.OverlapSphere(point, radius, near, ground_, PhysicsWorld::TriggerQuery::Ignore);
    return std::any_of(near.begin(), near.end(), [&](const Collider* c) { return &c->Owner() != &own; });
  }

  bool InGoal(const Vec3& point, float margin) const {
    for (const Ref<GoalTrigger>& goal : layout_.goals) {
      const BoxCollider* box = goal ? goal->Owner().GetComponent<BoxCollider>() : nullptr;
      if (!box) continue;
      const Vec3 local = goal->GetTransform().InverseTransformPoint(point);
      const Vec3 half = 0.5f * box->Size() + Vec3(margin);
      if (std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z)
        return true;
    }
    return false;
  }

  static bool KnocksDown(const HazardReach& hazard) {
    const Obstacle* o = hazard.object ? hazard.object->GetComponent<Obstacle>() : nullptr;
    return o && (o->canKnockDown || o->bounce);
  }

  // Whether the way at the point (feet height) has something under it to land on before the fall
  // plane, or a moving floor's run about it; the ground piece whose top is just under it is on the way.
  bool MarkPieceUnder(const Vec3& point) {
    RaycastHit hit;
    constexpr float kAbove = 1.0f, kBelow = 2.0f;  // a piece's top within this of the point is under it
    if (world_.Raycast(point + kWorldUp * kAbove, -kWorldUp, hit,
                       kAbove + std::max(kBelow, point.y - layout_.fallPlane), ground_,
                       PhysicsWorld::TriggerQuery::Ignore)) {
      const auto found = pieceOf_.find(&hit.Object());
      if (hit.distance <= kAbove + kBelow && found != pieceOf_.end()) onPath_.insert(found->second);
      return true;
    }
    return std::any_of(layout_.hazards.begin(), layout_.hazards.end(),
                       [&](const HazardReach& h) { return h.Contains(point, 0.5f); });
  }

  void StartGrid() {
    const std::vector<Vec3>& spots = layout_.startSpots;
    if (!rules_.needsStartGrid) return;
    if (spots.empty()) {
      Add(C::kNoStartGrid, "", "the course has no start grid");
      return;
    }
    if (rules_.runners > 0 && int(spots.size()) < rules_.runners) {
      Add(C::kFewStartSpots, "StartGrid",
          std::to_string(spots.size()) + " start spots for " + std::to_string(rules_.runners) + " runners");
    }
    const Vec3 back = layout_.startRotation * -kWorldForward;
    int bare = 0, edge = 0;
    Vec3 firstBare(0.0f), firstEdge(0.0f);
    for (const Vec3& spot : spots) {
      MarkPieceUnder(spot);
      if (!GroundBelow(spot, 0.5f) && bare++ == 0) firstBare = spot;
      // Through the count the camera stands about 4 m back at its lowest: without ground under it,
      // looking up drops it below the edge of the start, whose side then hides the runner.
      bool behind = true;
      for (float metres : {2.0f, 4.0f}) behind = behind && GroundBelow(spot + back * metres, 0.5f);
      if (!behind && edge++ == 0) firstEdge = spot;
    }
    if (bare > 0) {
      Add(C::kSpotOffGround, "StartGrid",
          std::to_string(bare) + " start spots have no ground under them, the first at " + At(firstBare));
    }
    if (edge > 0) {
      Add(C::kEdgeBehindGrid, "StartGrid",
          std::to_string(edge) + " start spots have no ground 4 m behind them, the first at " +
              At(firstEdge));
    }
  }

  void Goal() {
    if (rules_.needsGoal && layout_.goals.empty()) Add(C::kNoGoal, "", "the course has no goal");
  }

  void Graph() {
    std::vector<const Waypoint*> all;
    for (const Ref<SceneObject>& node : layout_.waypointNodes) {
      if (const Waypoint* w = node ? node->GetComponent<Waypoint>() : nullptr) all.push_back(w);
    }
    for (const Waypoint* w : all) {
      MarkPieceUnder(w->Position());
      std::set<const Waypoint*> seen;
      for (const Waypoint* next : w->LiveSuccessors()) {
        if (!seen.insert(next).second) continue;  // a repeat weights the choice, it is the same way
        const Vec3 from = w->Position(), to = next->Position();
        const int steps = std::max(1, int(std::ceil(glm::distance(from, to) / kPathStep)));
        const float stride = glm::length(Vec2(to.x - from.x, to.z - from.z)) / float(steps);
        float gap = 0.0f, widest = 0.0f;
        for (int i = 1; i < steps; ++i) {
          gap = MarkPieceUnder(glm::mix(from, to, float(i) / float(steps))) ? 0.0f : gap + stride;
          widest = std::max(widest, gap + stride);
        }
        if (widest > kJumpLength) {
          char metres[32];
          std::snprintf(metres, sizeof metres, "%.1f", double(widest));
          Add(C::kWideGap, NodeName(*w),
              "the way to " + next->Owner().name + " crosses " + metres +
                  " m of void, more than a jump carries");
        }
      }
    }
    if (!rules_.needsGoal || layout_.goals.empty()) {
      GraphNodes(all, nullptr);
      return;
    }
    if (all.empty()) {
      Add(C::kGoalUnreachable, "", "no waypoint leads to the goal", "waypoints");
      return;
    }
    // Which nodes reach an end node in the goal: walk back from those ends.
    std::unordered_map<const Waypoint*, std::vector<const Waypoint*>> predecessors;
    std::vector<const Waypoint*> reached;
    for (const Waypoint* w : all) {
      for (const Waypoint* next : w->LiveSuccessors()) predecessors[next].push_back(w);
      if (w->nextWaypoints.empty()) {
        if (InGoal(w->Position(), 0.5f)) {
          reached.push_back(w);
        } else {
          Add(C::kGoalUnreachable, NodeName(*w), "a dead end outside the goal at " + At(w->Position()));
        }
      }
    }
    std::set<const Waypoint*> leads(reached.begin(), reached.end());
    while (!reached.empty()) {
      const Waypoint* w = reached.back();
      reached.pop_back();
      for (const Waypoint* p : predecessors[w]) {
        if (leads.insert(p).second) reached.push_back(p);
      }
    }
    GraphNodes(all, &leads);
  }

  void GraphNodes(const std::vector<const Waypoint*>& all, const std::set<const Waypoint*>* leads) {
    int forks = 0;
    for (const Waypoint* w : all) {
      const std::string name = NodeName(*w);
      // A dead end was said as such already.
      if (leads && !leads->count(w) && !w->nextWaypoints.empty())
        Add(C::kGoalUnreachable, name, "never reaches the goal");
      if (!(w->radius > 0.0f)) Add(C::kWaypointRadius, name, "its radius is not above 0");
      if (!GroundBelow(w->Position(), 1.5f))
        Add(C::kWaypointOffGround, name, "over the void at " + At(w->Position()));
      for (const HazardReach& h : layout_.hazards) {
        // A bot that gets up goes to the nearest node: one inside a hazard's reach would call it back in.
        if (KnocksDown(h) && h.Touches(w->Position(), kBodyRadius, kBodyHeight))
          Add(C::kWaypointInHazard, name, "in the reach of " + h.name);
      }
      const std::vector<Waypoint*> next = w->LiveSuccessors();
      if (std::set<Waypoint*>(next.begin(), next.end()).size() >= 2) ++forks;
    }
    if (!all.empty() && forks < 2) {
      Add(C::kNoFork, "",
          "the waypoints split " + std::to_string(forks) +
              " times; a course offers its bots choices at two places or more");
    }
    if (layout_.jumpVolumes.empty()) Add(C::kNoJumpVolume, "", "no jump volume: bots never jump a gap");
  }

  // A runner put back at a checkpoint must not come back into harm's way, face a wall, or (with a jump
  // still pending from its fall) hop straight off the edge again.
  void Checkpoints() {
    const int count = int(layout_.checkpoints.size());
    if (count == 0) {
      Add(C::kNoCheckpoint, "", "the course has no checkpoint");
    } else if (count < rules_.minCheckpoints) {
      Add(C::kFewCheckpoints, "",
          "checkpoints: " + std::to_string(count) + "; a course has one per section, " +
              std::to_string(rules_.minCheckpoints) + " or more");
    }
    for (const CourseCheckpoint& c : layout_.checkpoints) {
      const std::string name = c.checkpoint ? c.checkpoint->Owner().name : "?";
      const Vec3 feet = c.respawnPosition;
      MarkPieceUnder(feet);
      for (const HazardReach& h : layout_.hazards) {
        if (h.Touches(feet, kBodyRadius + 0.5f, kBodyHeight))
          Add(C::kRespawnInHazard, name, "in the reach of " + h.name);
      }
      if (!GroundBelow(feet, 0.5f))
        Add(C::kOverNothing, name, "its respawn at " + At(feet) + " has no ground under it", "respawn");
      const Vec3 forward = c.respawnRotation * kWorldForward;
      if (world_.RaycastAny(feet + kWorldUp * 0.5f, forward, 3.0f, ground_,
                            PhysicsWorld::TriggerQuery::Ignore))
        Add(C::kRespawnFacesWall, name, "its respawn faces a wall within 3 m");
      for (float ahead : kJumpAhead) {
        if (!GroundBelow(feet + forward * ahead, 1.0f)) {
          Add(C::kRespawnFacesEdge, name,
              "no ground " + std::to_string(int(ahead)) + " m ahead of its respawn");
          break;
        }
      }
      if (!(feet.y > layout_.fallPlane + 5.0f)) {
        Add(C::kRespawnNearFallPlane, name, "its respawn is less than 5 m above the fall plane");
      }
    }
  }

  void Pedestals() {
    const int count = int(layout_.pedestals.size());
    if (rules_.runners > 0 && count < rules_.runners) {
      Add(C::kFewPedestals, "",
          std::to_string(count) + " pedestals for " + std::to_string(rules_.runners) + " runners");
    }
  }

  void Flight() {
    if (!rules_.flight || layout_.goals.empty() || !layout_.goals.front() || layout_.startSpots.empty())
      return;
    const CourseFlight& f = *rules_.flight;
    const Vec3 goal = layout_.goals.front()->GetTransform().Position();
    const Vec3 from = f.startPosition, to = f.endPosition;
    if (!(from.y > goal.y + 15.0f) ||
        glm::distance(Vec3(from.x, 0, from.z), Vec3(goal.x, 0, goal.z)) >= 40.0f)
      Add(C::kFlightStart, "", "the flight starts at " + At(from) + ", not high over the goal");
    // Both ends look up the course, so that the turn between them never swings the view out over the void.
    const Vec3 forward = layout_.startRotation * kWorldForward;
    const bool behind = std::all_of(layout_.startSpots.begin(), layout_.startSpots.end(),
                                    [&](const Vec3& spot) { return glm::dot(to - spot, forward) < 0.0f; });
    if (!behind || !(glm::dot(f.endRotation * kWorldForward, forward) > 0.7f))
      Add(C::kFlightEnd, "", "the flight ends at " + At(to) + ", not behind the grid looking up the course");
    if (!(glm::dot(f.startRotation * kWorldForward, forward) > 0.2f))
      Add(C::kFlightLooksBack, "", "the flight opens looking back down the course");
    if (!(f.seconds >= 4.0f && f.seconds <= 6.0f))
      Add(C::kFlightLength, "", "the flight lasts " + std::to_string(f.seconds) + " s, not 4 to 6");
  }

  // Islands float by design. Any other ground a runner's way crosses must rest on other ground or span
  // between two pieces of it; a ramp must meet ground at both ends.
  void Pieces() {
    for (size_t i : onPath_) {
      const GroundPiece& piece = layout_.pieces[i];
      const SceneObject* object = piece.object.Get();
      if (!object || piece.kind == GroundPiece::Kind::Island) continue;
      if (piece.kind == GroundPiece::Kind::Ramp) {
        if (!OtherGroundNear(piece.foot, kMeets, *object))
          Add(C::kOverNothing, piece.name, "its foot at " + At(piece.foot) + " meets no ground", "foot");
        if (!OtherGroundNear(piece.top, kMeets, *object))
          Add(C::kOverNothing, piece.name, "its top end at " + At(piece.top) + " meets no ground", "top");
        continue;
      }
      if (!HeldUp(*object)) Add(C::kOverNothing, piece.name, "nothing under it or at its ends holds it up");
    }
  }

  bool HeldUp(const SceneObject& object) const {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    if (!box) return true;
    const Transform& t = object.GetTransform();
    const Vec3 c = box->Center(), half = 0.5f * box->Size();
    // Resting: ground just under its underside (a ray from inside it does not meet it).
    for (const Vec2 corner :
         {Vec2(0, 0), Vec2(-0.8f, -0.8f), Vec2(0.8f, -0.8f), Vec2(-0.8f, 0.8f), Vec2(0.8f, 0.8f)}) {
      const Vec3 origin = t.TransformPoint(c + Vec3(corner.x * half.x, 0.05f - half.y, corner.y * half.z));
      if (world_.RaycastAny(origin, -(t.Rotation() * kWorldUp), 0.05f + kMeets, ground_,
                            PhysicsWorld::TriggerQuery::Ignore))
        return true;
    }
    // Spanning: both ends of one horizontal axis meet other ground.
    for (const Vec3 axis : {Vec3(half.x, 0, 0), Vec3(0, 0, half.z)}) {
      if (OtherGroundNear(t.TransformPoint(c + axis), kMeets, object) &&
          OtherGroundNear(t.TransformPoint(c - axis), kMeets, object))
        return true;
    }
    return false;
  }

  const CourseLayout& layout_;
  const CourseCheckRules& rules_;
  PhysicsWorld& world_;
  uint32_t ground_ = 0;
  std::unordered_map<const SceneObject*, size_t> pieceOf_;
  std::set<size_t> onPath_;  // pieces the way crosses, in build order
  std::vector<CourseFinding> findings_;
};

}  // namespace

std::vector<CourseFinding> CheckCourse(const CourseLayout& layout, const CourseCheckRules& rules) {
  return Checker(layout, rules).Run();
}

std::vector<CourseFinding> CheckCourse(const CourseKit& kit, const CourseCheckRules& rules) {
  return CheckCourse(kit.Layout(), rules);
}

}  // namespace romp
