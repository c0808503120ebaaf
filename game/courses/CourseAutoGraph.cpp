#include "game/courses/CourseAutoGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <set>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/art/CharacterBody.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/GoalTrigger.h"
#include "game/core/Waypoint.h"
#include "game/courses/CourseGraph.h"
#include "game/obstacles/Obstacle.h"

namespace romp {
namespace {

constexpr float kBody = CharacterBody::kColliderRadius;
constexpr float kBodyHeight = CharacterBody::kColliderHeight;
constexpr float kStep = 0.5f;         // m between the samples along a way
constexpr float kStepUp = 1.0f;       // m of rise a runner takes in its stride or a hop (a hurdle, a ledge)
constexpr float kDrop = 1.5f;         // m of drop a way may take in its stride
constexpr float kMaxGap = 3.5f;       // m of void a running jump clears with room to spare
constexpr float kMaxLink = 16.0f;     // m: nodes further apart are linked through the ones between
constexpr float kPieceSpacing = 10.0f;  // m between the nodes along a long piece
constexpr float kRiskCost = 3.0f;     // each metre in a knocking hazard's reach counts as this many
constexpr float kJumpCost = 2.0f;     // each metre of gap, over its length
constexpr float kInf = std::numeric_limits<float>::infinity();

float Horizontal(const Vec3& a, const Vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

enum class HazardKind { Ignore, Solid, Risk };

HazardKind KindOf(const HazardReach& h) {
  const Obstacle* o = h.object ? h.object->GetComponent<Obstacle>() : nullptr;
  if (!o) return HazardKind::Ignore;
  if (o->bounce) return HazardKind::Solid;  // a bumper throws back whoever runs into it: no way through
  if (o->canKnockDown) return HazardKind::Risk;
  return HazardKind::Ignore;
}

struct Node {
  std::string name;
  Vec3 at{0.0f};
  float radius = 2.0f;
  bool stopJump = false;
  bool goal = false;
  bool start = false;
  int piece = -1;  // the ground it stands on
};

struct Edge {
  int to = 0;
  float length = 0.0f;
  float risk = 0.0f;  // m of it within a knocking hazard's reach
  float gap = 0.0f;   // m of it over the void
  float Cost() const { return length + (kRiskCost - 1.0f) * risk + kJumpCost * gap; }
};

class Builder {
 public:
  explicit Builder(CourseLayout& layout) : layout_(layout) {
    for (const HazardReach& h : layout_.hazards) {
      const HazardKind kind = KindOf(h);
      if (kind != HazardKind::Ignore) hazards_.push_back({&h, kind});
    }
    for (const CourseGround& g : layout_.grounds) inverse_.push_back(glm::inverse(g.rotation));
  }

  std::vector<Node> nodes;
  std::vector<std::vector<Edge>> edges;

  void Collect() {
    Start();
    for (const Ref<GoalTrigger>& g : layout_.goals) Goal(*g);
    for (const CourseCheckpoint& c : layout_.checkpoints) Checkpoint(c);
    for (const Ref<SceneObject>& v : layout_.jumpVolumes) JumpVolume(*v);
    for (const CourseGround& g : layout_.grounds) Ground(g);
    for (const auto& [h, kind] : hazards_) Lanes(*h, kind);
  }

  void Link() {
    edges.assign(nodes.size(), {});
    for (size_t a = 0; a < nodes.size(); ++a) {
      if (nodes[a].goal) continue;
      for (size_t b = 0; b < nodes.size(); ++b) {
        if (a == b || Horizontal(nodes[a].at, nodes[b].at) > kMaxLink) continue;
        Edge e;
        if (Walk(nodes[a].at, nodes[b].at, e)) {
          e.to = int(b);
          edges[a].push_back(e);
        }
      }
    }
  }

  // The cost of the cheapest way from each node to a goal node; without risk, the shortest way's.
  std::vector<float> CostToGoal(bool withRisk = true) const {
    std::vector<std::vector<std::pair<int, float>>> back(nodes.size());
    for (size_t a = 0; a < nodes.size(); ++a) {
      for (const Edge& e : edges[a]) back[e.to].push_back({int(a), withRisk ? e.Cost() : e.Cost() - (kRiskCost - 1.0f) * e.risk});
    }
    std::vector<float> cost(nodes.size(), kInf);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].goal) open.push({cost[i] = 0.0f, int(i)});
    }
    while (!open.empty()) {
      const auto [c, i] = open.top();
      open.pop();
      if (c > cost[i]) continue;
      for (const auto& [from, step] : back[i]) {
        if (c + step < cost[from]) open.push({cost[from] = c + step, from});
      }
    }
    return cost;
  }

