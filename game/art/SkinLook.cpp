/*
 * Generates the meshes of a skin's parts and gathers them, bone by bone and material by material,
 * into finished pieces. The shape functions return meshes linked to their coarser versions, apart
 * from the star, which has a single level. Add and AddPainted look up or open the group for a bone
 * and material, then append every requested level of the mesh to that group's builders. A group
 * starts out storing colours as tint numbers and switches for good to vertex colours once it is
 * painted or runs out of tints. Build then turns the groups into pieces, linking the levels from
 * the coarsest up.
 */
#include "game/art/SkinLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "game/art/CharacterBody.h"

namespace romp {
namespace {

constexpr float kPi = 3.14159265358979f;

// Decides which meshes merge into one object, by exact comparison, so materials that differ only
// by rounding stay apart. Tints are not compared because Build fills them in per group.
bool SameMaterial(const Material& a, const Material& b) {
  return a.color == b.color && a.emission == b.emission && a.shadeTint == b.shadeTint &&
         a.rampThreshold == b.rampThreshold && a.rampSoftness == b.rampSoftness &&
         a.rimStrength == b.rimStrength && a.glossiness == b.glossiness && a.castShadows == b.castShadows &&
         a.receiveShadows == b.receiveShadows;
}

// The order of the tests matters, as a material can pass several: Glass(0.5f) also has a
// glossiness of 0.9 and would be called Gloss if alpha were not tested first. An empty result
// leaves the piece with the bone's name alone.
std::string KindName(const Material& m) {
  if (m.color.a < 1.0f) return "Glass";
  if (m.emission != Vec3(0.0f)) return "Glow";
  if (m.glossiness > 0.3f) return "Gloss";
  return "";
}

// The normal need not have unit length, since Lathe normalizes it after turning. Two points may
// share a place but differ in normal, which gives a hard edge there.
struct ProfilePoint {
  float radius, y, normalRadius, normalY;
};

// Turns a profile (radius and height, with the outward normal in the same plane) about +y.
MeshPtr Lathe(const std::vector<ProfilePoint>& profile, int segments, MeshPtr coarser, float error) {
  MeshBuilder b;
  b.AddError(error);
  // The first column is repeated at the full turn, so quads never have to wrap round to column 0.
  // With 56 segments a row has 57 vertices, and row 1 starts at index 57.
  const int columns = segments + 1;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * float(s) / float(segments);
      const float c = std::cos(a), sn = std::sin(a);
      b.AddVertex(Vec3(p.radius * sn, p.y, p.radius * c),
                  glm::normalize(Vec3(p.normalRadius * sn, p.normalY, p.normalRadius * c)));
    }
  }
  for (size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto i0 = static_cast<uint32_t>(r * size_t(columns) + size_t(s));
      const auto i1 = static_cast<uint32_t>((r + 1) * size_t(columns) + size_t(s));
      // The profile runs from the top down, so this winding faces outwards.
      b.AddQuad(i0, i1, i1 + 1, i0 + 1);
    }
  }
  return b.Build(std::move(coarser));
}

// Opposite normals can cancel out when they are summed at an edge's middle or a triangle's centre;
// dividing by that zero length would give NaN, so up is returned instead.
Vec3 Unit(const Vec3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : Vec3(0, 1, 0);
}

struct Corner {
  Vec3 position, normal;
  Vec4 color;
};

// The largest difference of any channel counts, alpha included. 0.06 is about 15 steps of an 8-bit
// channel, so a gentle gradient across a triangle passes as one colour while a pattern's edge does
// not.
bool Close(const Vec4& a, const Vec4& b) {
  const Vec4 d = glm::abs(a - b);
  return std::max(std::max(d.r, d.g), std::max(d.b, d.a)) < 0.06f;
}

// How many times a triangle that crosses a pattern's edge is split in four: enough for an edge that
// reads as a clean line, without paying for it where the colour does not change.
constexpr int kPaintDepth = 2;

