/*
 * Judges a course from its document alone, with no scene built: pieces become axis-aligned boxes,
 * and the checks work on those boxes. GroundOf gives the box a runner can stand on; BoundsOf
 * starts from it and falls back to shapes of its own for pieces that are not ground.
 * CheckEditedCourse gathers the ground boxes, finds the ones under the start grid and the goal,
 * and searches for a chain of jumps between them. It then compares the checkpoints' respawn places
 * with circles around the hazards.
 */
#include "game/editor/EditorChecks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace romp {
namespace {

using Json = nlohmann::ordered_json;

// A document being edited may lack a setting or hold a malformed one, so the fallback replaces the
// value as a whole: a size of [4, 1] gives the fallback, not a vector with two of its numbers
// kept.
Vec3 V3(const Json& s, const char* key, const Vec3& fallback) {
  const auto it = s.find(key);
  if (it == s.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const Json& n : *it)
    if (!n.is_number()) return fallback;
  return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

Vec2 V2(const Json& s, const char* key, const Vec2& fallback) {
  const auto it = s.find(key);
  if (it == s.end() || !it->is_array() || it->size() != 2) return fallback;
  for (const Json& n : *it)
    if (!n.is_number()) return fallback;
  return Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
}

float F(const Json& s, const char* key, float fallback) {
  const auto it = s.find(key);
  return it != s.end() && it->is_number() ? it->get<float>() : fallback;
}

PieceBox Around(const Vec3& centre, const Vec3& half) {
  return {centre - half, centre + half};
}

// The widest gap a runner jumps with a run-up, and the highest ledge it jumps onto (m).
constexpr float kJump = 3.5f;
constexpr float kStepUp = 1.0f;

// Measured in plan, height left out. Boxes that overlap along an axis add nothing for it, so
// touching or stacked boxes have gap 0. Boxes 3 m apart in x and 2 m in z are about 3.6 m apart,
// too far for kJump though either part alone would pass.
float GapBetween(const PieceBox& a, const PieceBox& b) {
  const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
  const float dz = std::max({0.0f, a.min.z - b.max.z, b.min.z - a.max.z});
  return std::sqrt(dx * dx + dz * dz);
}

bool Covers(const PieceBox& ground, const Vec3& p) {
  return p.x >= ground.min.x - 0.05f && p.x <= ground.max.x + 0.05f && p.z >= ground.min.z - 0.05f &&
         p.z <= ground.max.z + 0.05f;
}

// The ground right under a point: covering it, its floor at most a little above the point's feet and
// not far below.
int GroundUnder(const std::vector<PieceBox>& grounds, const Vec3& feet) {
  int best = -1;
  for (size_t i = 0; i < grounds.size(); ++i) {
    const float floor = grounds[i].max.y;
    // With feet at y = 2, floors from -1 to 2.6 count. The highest of them wins, so a block
    // standing on an island is taken rather than the island below it.
    if (!Covers(grounds[i], feet) || floor > feet.y + 0.6f || floor < feet.y - 3.0f) continue;
    if (best < 0 || floor > grounds[size_t(best)].max.y) best = static_cast<int>(i);
  }
  return best;
}

struct Ground {
  std::vector<PieceBox> boxes;
  std::vector<std::string> pieces;  // the piece each box is of
};

// The indices GroundUnder and Way work with are places in boxes, not in doc.pieces, because pieces
// without ground are left out.
Ground GroundsOf(const CourseDoc& doc) {
  Ground g;
  for (const CoursePiece& p : doc.pieces) {
    if (const auto box = GroundOf(p)) {
      g.boxes.push_back(*box);
      g.pieces.push_back(p.name);
    }
  }
  return g;
}

// Feet of the pieces the way starts and ends at.
Vec3 Feet(const CoursePiece& p) {
  const Vec3 at = V3(p.settings, "at", Vec3(0.0f));
  if (p.type == "checkpoint") {
    // A checkpoint's place is the centre of its volume, so without a respawn setting the feet are
    // taken at its bottom: at.y = 2 and a height of 4 give y = 0.
    const Vec3 size = V3(p.settings, "size", Vec3(1.0f));
    return V3(p.settings, "respawn", at - Vec3(0.0f, 0.5f * size.y, 0.0f));
  }
  return at;
}

// The way over ground from one box to another: the boxes in order, or nothing.
std::vector<int> Way(const std::vector<PieceBox>& boxes, int from, int to) {
  if (from < 0 || to < 0) return {};
  // -2 marks a box not reached yet and -1 the start, which has no box before it. The search goes
  // breadth first, so the way found has the fewest jumps.
  std::vector<int> previous(boxes.size(), -2);
  std::deque<int> open{from};
  previous[size_t(from)] = -1;
  while (!open.empty()) {
    const int at = open.front();
    open.pop_front();
    if (at == to) break;
    for (size_t next = 0; next < boxes.size(); ++next) {
      if (previous[next] != -2) continue;
      const PieceBox& a = boxes[size_t(at)];
      const PieceBox& b = boxes[next];
      // The climb is limited but the drop is not, so a link may hold in one direction only: a
      // floor 5 m lower can be reached, the way back up cannot.
      if (GapBetween(a, b) > kJump || b.max.y - a.max.y > kStepUp) continue;
      previous[next] = at;
      open.push_back(static_cast<int>(next));
    }
  }
  if (previous[size_t(to)] == -2) return {};
  std::vector<int> way;
  // Follows the links back until the start's -1 ends the loop. When from equals to, the result is
  // that one box, so an empty result means there is no way.
  for (int at = to; at >= 0; at = previous[size_t(at)]) way.push_back(at);
  std::reverse(way.begin(), way.end());
  return way;
}

struct Reach {
  std::string piece;
  Vec3 centre;
  float radius;
};

std::vector<Reach> HazardReaches(const CourseDoc& doc) {
  std::vector<Reach> out;
  for (const CoursePiece& p : doc.pieces) {
    const Vec3 at = V3(p.settings, "at", Vec3(0.0f));
    if (p.type == "sweeper") out.push_back({p.name, at, 0.5f * F(p.settings, "armLength", 13.0f) + 1.0f});
    if (p.type == "bumper") out.push_back({p.name, at, F(p.settings, "radius", 1.0f) + 1.5f});
    if (p.type == "pusher") out.push_back({p.name, at, F(p.settings, "distance", 3.0f) + 1.5f});
  }
  return out;
}

CourseFinding Finding(const CourseDoc& doc, const char* code, const std::string& piece, const char* detail) {
  return {.code = code, .file = doc.name, .piece = piece, .field = "", .detail = detail};
}

const CoursePiece* First(const CourseDoc& doc, const char* type) {
  for (const CoursePiece& p : doc.pieces)
    if (p.type == type) return &p;
  return nullptr;
}

}  // namespace

PieceBox BoundsOf(const CoursePiece& piece) {
  const Json& s = piece.settings;
  const std::string& t = piece.type;
  const Vec3 at = V3(s, "at", Vec3(0.0f));
  if (const auto ground = GroundOf(piece)) {
    PieceBox box = *ground;
    // Thin ground such as a 0.3 m seesaw is deepened downwards to at least 0.5 m; the top stays at
    // the floor height.
    box.min.y = std::min(box.min.y, box.max.y - 0.5f);
    return box;
  }
  if (t == "checkpoint" || t == "jumpVolume" || t == "goal" || t == "box") {
    const Vec3 size = V3(s, "size", Vec3(1.0f));
    const Vec3 centre = t == "goal" ? at + Vec3(0.0f, 0.5f * size.y, 0.0f) : at;
    return Around(centre, 0.5f * size);
  }
  if (t == "startGrid") {
    const float perRow = F(s, "perRow", 8.0f), spacing = F(s, "spacing", 1.5f);
    const float half = 0.5f * perRow * spacing;
    return {at + Vec3(-half, 0.0f, -0.5f), at + Vec3(half, 1.0f, 4.0f * spacing)};
  }
  if (t == "sweeper") {
    const float r = 0.5f * F(s, "armLength", 13.0f);
    return {at + Vec3(-r, 0.0f, -r), at + Vec3(r, 2.0f, r)};
  }
  if (t == "bumper" || t == "grove") {
    const float r = F(s, "radius", 1.0f);
    return {at + Vec3(-r, 0.0f, -r), at + Vec3(r, 2.0f * std::min(r, 1.5f), r)};
  }
  if (t == "pusher") {
    const float d = F(s, "distance", 3.0f);
    return {at + Vec3(-d - 1.0f, 0.0f, -1.0f), at + Vec3(d + 1.0f, 2.0f, 1.0f)};
  }
  if (t == "doorRow") {
    const float n = F(s, "doorways", 7.0f), w = F(s, "doorWidth", 2.6f), pillar = F(s, "pillarWidth", 1.0f);
    // There is one more pillar than doorways: 7 doorways of 2.6 m and 8 pillars of 1 m make 26.2
    // m, so 13.1 m to each side.
    const float half = 0.5f * (n * w + (n + 1.0f) * pillar);
    return {at + Vec3(-half, 0.0f, -0.5f), at + Vec3(half, F(s, "doorHeight", 3.0f), 0.5f)};
  }
  return Around(at + Vec3(0.0f, 0.75f, 0.0f), Vec3(0.75f));
}

std::optional<PieceBox> GroundOf(const CoursePiece& piece) {
  const Json& s = piece.settings;
  const std::string& t = piece.type;
  const Vec3 at = V3(s, "at", Vec3(0.0f));
  if (t == "island") {
    const Vec2 size = V2(s, "size", Vec2(1.0f));
    return PieceBox{at - Vec3(0.5f * size.x, 1.0f, 0.5f * size.y), at + Vec3(0.5f * size.x, 0.0f, 0.5f * size.y)};
  }
  if (t == "block") return Around(at, 0.5f * V3(s, "size", Vec3(1.0f)));
  if (t == "shuttle" || t == "seesaw") {
    const Vec3 size = V3(s, "size", t == "shuttle" ? Vec3(4.0f, 0.5f, 4.0f) : Vec3(8.0f, 0.3f, 5.0f));
    const float top = t == "seesaw" ? at.y + F(s, "height", 1.0f) : at.y;
    Vec3 reach(0.0f);
    // The box covers the platform's sweep to both sides, so gaps are measured from its outermost
    // places: 4 m wide with a distance of 4 m along x, it reaches 6 m each way.
    if (t == "shuttle") reach = glm::abs(V3(s, "travel", Vec3(1, 0, 0))) * F(s, "distance", 4.0f);
    return PieceBox{Vec3(at.x, top, at.z) - Vec3(0.5f * size.x, size.y, 0.5f * size.z) - reach,
                    Vec3(at.x, top, at.z) + Vec3(0.5f * size.x, 0.0f, 0.5f * size.z) + reach};
  }
  if (t == "ramp") {
    const Vec3 foot = V3(s, "foot", Vec3(0.0f)), top = V3(s, "top", Vec3(0, 0, 1));
    const float w = 0.5f * F(s, "width", 4.0f);
    return PieceBox{glm::min(foot, top) - Vec3(w, 0.3f, 0.0f), glm::max(foot, top) + Vec3(w, 0.0f, 0.0f)};
  }
  if (t == "tiles") {
    const float r = F(s, "radius", 1.5f), gap = F(s, "gap", 0.1f);
    // The box begins one radius before the piece's place along z. With the defaults, 5 columns of
    // 2.725 m make 13.625 m across and 6 rows of 2.35 m make 14.1 m along, from z = -1.5 to 12.6.
    const float across = F(s, "columns", 5.0f) * (1.75f * r + gap), along = F(s, "rows", 6.0f) * (1.5f * r + gap);
    return PieceBox{at + Vec3(-0.5f * across, -0.5f, -r), at + Vec3(0.5f * across, 0.0f, along - r)};
  }
  if (t == "blockRow") {
    const Vec3 size = V3(s, "size", Vec3(3.0f, 1.0f, 3.0f));
    const float n = F(s, "blocks", 5.0f), gap = F(s, "gap", 0.4f);
    const float half = 0.5f * (n * size.x + (n - 1.0f) * gap);
    return PieceBox{at + Vec3(-half, -size.y, -0.5f * size.z), at + Vec3(half, 0.0f, 0.5f * size.z)};
  }
  return std::nullopt;
}

std::vector<CourseFinding> CheckEditedCourse(const CourseDoc& doc) {
  std::vector<CourseFinding> out;
  const CoursePiece* grid = First(doc, "startGrid");
  const CoursePiece* goal = First(doc, "goal");
  if (!grid) out.push_back(Finding(doc, "grid.missing", "", "the course has no start grid"));
  if (!goal && doc.kind == RoundKind::Race) out.push_back(Finding(doc, "goal.missing", "", "the course has no goal"));
  if (!First(doc, "checkpoint"))
    out.push_back(Finding(doc, "checkpoint.missing", "", "the course has no checkpoint"));

  const Ground ground = GroundsOf(doc);
  // Pieces the way needs stand on ground.
  for (const CoursePiece& p : doc.pieces) {
    if (p.type != "startGrid" && p.type != "goal" && p.type != "checkpoint") continue;
    if (GroundUnder(ground.boxes, Feet(p)) < 0)
      out.push_back(Finding(doc, "piece.over-nothing", p.name, "runners need this piece but nothing holds it up"));
  }
  if (grid && goal) {
    const int from = GroundUnder(ground.boxes, Feet(*grid));
    const int to = GroundUnder(ground.boxes, Feet(*goal));
    // Not reported when the grid or the goal stands over nothing, since the loop above has already
    // said so for that piece.
    if (from >= 0 && to >= 0 && Way(ground.boxes, from, to).empty())
      out.push_back(Finding(doc, "goal.unreachable", goal->name, "no way of ground leads from the start grid here"));
  }
  const std::vector<Reach> reaches = HazardReaches(doc);
  for (const CoursePiece& p : doc.pieces) {
    if (p.type != "checkpoint") continue;
    const Vec3 feet = Feet(p);
    for (const Reach& r : reaches) {
      const Vec2 d(feet.x - r.centre.x, feet.z - r.centre.z);
      if (glm::length(d) < r.radius && std::abs(feet.y - r.centre.y) < 3.0f) {
        out.push_back(Finding(doc, "respawn.in-hazard", p.name, "this checkpoint puts runners back in a hazard's reach"));
        break;
      }
    }
  }
  return out;
}

}  // namespace romp
