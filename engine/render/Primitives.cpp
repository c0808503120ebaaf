/*
 * Builds a primitive's triangles on first request and keeps the mesh for the life of the process,
 * so equal requests share it. Round shapes describe a profile and let Lathe turn it about the y
 * axis, while boxes, the hexagonal prism and the plane place their faces directly. A shape with
 * levels of detail first asks itself for the next coarser one, then hands that mesh to the builder
 * along with its own error. Where counts and sizes are clamped, that happens before the key is
 * made, so requests that clamp to the same values share one mesh.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/render/MeshBuilder.h"

namespace romp {
namespace {

constexpr float kPi = 3.14159265358979f;

// Keeps shapes with equal numbers apart in the cache: a Cylinder and a Cone of radius 0.5, height
// 1 and 24 segments differ in nothing else.
enum class Shape { Box, RoundedBox, Sphere, Capsule, Cylinder, Cone, HexPrism, Torus, Plane };
using Key = std::tuple<Shape, float, float, float, float, int, int>;

// make runs with the mutex held, so two threads never build the same mesh twice. It must not call
// Cached again, because the mutex is not recursive; that is why coarser levels are fetched before
// this call.
template <class Make>
MeshPtr Cached(const Key& key, Make&& make) {
  static std::mutex mutex;
  static std::map<Key, MeshPtr> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshPtr mesh = make();
  cache.emplace(key, mesh);
  return mesh;
}

// A point of a profile revolved about the y axis: distance from the axis, height, and the normal's
// radial and vertical parts.
struct ProfilePoint {
  float r, y, nr, ny;
};

// Revolves a profile listed from top to bottom (along the outside) into a closed surface of
// revolution. Repeated positions in the profile make hard edges; a point on the axis closes a cap.
MeshPtr Lathe(const std::vector<ProfilePoint>& profile, int segments, MeshPtr coarser, float error) {
  MeshBuilder b;
  b.AddError(error);
  // The seam at angle 0 has two columns of vertices in the same place. s % segments gives the last
  // column exactly the first angle, so rounding cannot open a crack.
  const int columns = segments + 1;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s < columns; ++s) {
      const float t = 2.0f * kPi * float(s % segments) / float(segments);
      const float c = std::cos(t), sn = std::sin(t);
      b.AddVertex(Vec3(p.r * c, p.y, p.r * sn), glm::normalize(Vec3(p.nr * c, p.ny, p.nr * sn)));
    }
  }
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& p0 = profile[k];
    const ProfilePoint& p1 = profile[k + 1];
    if (p0.r == p1.r && p0.y == p1.y) continue;  // a hard edge, not a strip
    for (int s = 0; s < segments; ++s) {
      // a and bb are neighbours on the upper ring, d and c lie below them. The triangles run
      // counter-clockwise seen from outside, which depends on the profile going from top to
      // bottom.
      const auto a = static_cast<uint32_t>(k * columns + s);
      const uint32_t bb = a + 1, d = a + columns, c = d + 1;
      // On the axis a ring shrinks to one point, so the triangle with two corners there is left
      // out: a default sphere has 16 x 24 x 2 - 2 x 24 = 720 triangles.
      if (p0.r > 0.0f) b.AddTriangle(a, bb, d);
      if (p1.r > 0.0f) b.AddTriangle(bb, c, d);
    }
  }
  return b.Build(std::move(coarser));
}

// One face of a box: normal n and in-face axes u, v with u x v = n.
struct Face {
  Vec3 n, u, v;
};
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
}};

// The axes are unit vectors along x, y or z, so the dot product picks out one half extent: axis
// (0, -1, 0) and half (1, 2, 3) give 2.
float AxisOf(const Vec3& axis, const Vec3& half) {
  return glm::dot(glm::abs(axis), half);
}

// Each level of detail down halves a count, but never below floor: the level of a shape that no
// count can go down for is the last one.
int Half(int count, int floor) {
  // From 24 with floor 6 the counts go 12, 6 and 6 again, which ends the callers' recursion. A
  // count already below the floor stays as it is.
  return std::max(std::min(count, floor), count / 2);
}

// How far the chords of an arc of this radius, cut into steps of this angle, come inside it.
float Sagitta(float radius, float step) {
  // A radius of 0.5 in 24 steps gives 0.5 x (1 - cos 7.5 degrees), about 0.0043.
  return std::abs(radius) * (1.0f - std::cos(0.5f * step));
}

}  // namespace

MeshPtr Primitives::Box(Vec3 size) {
  return Cached({Shape::Box, size.x, size.y, size.z, 0, 0, 0}, [&] {
    MeshBuilder b;
    const Vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
      // The corners go counter-clockwise about n because u x v = n. Faces share no vertices, which
      // keeps the edges sharp.
      const Vec3 c = f.n * AxisOf(f.n, h), u = f.u * AxisOf(f.u, h), v = f.v * AxisOf(f.v, h);
      const uint32_t i0 = b.AddVertex(c - u - v, f.n);
      const uint32_t i1 = b.AddVertex(c + u - v, f.n);
      const uint32_t i2 = b.AddVertex(c + u + v, f.n);
      const uint32_t i3 = b.AddVertex(c - u + v, f.n);
      b.AddQuad(i0, i1, i2, i3);
    }
    return b.Build();
  });
}

MeshPtr Primitives::RoundedBox(Vec3 size, float radius, int segments) {
  const Vec3 h = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = std::max(segments, 1);
  // The normals below are normalized offsets from the inner box, which would have no length
  // without a radius.
  if (radius <= 0.0f) return Box(size);
  MeshPtr coarser = Half(segments, 1) < segments ? RoundedBox(size, radius, Half(segments, 1)) : nullptr;
  return Cached({Shape::RoundedBox, size.x, size.y, size.z, radius, segments, 0}, [&] {
    // Each face is a grid whose lines, once pushed out onto the rounding, sit at equal angles; the
    // flat middle of the face needs only its two edge lines.
    auto coords = [&](float half) {
      // Offsets past the inner box grow as the tangent of the angle: with 4 segments the normals
      // turn by 11.25, 22.5, 33.75 and 45 degrees, and at 45 the neighbouring face takes over. The
      // list rises from -half to half.
      const float inner = half - radius;
      std::vector<float> out;
      for (int j = segments; j >= 1; --j)
        out.push_back(-(inner + radius * std::tan(0.25f * kPi * j / segments)));
      out.push_back(-inner);
      // Without a flat middle both edge lines fall on 0, and a second one would make a strip of
      // zero width.
      if (inner > 0.0f) out.push_back(inner);
      for (int j = 1; j <= segments; ++j)
        out.push_back(inner + radius * std::tan(0.25f * kPi * j / segments));
      return out;
    };
    const Vec3 inner = h - Vec3(radius);
    MeshBuilder b;
    for (const Face& f : kFaces) {
      const std::vector<float> us = coords(AxisOf(f.u, h));
      const std::vector<float> vs = coords(AxisOf(f.v, h));
      const Vec3 base = f.n * (AxisOf(f.n, inner) + radius);
      const auto first = static_cast<uint32_t>(b.VertexCount());
      for (float v : vs) {
        for (float u : us) {
          const Vec3 p = base + f.u * u + f.v * v;
          // Clamping finds the nearest point of the inner box; going radius out from there shapes
          // flats, edges and corners by one rule.
          const Vec3 core = glm::clamp(p, -inner, inner);
          const Vec3 n = glm::normalize(p - core);
          b.AddVertex(core + n * radius, n);
        }
      }
      const auto nu = static_cast<uint32_t>(us.size());
      for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
        for (uint32_t i = 0; i + 1 < nu; ++i) {
          // Vertices lie in rows of nu along u, so adding nu moves one row along v.
          const uint32_t i0 = first + j * nu + i;
          b.AddQuad(i0, i0 + 1, i0 + 1 + nu, i0 + nu);
        }
      }
    }
    b.AddError(Sagitta(radius, 0.5f * kPi / float(segments)));
    return b.Build(coarser);
  });
}

MeshPtr Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const int cs = Half(segments, 6), cr = Half(rings, 4);
  // The defaults give levels of 24 x 16, 12 x 8 and 6 x 4. The coarser ones are looked up even
  // when this level is already cached.
  MeshPtr coarser = cs < segments || cr < rings ? Sphere(radius, cs, cr) : nullptr;
  return Cached({Shape::Sphere, radius, 0, 0, 0, segments, rings}, [&] {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
      const float phi = 0.5f * kPi - kPi * float(i) / float(rings);
      // The cosine of a rounded half pi is not exactly 0, so the poles are set by hand to lie on
      // the axis.
      const float c = i == 0 || i == rings ? 0.0f : std::cos(phi), s = std::sin(phi);
      profile.push_back({radius * c, radius * s, c, s});
    }
    return Lathe(profile, segments, coarser,
                 std::max(Sagitta(radius, 2.0f * kPi / float(segments)), Sagitta(radius, kPi / float(rings))));
  });
}

MeshPtr Primitives::Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // Keeps c below from going negative, which would make the caps cross.
  height = std::max(height, 2.0f * radius);
  const int cs = Half(segments, 6), cr = Half(rings, 2);
  MeshPtr coarser = cs < segments || cr < rings ? Capsule(radius, height, cs, cr) : nullptr;
  return Cached({Shape::Capsule, radius, height, 0, 0, segments, rings}, [&] {
    const float c = 0.5f * height - radius;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {  // top cap, pole to equator
      const float phi = 0.5f * kPi * (1.0f - float(i) / float(rings));
      const float cr = i == 0 ? 0.0f : std::cos(phi), s = std::sin(phi);
      profile.push_back({radius * cr, c + radius * s, cr, s});
    }
    // Both equator rows have the same radius, so the strip Lathe puts between them is the straight
    // side. At height 2 x radius they coincide and it is skipped.
    for (int i = 0; i <= rings; ++i) {  // bottom cap, equator to pole
      const float phi = -0.5f * kPi * float(i) / float(rings);
      const float cr = i == rings ? 0.0f : std::cos(phi), s = std::sin(phi);
      profile.push_back({radius * cr, -c + radius * s, cr, s});
    }
    return Lathe(profile, segments, coarser,
                 std::max(Sagitta(radius, 2.0f * kPi / float(segments)), Sagitta(radius, 0.5f * kPi / float(rings))));
  });
}

MeshPtr Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshPtr coarser = Half(segments, 6) < segments ? Cylinder(radius, height, Half(segments, 6)) : nullptr;
  return Cached({Shape::Cylinder, radius, height, 0, 0, segments, 0}, [&] {
    const float y = 0.5f * height;
    // The rim points appear twice, once with the cap's normal and once with the side's.
    return Lathe({{0, y, 0, 1},
                  {radius, y, 0, 1},
                  {radius, y, 1, 0},
                  {radius, -y, 1, 0},
                  {radius, -y, 0, -1},
                  {0, -y, 0, -1}},
                 segments, coarser, Sagitta(radius, 2.0f * kPi / float(segments)));
  });
}

MeshPtr Primitives::Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshPtr coarser = Half(segments, 6) < segments ? Cone(radius, height, Half(segments, 6)) : nullptr;
  return Cached({Shape::Cone, radius, height, 0, 0, segments, 0}, [&] {
    const float y = 0.5f * height;
    const float len = std::sqrt(height * height + radius * radius);
    // The side runs from (0, y) to (radius, -y), so its outward normal is (height, radius) over
    // its length: about (0.89, 0.45) for radius 0.5 and height 1.
    const float nr = height / len, ny = radius / len;
    return Lathe({{0, y, nr, ny}, {radius, -y, nr, ny}, {radius, -y, 0, -1}, {0, -y, 0, -1}}, segments, coarser,
                 Sagitta(radius, 2.0f * kPi / float(segments)));
  });
}

MeshPtr Primitives::HexPrism(float radius, float height) {
  return Cached({Shape::HexPrism, radius, height, 0, 0, 0, 0}, [&] {
    MeshBuilder b;
    const float y = 0.5f * height;
    auto corner = [&](int i, float cy) {
      const float t = kPi / 3.0f * float(i % 6);
      return Vec3(radius * std::cos(t), cy, radius * std::sin(t));
    };
    for (int i = 0; i < 6; ++i) {
      const float mid = kPi / 3.0f * (float(i) + 0.5f);
      // One normal for all four vertices of a side shades it flat, where Lathe would shade
      // smoothly across the corners.
      const Vec3 n(std::cos(mid), 0.0f, std::sin(mid));
      const uint32_t a = b.AddVertex(corner(i, y), n);
      const uint32_t bb = b.AddVertex(corner(i + 1, y), n);
      const uint32_t c = b.AddVertex(corner(i + 1, -y), n);
      const uint32_t d = b.AddVertex(corner(i, -y), n);
      b.AddTriangle(a, bb, d);
      b.AddTriangle(bb, c, d);
    }
    for (float side : {1.0f, -1.0f}) {
      const Vec3 n(0, side, 0);
      const uint32_t centre = b.AddVertex(Vec3(0, side * y, 0), n);
      const auto first = static_cast<uint32_t>(b.VertexCount());
      for (int i = 0; i < 6; ++i) b.AddVertex(corner(i, side * y), n);
      for (uint32_t i = 0; i < 6; ++i) {
        const uint32_t p = first + i, q = first + (i + 1) % 6;
        // Angles grow from +x towards +z, clockwise seen from above, so the top cap swaps p and q
        // to face up.
        if (side > 0) {
          b.AddTriangle(centre, q, p);
        } else {
          b.AddTriangle(centre, p, q);
        }
      }
    }
    return b.Build();
  });
}

MeshPtr Primitives::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  const int cs = Half(segments, 8), cd = Half(sides, 4);
  MeshPtr coarser = cs < segments || cd < sides ? Torus(majorRadius, minorRadius, cs, cd) : nullptr;
  return Cached({Shape::Torus, majorRadius, minorRadius, 0, 0, segments, sides}, [&] {
    // Round the tube starting at its top, down the outside and back up the inside.
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= sides; ++i) {
      // The last point wraps to the first, closing the tube exactly. majorRadius must exceed
      // minorRadius to keep every r positive, as Lathe needs for whole strips.
      const float phi = 0.5f * kPi - 2.0f * kPi * float(i % sides) / float(sides);
      const float c = std::cos(phi), s = std::sin(phi);
      profile.push_back({majorRadius + minorRadius * c, minorRadius * s, c, s});
    }
    // The outer rim has the longest chords around the axis. With the defaults the tube's error,
    // about 0.0051, exceeds the rim's 0.0031.
    return Lathe(profile, segments, coarser,
                 std::max(Sagitta(majorRadius + minorRadius, 2.0f * kPi / float(segments)),
                          Sagitta(minorRadius, 2.0f * kPi / float(sides))));
  });
}

MeshPtr Primitives::Plane(float width, float depth) {
  return Cached({Shape::Plane, width, depth, 0, 0, 0, 0}, [&] {
    MeshBuilder b;
    const float x = 0.5f * width, z = 0.5f * depth;
    const Vec3 n(0, 1, 0);
    // Going along z first makes the order counter-clockwise seen from +y.
    const uint32_t i0 = b.AddVertex({-x, 0, -z}, n);
    const uint32_t i1 = b.AddVertex({-x, 0, z}, n);
    const uint32_t i2 = b.AddVertex({x, 0, z}, n);
    const uint32_t i3 = b.AddVertex({x, 0, -z}, n);
    b.AddQuad(i0, i1, i2, i3);
    return b.Build();
  });
}

}  // namespace romp