// A triangle whose corners, edge middles and centre agree in colour is drawn with its corner colours
// (smooth gradients stay smooth); one that straddles an edge is split, and at the finest level drawn
// flat in the colour at its centre, so the edge stays crisp.
void PaintTriangle(MeshBuilder& b, const Corner (&t)[3], const SkinLook::Painter& paint, int depth) {
  // mid[k] lies on the edge from corner k to the next one, and the split below relies on that
  // numbering. New points stay on the flat triangle, so splitting changes the colouring and not
  // the shape.
  Corner mid[3];
  for (int k = 0; k < 3; ++k) {
    const Corner& a = t[k];
    const Corner& c = t[(k + 1) % 3];
    mid[k].position = 0.5f * (a.position + c.position);
    mid[k].normal = Unit(a.normal + c.normal);
    mid[k].color = paint(mid[k].position, mid[k].normal);
  }
  const Vec3 centre = (t[0].position + t[1].position + t[2].position) / 3.0f;
  const Vec3 centreNormal = Unit(t[0].normal + t[1].normal + t[2].normal);
  const Vec4 centreColor = paint(centre, centreNormal);
  bool uniform = true;
  for (int k = 0; k < 3 && uniform; ++k) {
    uniform = Close(t[k].color, centreColor) && Close(mid[k].color, centreColor);
  }
  // With kPaintDepth at 2, a triangle that straddles an edge ends as at most 4 * 4 = 16 small
  // ones. Vertices are not shared between triangles, as flat colouring needs neighbours to differ
  // at the same corner.
  if (uniform || depth >= kPaintDepth) {
    uint32_t v[3];
    for (int k = 0; k < 3; ++k) {
      v[k] = b.AddVertex(t[k].position, t[k].normal, PackColor(uniform ? t[k].color : centreColor));
    }
    b.AddTriangle(v[0], v[1], v[2]);
    return;
  }
  // Three corner triangles and the middle one, all wound like the parent so that they face the
  // same way.
  const Corner parts[4][3] = {
      {t[0], mid[0], mid[2]}, {mid[0], t[1], mid[1]}, {mid[2], mid[1], t[2]}, {mid[0], mid[1], mid[2]}};
  for (const auto& p : parts) PaintTriangle(b, p, paint, depth + 1);
}

// Each level of detail down halves a count, never below floor.
int Half(int count, int floor) {
  // A count already at or under the floor is returned unchanged, which is what ends the recursion
  // in Dome and Shell. With a floor of 3, 10 rings become 5, then 3, and stay 3.
  return std::max(std::min(count, floor), count / 2);
}

// How far the chords of an arc of this radius, cut into steps of this angle, come inside it.
float Sagitta(float radius, float step) {
  // The gap is widest in the middle of a chord, half a step from its ends. For radius 1 and steps
  // of 60 degrees it is 1 - cos(30 degrees), about 0.134.
  return std::abs(radius) * (1.0f - std::cos(0.5f * step));
}

}  // namespace

Material SkinLook::Matte() {
  Material m;
  m.rimStrength = 0.28f;
  return m;
}

Material SkinLook::Glossy() {
  Material m;
  m.glossiness = 0.75f;
  m.rimStrength = 0.5f;
  m.rampSoftness = 0.05f;
  return m;
}

Material SkinLook::Glow(const Vec4& color, float strength) {
  Material m;
  // The colour sits in the material here, so glows of different colours or strengths on one bone
  // become separate pieces.
  m.emission = Vec3(color) * strength;
  m.rimStrength = 0.4f;
  m.castShadows = false;
  return m;
}

Material SkinLook::Glass(float alpha) {
  Material m;
  m.color = Vec4(1.0f, 1.0f, 1.0f, alpha);
  m.glossiness = 0.9f;
  m.rimStrength = 0.8f;
  m.castShadows = false;
  return m;
}

Mat4 SkinLook::At(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  return At(position, Euler(eulerDegrees), scale);
}