 private:
  // The top of the ground under (or a little above) point: the highest box top within reach.
  bool GroundAt(const Vec3& point, float above, float below, float& top, bool& moving, bool& inside) const {
    top = -kInf;
    inside = false;
    const Vec3 from = point + kWorldUp * above;
    for (size_t i = 0; i < layout_.grounds.size(); ++i) {
      const CourseGround& g = layout_.grounds[i];
      const Quat& inv = inverse_[i];
      const Vec3 o = inv * (from - g.centre);
      const Vec3 d = inv * -kWorldUp;
      const Vec3& h = g.halfSize;
      if (std::abs(o.x) < h.x && std::abs(o.y) < h.y && std::abs(o.z) < h.z) {
        if (!g.moving) inside = true;  // a wall or a block stands where the runner's chest would be
        continue;
      }
      float t0 = 0.0f, t1 = above + below;
      bool hit = true;
      for (int k = 0; k < 3 && hit; ++k) {
        if (std::abs(d[k]) < 1e-6f) {
          hit = std::abs(o[k]) <= h[k];
          continue;
        }
        float ta = (-h[k] - o[k]) / d[k], tb = (h[k] - o[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        hit = t0 <= t1;
      }
      if (hit && from.y - t0 > top) {
        top = from.y - t0;
        moving = g.moving && !g.tips;
        piece_ = int(i);
      }
    }
    return top > -kInf;
  }

  bool Ground(const Vec3& point, float& top, bool* moving = nullptr) const {
    bool m = false, inside = false;
    const bool found = GroundAt(point, kStepUp, kDrop, top, m, inside);
    if (moving) *moving = m;
    return found && !inside;
  }

  // The runner standing at feet is clear of every hazard that knocks (margin m more round it).
  bool Clear(const Vec3& feet, float margin = 0.0f) const {
    for (const auto& [h, kind] : hazards_) {
      if (h->Touches(feet, kBody + margin, kBodyHeight)) return false;
    }
    return true;
  }

  // Walks the straight way from a to b: ground under each stride, or a gap short enough to jump with
  // ground beyond it no higher than a jump reaches; never into a wall or a bumper, never by a sweeper's
  // pole. Fills the edge's length, risk and gap.
  bool Walk(const Vec3& a, const Vec3& b, Edge& e) const {
    const float length = Horizontal(a, b);
    const int steps = std::max(1, int(std::ceil(length / kStep)));
    float height = a.y, lastGround = 0.0f;
    bool inVoid = false;
    e.length = length;
    for (int i = 1; i <= steps; ++i) {
      const float f = float(i) / float(steps);
      Vec3 p = glm::mix(a, b, f);
      p.y = height;
      float top = 0.0f;
      bool moving = false, inside = false;
      const bool found = GroundAt(p, kStepUp, kDrop, top, moving, inside);
      if (inside) return false;
      // A gap counts from the last stride on ground to the first on the far side: never less than it is.
      if (!found) {
        if (f * length - lastGround > kMaxGap) return false;
        inVoid = true;
        continue;
      }
      if (inVoid) {
        if (f * length - lastGround > kMaxGap) return false;
        e.gap += f * length - lastGround;
        inVoid = false;
      }
      lastGround = f * length;
      height = top;
      p.y = top;
      for (const auto& [h, kind] : hazards_) {
        if (!h->Touches(p, kBody, kBodyHeight)) {
          // Brushing past a bumper is how a runner gets thrown: count it as risk.
          if (kind == HazardKind::Solid && h->Touches(p, kBody + 0.6f, kBodyHeight)) e.risk += length / float(steps);
          continue;
        }
        if (kind == HazardKind::Solid) return false;
        e.risk += length / float(steps);
      }
    }
    return !inVoid && std::abs(height - b.y) < kStepUp;
  }

  // Adds the node where it has ground and stands clear of harm (or marks the node already there).
  bool Add(Node n) {
    float top = 0.0f;
    bool moving = false;
    if (!Ground(n.at, top, &moving)) return false;
    n.piece = piece_;
    n.at.y = top;
    if (moving) n.stopJump = true;  // wait for the platform rather than hop off it
    if (!Clear(n.at, 0.3f)) return false;
    for (Node& other : nodes) {
      if (glm::distance(other.at, n.at) < 1.0f) {
        other.goal = other.goal || n.goal;
        other.start = other.start || n.start;
        return true;
      }
    }
    nodes.push_back(n);
    return true;
  }

  void Start() {
    if (layout_.startSpots.empty()) return;
    const Vec3 forward = layout_.startRotation * kWorldForward;
    const Vec3 right = layout_.startRotation * kWorldRight;
    Vec3 mid(0.0f);
    float front = -kInf, lo = kInf, hi = -kInf;
    for (const Vec3& s : layout_.startSpots) {
      mid += s;
      front = std::max(front, glm::dot(s, forward));
      lo = std::min(lo, glm::dot(s, right));
      hi = std::max(hi, glm::dot(s, right));
    }
    mid /= float(layout_.startSpots.size());
    // Just ahead of the front row, or where the way ahead is first clear of harm.
    for (float ahead = 4.0f; ahead < 30.0f; ahead += 1.0f) {
      const Vec3 at = mid + forward * (front - glm::dot(mid, forward) + ahead);
      if (Add({"Start", at, std::clamp(0.5f * (hi - lo), 2.0f, 5.0f), false, false, true})) return;
    }
  }

  static Vec3 BoxSize(const SceneObject& o) {
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    return box ? box->Size() : Vec3(2.0f);
  }

  void Checkpoint(const CourseCheckpoint& c) {
    if (!c.checkpoint) return;
    const SceneObject& o = c.checkpoint->Owner();
    const Vec3 size = BoxSize(o);
    const Vec3 floor = o.GetTransform().Position() - kWorldUp * (0.5f * size.y);
    Add({o.name, floor, std::clamp(0.2f * std::max(size.x, size.z), 1.5f, 4.0f)});
  }

  void Goal(const GoalTrigger& g) {
    const SceneObject& o = g.Owner();
    const Vec3 size = BoxSize(o);
    const Vec3 floor = o.GetTransform().Position() - kWorldUp * (0.5f * size.y);
    Node n{o.name, floor, std::clamp(0.25f * size.x, 1.0f, 2.5f)};
    n.goal = true;
    Add(n);
  }

  // A gap's two sides: the ground a bot runs at the edge from (its jump fires in the volume) and the
  // ground it lands on. The void lies on the side where the ground gives out a little beyond the volume.
  void JumpVolume(const SceneObject& v) {
    const Vec3 size = BoxSize(v);
    const Vec3 c = v.GetTransform().Position() - kWorldUp * (0.5f * size.y);
    const bool alongZ = size.z <= size.x;
    const float across = alongZ ? size.x : size.z, half = 0.5f * (alongZ ? size.z : size.x);
    const float radius = std::clamp(0.3f * across, 1.2f, 2.5f);
    float top = 0.0f;
    for (const float sign : {1.0f, -1.0f}) {
      const Vec3 dir = alongZ ? Vec3(0, 0, sign) : Vec3(sign, 0, 0);
      if (!Ground(c - dir * (half + 0.5f), top)) continue;
      float edge = -1.0f;
      for (float d = half; d <= half + 2.5f && edge < 0.0f; d += 0.25f) {
        if (!Ground(c + dir * d, top)) edge = d;
      }
      if (edge < 0.0f) continue;
      for (float d = edge; d <= edge + kMaxGap; d += 0.25f) {
        if (Ground(c + dir * d, top)) {
          Add({v.name + "Takeoff", c - dir * (half + 1.0f), radius});
          Add({v.name + "Landing", c + dir * (d + 1.5f), radius});
          return;
        }
      }
    }
  }

  // Nodes along a piece's middle line, at its ends and every few metres between; narrow pieces and
  // platforms get no automatic jumps.
  void Ground(const CourseGround& g) {
    const Vec3 up = g.rotation * kWorldUp;
    if (up.y < 0.95f && !g.moving) {
      // A ramp: its foot and its top.
      const Vec3 along = g.rotation * kWorldForward;
      const Vec3 top = g.centre + up * g.halfSize.y;
      Add({g.name + "Foot", top - along * (g.halfSize.z + 1.0f), std::clamp(0.4f * g.halfSize.x, 1.2f, 4.0f)});
      Add({g.name + "Top", top + along * (g.halfSize.z + 1.0f), std::clamp(0.4f * g.halfSize.x, 1.2f, 4.0f)});
      return;
    }
    if (up.y < 0.95f) return;
    if (g.tips) {
      // Its middle keeps its height however it tips; a bot may hop onto a raised end.
      Add({g.name, g.centre + kWorldUp * g.halfSize.y, 1.2f});
      return;
    }
    const Vec3 x = g.rotation * kWorldRight, z = g.rotation * kWorldForward;
    const Vec3 hx = x * g.halfSize.x, hz = z * g.halfSize.z;
    const bool longZ = g.halfSize.z >= g.halfSize.x;
    const Vec3 axis = longZ ? z : x;
    const float length = 2.0f * (longZ ? g.halfSize.z : g.halfSize.x);
    const float width = 2.0f * (longZ ? g.halfSize.x : g.halfSize.z);
    if (width < 1.0f || (hx.y + hz.y) > 10.0f) return;  // a post or a rail, not a way
    const Vec3 top = g.centre + kWorldUp * g.halfSize.y;
    const bool narrow = width <= 3.0f || g.moving;
    const float radius = narrow ? 1.2f : std::clamp(0.25f * width, 1.5f, 4.0f);
    const float inset = std::min(2.5f, 0.25f * length);
    const float run = length - 2.0f * inset;
    const int count = run < 1.0f ? 1 : 1 + int(std::ceil(run / kPieceSpacing));
    for (int i = 0; i < count; ++i) {
      const float s = count == 1 ? 0.0f : -0.5f * run + run * float(i) / float(count - 1);
      Node n{g.name + std::to_string(i + 1), top + axis * s, radius};
      n.stopJump = narrow;
      Add(n);
    }
  }

  // The ways round a hazard: in the open ground beyond a sweeper's tips, in the gaps between bumpers,
  // past both ends of a pusher's run and either side of it.
  void Lanes(const HazardReach& h, HazardKind kind) {
    const Vec3 floor = h.centre - kWorldUp * h.halfSize.y;
    int i = 0;
    auto lane = [&](const Vec3& at, float radius) { Add({h.name + "Lane" + std::to_string(++i), at, radius}); };
    if (h.shape == HazardReach::Shape::Cylinder && kind == HazardKind::Solid) {
      for (const auto& [other, otherKind] : hazards_) {
        if (other == &h || otherKind != HazardKind::Solid || other < &h) continue;
        if (Horizontal(other->centre, h.centre) < 10.0f)
          lane(0.5f * (floor + other->centre - kWorldUp * other->halfSize.y), 1.2f);
      }
      return;
    }
    const bool round = h.shape == HazardReach::Shape::Cylinder;
    for (const Vec3& d : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
      const float reach = round ? h.halfSize.x : std::abs(glm::dot(h.halfSize, d));
      const float along = round ? h.halfSize.x : std::abs(glm::dot(h.halfSize, Vec3(d.z, 0, d.x)));
      // A lane in the middle of the ground between the reach and the edge, kept off both, with a node
      // at either end of the stretch beside the hazard.
      float top = 0.0f, ground = reach;
      while (ground < reach + 8.0f && Ground(floor + d * (ground + 0.25f), top)) ground += 0.25f;
      const float lo = reach + kBody + 0.4f, hi = ground - 0.5f;
      if (lo > ground - 0.2f) continue;
      const float off = std::max(lo, 0.5f * (lo + hi)), radius = std::clamp(0.5f * (hi - lo), 1.0f, 2.5f);
      const Vec3 side(d.z, 0.0f, d.x);
      lane(floor + d * off, radius);
      for (const float s : {-0.85f, 0.85f}) lane(floor + d * off + side * (s * along), radius);
    }
  }

  CourseLayout& layout_;
  std::vector<std::pair<const HazardReach*, HazardKind>> hazards_;
  std::vector<Quat> inverse_;  // each ground's turn undone
  mutable int piece_ = -1;     // the ground the last search found
};

}  // namespace

AutoGraph BuildAutoGraph(CourseKit& kit) {
  Builder b(kit.Layout());
  b.Collect();
  b.Link();
  const std::vector<float> cost = b.CostToGoal();
  const std::vector<float> fast = b.CostToGoal(false);
  const size_t n = b.nodes.size();

  // Each node leads to the neighbours that bring it nearer the goal, leaving out a long link where a
  // node between makes it in two at about the same cost; of those, the ones whose way to the goal is
  // about as good as the best.
  std::vector<int> bestNext(n, -1);
  for (size_t a = 0; a < n; ++a) {
    float best = kInf;
    for (const Edge& e : b.edges[a]) {
      if (cost[e.to] < cost[a] - 0.5f && e.Cost() + cost[e.to] < best) {
        best = e.Cost() + cost[e.to];
        bestNext[a] = e.to;
      }
    }
  }
  // The ground under a node and the next few nodes of its best way on.
  auto Ahead = [&](int from) {
    std::set<int> ground;
    for (int k = 0; k < 4 && from >= 0; ++k, from = bestNext[from]) ground.insert(b.nodes[from].piece);
    return ground;
  };
  std::vector<std::vector<std::pair<int, int>>> next(n);  // successor, how many entries
  for (size_t a = 0; a < n; ++a) {
    if (cost[a] == kInf || b.nodes[a].goal) continue;
    std::vector<const Edge*> onward;
    for (const Edge& e : b.edges[a]) {
      if (cost[e.to] < cost[a] - 0.5f) onward.push_back(&e);
    }
    std::vector<const Edge*> direct;
    for (const Edge* e : onward) {
      bool through = false;
      for (const Edge* w : onward) {
        if (w == e) continue;
        for (const Edge& wv : b.edges[w->to]) {
          if (wv.to == e->to && w->Cost() + wv.Cost() <= 1.08f * e->Cost()) through = true;
        }
      }
      if (!through) direct.push_back(e);
    }
    if (direct.empty()) direct = onward;
    float best = kInf;
    for (const Edge* e : direct) best = std::min(best, e->Cost() + cost[e->to]);
    std::vector<const Edge*> kept;
    for (const Edge* e : direct) {
      if (e->Cost() + cost[e->to] <= best + std::max(3.0f, 0.08f * best)) kept.push_back(e);
    }
    // Another way altogether: a successor whose way on crosses none of the ground the best way's next
    // few nodes stand on, if it costs not much more.
    if (kept.empty()) continue;
    const std::set<int> bestGround = Ahead(kept.front()->to);
    const Edge* other = nullptr;
    for (const Edge* e : direct) {
      const float way = e->Cost() + cost[e->to];
      if (way > 1.4f * best + 3.0f || (other && way >= other->Cost() + cost[other->to])) continue;
      bool apart = true;
      for (int g : Ahead(e->to)) apart = apart && (g == b.nodes[a].piece || !bestGround.count(g));
      if (apart) other = e;
    }
    if (other && std::find(kept.begin(), kept.end(), other) == kept.end()) kept.push_back(other);
    // The fast way, whatever it risks, where it is not among them: a bot now and then takes it.
    auto way = [&](const Edge* e) { return e->Cost() - (kRiskCost - 1.0f) * e->risk + fast[e->to]; };
    const Edge* quickest = nullptr;
    for (const Edge* e : onward) {
      if (!quickest || way(e) < way(quickest)) quickest = e;
    }
    if (quickest && quickest->risk > 0.0f && std::find(kept.begin(), kept.end(), quickest) == kept.end())
      kept.push_back(quickest);
    bool risky = false, safe = false;
    for (const Edge* e : kept) (e->risk > 0.0f ? risky : safe) = true;
    for (const Edge* e : kept) next[a].push_back({e->to, risky && safe && e->risk == 0.0f ? 2 : 1});
  }

  CourseGraph graph(kit);
  AutoGraph out;
  std::vector<Waypoint*> made(n, nullptr);
  for (size_t i = 0; i < n; ++i) {
    if (cost[i] == kInf) continue;
    const Node& node = b.nodes[i];
    Waypoint& w = graph.Node(node.name, node.at, {.radius = node.radius, .stopJump = node.stopJump});
    made[i] = &w;
    out.nodes.emplace(node.name, &w);
    if (node.start) out.starts.push_back(&w);
  }
  for (size_t i = 0; i < n; ++i) {
    if (!made[i]) continue;
    for (const auto& [to, times] : next[i]) {
      for (int k = 0; k < times; ++k) made[i]->nextWaypoints.emplace_back(made[to]);
    }
  }
  return out;
}

}  // namespace romp