Mat4 SkinLook::At(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  // Applied from right to left. Scaling first keeps an uneven scale along the mesh's own axes;
  // scaling after the turn would skew it.
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

MeshPtr SkinLook::Bean() {
  // Four levels of detail, each with half the columns and cap rings of the one before; the middle
  // rows stay, as the painted patterns run along them.
  static const MeshPtr mesh = [] {
    const float r = CharacterBody::kBodyRadius;
    // Height of the cap centres above and below the middle. Adding the cap radius at both ends
    // gives back the full body length.
    const float c = 0.5f * CharacterBody::kBodyLength - r;
    constexpr int kMiddleRows = 5;
    MeshPtr coarser;
    // Runs from the coarsest level to the finest because each mesh takes the next coarser one when
    // it is built. Level 3 has 2 cap rings and 7 columns, level 0 has 16 and 56.
    for (int level = 3; level >= 0; --level) {
      const int capRings = 16 >> level, columns = 56 >> level;
      std::vector<ProfilePoint> profile;
      for (int i = 0; i <= capRings; ++i) {  // top dome, pole to equator
        const float phi = 0.5f * kPi * (1.0f - float(i) / float(capRings));
        // The radius at the pole is set to exactly zero, since the cosine of a rounded quarter
        // turn is not quite zero and would leave a pinhole.
        const float cr = i == 0 ? 0.0f : std::cos(phi), s = std::sin(phi);
        profile.push_back({r * cr, c + r * s, cr, s});
      }
      // Only the rows strictly between the caps: the domes already supply those at +c and -c. The
      // four added here divide the straight part into five bands.
      for (int i = 1; i < kMiddleRows; ++i) {
        profile.push_back({r, c - 2.0f * c * float(i) / float(kMiddleRows), 1.0f, 0.0f});
      }
      for (int i = 0; i <= capRings; ++i) {  // bottom dome, equator to pole
        const float phi = -0.5f * kPi * float(i) / float(capRings);
        const float cr = i == capRings ? 0.0f : std::cos(phi), s = std::sin(phi);
        profile.push_back({r * cr, -c + r * s, cr, s});
      }
      coarser = Lathe(profile, columns, coarser,
                      std::max(Sagitta(r, 2.0f * kPi / float(columns)), Sagitta(r, 0.5f * kPi / float(capRings))));
    }
    return coarser;
  }();
  return mesh;
}

MeshPtr SkinLook::Dome(float radius, float polarDegrees, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  const int cs = Half(segments, 8), cr = Half(rings, 3);
  // Builds the coarser chain by recursion until neither count shrinks. The default 32 segments and
  // 10 rings lead to 16 and 5, then 8 and 3, where it stops.
  MeshPtr coarser = cs < segments || cr < rings ? Dome(radius, polarDegrees, cs, cr) : nullptr;
  const float top = std::clamp(polarDegrees, 1.0f, 180.0f) * kPi / 180.0f;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = top * float(i) / float(rings);
    const float s = i == 0 ? 0.0f : std::sin(phi);
    profile.push_back({radius * s, radius * std::cos(phi), s, std::cos(phi)});
  }
  const float rimRadius = radius * std::sin(top), rimY = radius * std::cos(top);
  // The rim is repeated with a downward normal so that the flat base is shaded apart from the
  // curved side; the last point closes the base at its centre.
  profile.push_back({rimRadius, rimY, 0.0f, -1.0f});
  profile.push_back({0.0f, rimY, 0.0f, -1.0f});
  return Lathe(profile, segments, std::move(coarser),
               std::max(Sagitta(radius, 2.0f * kPi / float(segments)), Sagitta(radius, top / float(rings))));
}

MeshPtr SkinLook::Star(float outer, float inner, float thickness, int points) {
  MeshBuilder b;
  const int corners = 2 * std::max(points, 3);
  const float z = 0.5f * thickness;
  std::vector<Vec2> rim;
  for (int i = 0; i < corners; ++i) {
    // Starts at a quarter turn so that the first tip points up. Even corners are tips and odd ones
    // notches: five points give ten corners, 36 degrees apart.
    const float a = 0.5f * kPi + 2.0f * kPi * float(i) / float(corners);
    const float r = i % 2 == 0 ? outer : inner;
    rim.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  for (float side : {1.0f, -1.0f}) {
    const Vec3 n(0.0f, 0.0f, side);
    const uint32_t centre = b.AddVertex(Vec3(0.0f, 0.0f, side * z), n);
    const auto first = static_cast<uint32_t>(b.VertexCount());
    for (const Vec2& p : rim) b.AddVertex(Vec3(p, side * z), n);
    for (int i = 0; i < corners; ++i) {
      const uint32_t a = first + uint32_t(i), c = first + uint32_t((i + 1) % corners);
      // The rim runs counter-clockwise seen from +z, so the back face takes its corners in reverse
      // order to face -z.
      if (side > 0.0f) {
        b.AddTriangle(centre, a, c);
      } else {
        b.AddTriangle(centre, c, a);
      }
    }
  }
  for (int i = 0; i < corners; ++i) {
    const Vec2 p0 = rim[size_t(i)], p1 = rim[size_t((i + 1) % corners)];
    const Vec2 e = p1 - p0;
    // Turning an edge of a counter-clockwise outline clockwise by a quarter points it outwards:
    // from (1, 0) to (0, 1) the edge is (-1, 1) and the normal runs along (1, 1). The side walls
    // have their own vertices to keep the star's edges hard.
    const Vec3 n = glm::normalize(Vec3(e.y, -e.x, 0.0f));
    const uint32_t a = b.AddVertex(Vec3(p0, z), n), c = b.AddVertex(Vec3(p1, z), n);
    const uint32_t d = b.AddVertex(Vec3(p1, -z), n), e0 = b.AddVertex(Vec3(p0, -z), n);
    b.AddQuad(a, e0, d, c);
  }
  return b.Build();
}

MeshPtr SkinLook::Shell(float bottomRadius, float topRadius, float height, float arcDegrees, float thickness,
                        int segments) {
  segments = std::max(segments, 1);
  MeshPtr coarser = Half(segments, 6) < segments
                        ? Shell(bottomRadius, topRadius, height, arcDegrees, thickness, Half(segments, 6))
                        : nullptr;
  MeshBuilder b;
  // Stops short of a full turn, so the strip keeps two separate ends for the caps added last.
  const float arc = std::clamp(arcDegrees, 1.0f, 359.0f) * kPi / 180.0f;
  b.AddError(Sagitta(std::max(bottomRadius, topRadius) + 0.5f * thickness, arc / float(segments)));
  const float y = 0.5f * height, t = 0.5f * thickness;
  const float slope = (bottomRadius - topRadius) / std::max(height, 1e-4f);
  // Outward normal of a cone side, in its own (radius, y) plane.
  const float nr = 1.0f / std::sqrt(1.0f + slope * slope), ny = slope * nr;
  auto point = [&](float a, float radius, float h) {
    return Vec3(radius * std::sin(a), h, radius * std::cos(a));
  };
  // Adds one top and bottom vertex pair at angle a. The offset moves it along the radius, not
  // along the normal, so thickness is measured horizontally even on a slanted side.
  auto ring = [&](float a, float offset, bool outward) {
    const float s = outward ? 1.0f : -1.0f;
    const Vec3 n = glm::normalize(Vec3(s * nr * std::sin(a), s * ny, s * nr * std::cos(a)));
    const uint32_t top = b.AddVertex(point(a, topRadius + offset, y), n);
    const uint32_t bottom = b.AddVertex(point(a, bottomRadius + offset, -y), n);
    return std::pair<uint32_t, uint32_t>(top, bottom);
  };
  // Outer and inner faces.
  for (int side = 0; side < 2; ++side) {
    const bool outward = side == 0;
    const float offset = outward ? t : -t;
    std::pair<uint32_t, uint32_t> prev = ring(-0.5f * arc, offset, outward);
    for (int s = 1; s <= segments; ++s) {
      const float a = -0.5f * arc + arc * float(s) / float(segments);
      const auto cur = ring(a, offset, outward);
      if (outward) {
        b.AddQuad(prev.first, prev.second, cur.second, cur.first);
      } else {
        b.AddQuad(prev.first, cur.first, cur.second, prev.second);
      }
      prev = cur;
    }
  }
  // Top and bottom edges, and the two ends.
  for (int s = 0; s < segments; ++s) {
    const float a0 = -0.5f * arc + arc * float(s) / float(segments);
    const float a1 = -0.5f * arc + arc * float(s + 1) / float(segments);
    for (float edge : {1.0f, -1.0f}) {
      const float radius = edge > 0.0f ? topRadius : bottomRadius;
      const Vec3 n(0.0f, edge, 0.0f);
      const uint32_t o0 = b.AddVertex(point(a0, radius + t, edge * y), n);
      const uint32_t o1 = b.AddVertex(point(a1, radius + t, edge * y), n);
      const uint32_t i1 = b.AddVertex(point(a1, radius - t, edge * y), n);
      const uint32_t i0 = b.AddVertex(point(a0, radius - t, edge * y), n);
      if (edge > 0.0f) {
        b.AddQuad(o0, o1, i1, i0);
      } else {
        b.AddQuad(o0, i0, i1, o1);
      }
    }
  }
  for (float end : {-1.0f, 1.0f}) {
    const float a = 0.5f * arc * end;
    // The direction in which the angle grows, flipped at the starting end, so both caps face away
    // from the strip.
    const Vec3 n = end * Vec3(std::cos(a), 0.0f, -std::sin(a));
    const uint32_t ot = b.AddVertex(point(a, topRadius + t, y), n);
    const uint32_t ob = b.AddVertex(point(a, bottomRadius + t, -y), n);
    const uint32_t ib = b.AddVertex(point(a, bottomRadius - t, -y), n);
    const uint32_t it = b.AddVertex(point(a, topRadius - t, y), n);
    if (end > 0.0f) {
      b.AddQuad(ot, ob, ib, it);
    } else {
      b.AddQuad(ot, it, ib, ob);
    }
  }
  return b.Build(std::move(coarser));
}

// The reference points into groups_, so it holds only until another group is appended. New groups
// go at the end, which gives Build its piece order.
SkinLook::Group& SkinLook::GroupFor(RunnerBone bone, const Material& material) {
  for (Group& g : groups_) {
    if (g.bone == bone && SameMaterial(g.material, material)) return g;
  }
  groups_.push_back(Group{bone, material, {}, {}, true});
  return groups_.back();
}

SkinLook& SkinLook::Add(RunnerBone bone, const Mesh& mesh, const Mat4& placement, const Vec4& color,
                        const Material& material) {
  Group& g = GroupFor(bone, material);
  auto found = std::find(g.tints.begin(), g.tints.end(), color);
  if (g.tinted && found == g.tints.end()) {
    // Once every tint is taken, one more new colour turns the whole group over to vertex colours.
    // From then on found is not used.
    if (g.tints.size() < size_t(Material::kTints)) {
      found = g.tints.insert(g.tints.end(), color);
    } else {
      StopTinting(g);
    }
  }
  for (int level = 0; level < levels_; ++level) {
    if (g.tinted) {
      // Tints are numbered from 1 in the order their colours first came. The vertices are added
      // white, as their colour comes from the material's tint.
      const auto tint = static_cast<uint8_t>(found - g.tints.begin() + 1);
      g.levels[size_t(level)].Append(mesh.Level(level), placement, Vec4(1.0f), tint);
    } else {
      g.levels[size_t(level)].Append(mesh.Level(level), placement, color);
    }
  }
  return *this;
}

SkinLook& SkinLook::AddPainted(RunnerBone bone, const Mesh& mesh, const Mat4& placement, const Painter& paint,
                               const Material& material) {
  Group& g = GroupFor(bone, material);
  // Must come before painting: the vertices already there have to receive their own colours while
  // the tint list still describes them.
  StopTinting(g);
  for (int level = 0; level < levels_; ++level) Paint(g.levels[size_t(level)], mesh.Level(level), placement, paint);
  return *this;
}

void SkinLook::Paint(MeshBuilder& b, const Mesh& mesh, const Mat4& placement, const Painter& paint) {
  b.AddError(mesh.Error() * MeshBuilder::Stretch(placement));
  // The inverse transpose keeps normals at right angles to the surface under an uneven scale. It
  // needs a placement that flattens no axis, since a zero scale has no inverse.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  const bool mirrored = glm::determinant(glm::mat3(placement)) < 0.0f;
  // Each corner is shared by several triangles: place and paint it once.
  std::vector<Corner> corners;
  corners.reserve(mesh.Vertices().size());
  for (const MeshVertex& v : mesh.Vertices()) {
    Corner c;
    c.position = Vec3(placement * Vec4(v.position, 1.0f));
    c.normal = Unit(normalMatrix * v.normal);
    c.color = paint(c.position, c.normal);
    corners.push_back(c);
  }
  const auto& indices = mesh.Indices();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Corner t[3];
    // A mirroring placement turns triangles inside out, so corners 1 and 2 trade places: k = 0, 1,
    // 2 reads 0, 2, 1.
    for (int k = 0; k < 3; ++k) t[k] = corners[indices[i + size_t(mirrored ? (3 - k) % 3 : k)]];
    PaintTriangle(b, t, paint, 0);
  }
}

void SkinLook::StopTinting(Group& g) {
  if (!g.tinted) return;
  g.tinted = false;
  uint32_t packed[Material::kTints] = {};
  // packed[k] is the colour of tint k + 1, matching the numbers given out in Add.
  for (size_t k = 0; k < g.tints.size(); ++k) packed[k] = PackColor(g.tints[k]);
  for (MeshBuilder& b : g.levels) b.BakeTints(packed, static_cast<int>(g.tints.size()));
}

bool SkinLook::Uses(RunnerBone bone) const {
  return std::any_of(groups_.begin(), groups_.end(), [bone](const Group& g) { return g.bone == bone; });
}

std::vector<SkinPiece> SkinLook::Build() const {
  std::vector<SkinPiece> pieces;
  for (const Group& g : groups_) {
    SkinPiece piece;
    piece.bone = g.bone;
    const std::string kind = KindName(g.material);
    piece.name = std::string(RunnerBoneName(g.bone)) + (kind.empty() ? "" : " " + kind);
    // Coarsest first, each finer level pointing at the one below; a level no smaller than the one
    // above it is left out.
    const auto& levels = g.levels;
    MeshPtr coarser;
    for (int level = levels_ - 1; level > 0; --level) {
      const MeshBuilder& b = levels[size_t(level)];
      const size_t finer = levels[size_t(level - 1)].TriangleCount();
      // A level is kept only if it has under nine tenths of the triangles of the next finer one:
      // against 1000, 899 is kept and 900 is dropped. Whole numbers avoid rounding.
      if (b.TriangleCount() * 10 < finer * 9) {
        coarser = b.Build(coarser);
      }
    }
    piece.mesh = levels[0].Build(coarser);
    piece.material = g.material;
    // Eyes lie flat on the head, thinner than a texel of the shadow map: the head's shadow is theirs.
    if (g.bone == RunnerBone::Eyes) piece.material.castShadows = false;
    if (g.tinted) {
      for (size_t k = 0; k < g.tints.size(); ++k) piece.material.tints[k] = PackColor(g.tints[k]);
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace romp
