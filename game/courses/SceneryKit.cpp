/*
 * Builds moving scenery out of a few scaled unit meshes. The builders that return an object make a
 * group at the wanted point, hang coloured pieces under it and put a SceneryMotion on whatever
 * should move: the whole group, or children such as flowers, birds and a banner's flag. Motions
 * work on local poses, so nested ones add up: an island's trees sway while they ride its bob.
 * Place and turn an object before its motion starts, because that is when it takes its rest pose.
 * DressStartAndGoals works out positions from a layout and leaves the making to Banner and
 * Bunting.
 */
#include "game/courses/SceneryKit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/MathUtil.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PackedColor.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "game/characters/GoalTrigger.h"
#include "game/courses/CourseKit.h"
#include "game/courses/SceneryMotion.h"
#include "engine/physics/BoxCollider.h"

namespace romp {
namespace {

// Unit shapes scaled per piece, so every copy of a kind shares one mesh and one instanced draw.
MeshPtr UnitSphere() { return Primitives::Sphere(0.5f, 14, 10); }
MeshPtr SmallSphere() { return Primitives::Sphere(0.5f, 8, 6); }
MeshPtr UnitCylinder() { return Primitives::Cylinder(0.5f, 1.0f, 16); }
MeshPtr ThinCylinder() { return Primitives::Cylinder(0.5f, 1.0f, 5); }
MeshPtr IsletRock() { return Primitives::Cone(0.5f, 1.0f, 16); }
MeshPtr UnitBox() { return Primitives::Box(Vec3(1.0f)); }

// A number in [0, 1) from a variant and a slot: the same every run, apart from the game's random source.
float Hash01(int variant, int slot) {
  // Unsigned products wrap in a defined way, so a negative variant works too. The + 1 on slot
  // keeps variant 0 with slot 0 from hashing to plain 0.
  uint32_t h = uint32_t(variant) * 0x9E3779B1u ^ uint32_t(slot + 1) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // The low 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below
  // 1; with more bits the rounding could reach 1.
  return float(h & 0xFFFFFFu) / float(0x1000000);
}

SceneObject& Group(CourseKit& kit, const std::string& name, const Vec3& at, SceneObject* parent) {
  SceneObject& o = kit.GetScene().CreateObject(name, parent);
  o.GetTransform().localPosition = at;
  return o;
}

// The unit meshes measure 1 m each way, so scale reads as the finished size in metres. The
// renderer is used unchecked: this relies on kit.Visual having added one.
SceneObject& Piece(CourseKit& kit, const std::string& name, MeshPtr mesh, const Color& colour, const Vec3& at,
                   const Vec3& scale, SceneObject* parent, bool shadows, const Vec3& euler = Vec3(0.0f)) {
  SceneObject& o = kit.Visual(name, std::move(mesh), colour, at, euler, parent);
  o.GetTransform().localScale = scale;
  MeshRenderer* r = o.GetComponent<MeshRenderer>();
  r->material.castShadows = shadows;
  return o;
}

// The phase falls anywhere in one full turn. Callers fill in the sway, bob or circle on the
// returned reference, since a fresh motion has all of them at zero.
SceneryMotion& Motion(SceneObject& o, int variant) {
  SceneryMotion& m = o.AddComponent<SceneryMotion>();
  m.phase = 6.2831853f * Hash01(variant, 99);
  return m;
}

}  // namespace

// The group's origin is the foot, so a sway tips the tree from the ground and not about its
// middle. For height 2 the crown measure is 1.3: the main ball is 2.08 m wide with its centre at
// 2.325, so its underside at 1.285 hides the trunk's top at 2.
SceneObject& SwayingTree(CourseKit& kit, const std::string& name, const Vec3& foot, float height,
                         const Color& leaves, const Color& trunk, int variant, SceneObject* parent, bool shadows) {
  SceneObject& tree = Group(kit, name, foot, parent);
  Piece(kit, "Trunk", UnitCylinder(), trunk, Vec3(0, 0.5f * height, 0), Vec3(0.32f, height, 0.32f), &tree, shadows);
  const float crown = 0.55f * height + 0.2f;
  Piece(kit, "Crown", UnitSphere(), leaves, Vec3(0, height + 0.25f * crown, 0), Vec3(crown * 1.6f), &tree, shadows);
  // Even variants get a second, smaller ball up and to one side, so a row of trees does not repeat
  // one outline.
  if (variant % 2 == 0) {
    Piece(kit, "Crown", UnitSphere(), leaves, Vec3(0.35f * crown, height + 0.75f * crown, 0.1f * crown),
          Vec3(crown * 1.05f), &tree, shadows);
  }
  SceneryMotion& m = Motion(tree, variant);
  // A level unit axis, turned by 1.3 radians from one variant to the next, so neighbouring trees
  // lean different ways.
  m.swayAxis = Vec3(std::cos(1.3f * float(variant)), 0.0f, std::sin(1.3f * float(variant)));
  m.swayDegrees = 3.0f + 2.0f * Hash01(variant, 1);
  m.swayPeriod = 3.5f + 1.5f * Hash01(variant, 2);
  return tree;
}

SceneObject& FlowerPatch(CourseKit& kit, const std::string& name, const Vec3& centre, float radius, int count,
                         std::span<const Color> colours, int variant, SceneObject* parent) {
  SceneObject& patch = Group(kit, name, centre, parent);
  const Color stem = Color::FromHex(0x7FCB8AFF);
  for (int i = 0; i < count; ++i) {
    // Each flower keeps to its own sector and the hash only shifts it inside: with 6 flowers,
    // number 2 lands between 120 and 180 degrees. That spreads them all round without clumping on
    // one side.
    const float a = 6.2831853f * (float(i) + Hash01(variant, i)) / float(std::max(count, 1));
    // From 0.35 to 1 times the radius, which leaves the middle clear; on an island, that is where
    // a lone tree stands.
    const float r = radius * (0.35f + 0.65f * Hash01(variant, i + 40));
    SceneObject& flower = Group(kit, "Flower", Vec3(r * std::cos(a), 0.0f, r * std::sin(a)), &patch);
    const float h = 0.35f + 0.25f * Hash01(variant, i + 80);
    Piece(kit, "Stem", ThinCylinder(), stem, Vec3(0, 0.5f * h, 0), Vec3(0.05f, h, 0.05f), &flower, false);
    const Color head = colours.empty() ? Color::White : colours[size_t(i + variant) % colours.size()];
    Piece(kit, "Head", SmallSphere(), head, Vec3(0, h, 0), Vec3(0.24f, 0.16f, 0.24f), &flower, false);
    // The factor 31 gives patches of up to 31 flowers with different variants separate motion
    // variants, so their phases are drawn separately.
    SceneryMotion& m = Motion(flower, variant * 31 + i);
    // Not of unit length, which is fine here because RotationAt normalises the axis.
    m.swayAxis = Vec3(1.0f, 0.0f, 0.3f);
    m.swayDegrees = 9.0f;
    m.swayPeriod = 2.2f + Hash01(variant, i + 120);
  }
  return patch;
}

SceneObject& BobbingIsland(CourseKit& kit, const std::string& name, const Vec3& top, float radius, int variant,
                           const SceneryColours& colours) {
  SceneObject& island = Group(kit, name, top, nullptr);
  // The disc is 0.7 m thick and centred 0.35 m down, so its upper face lies at the group's origin,
  // where the trees and flowers have their feet.
  Piece(kit, "Top", UnitCylinder(), colours.ground, Vec3(0, -0.35f, 0), Vec3(2.0f * radius, 0.7f, 2.0f * radius),
        &island, false);
  // The half turn about x turns the cone over to taper downwards. For radius 4 it is 5.2 m tall
  // and centred at -3.3, so it runs from the disc's underside at -0.7 down to -5.9.
  Piece(kit, "Rock", IsletRock(), colours.rock, Vec3(0, -0.7f - 0.65f * radius, 0),
        Vec3(1.8f * radius, 1.3f * radius, 1.8f * radius), &island, false, Vec3(180.0f, 0.0f, 0.0f));
  // Variants from 0 up give one, two or three trees in turn.
  const int trees = 1 + variant % 3;
  for (int i = 0; i < trees; ++i) {
    const float a = 2.4f * float(i + variant);
    // A lone tree stands in the middle; two or three stand out at 0.45 of the radius, 2.4 radians
    // apart, so their crowns have room.
    const float out = trees == 1 ? 0.0f : 0.45f * radius;
    SwayingTree(kit, "Tree", Vec3(out * std::cos(a), 0.0f, out * std::sin(a)),
                1.6f + 0.3f * radius * Hash01(variant, i), colours.leaves[size_t(variant + i) % 3], colours.trunk,
                variant * 7 + i, &island, false);
  }
  FlowerPatch(kit, "Flowers", Vec3(0.0f), 0.85f * radius, 6, colours.flowers, variant, &island);
  SceneryMotion& m = Motion(island, variant);
  m.bobHeight = 0.6f + 0.4f * Hash01(variant, 3);
  m.bobPeriod = 7.0f + 3.0f * Hash01(variant, 4);
  return island;
}

SceneObject& Balloons(CourseKit& kit, const std::string& name, const Vec3& at, int count,
                      std::span<const Color> colours, int variant) {
  SceneObject& bunch = Group(kit, name, at, nullptr);
  const Color string = Color::FromHex(0xF4F0FAFF);
  for (int i = 0; i < count; ++i) {
    // Even spacing round the bunch; variant, taken as radians, only turns the whole bunch.
    const float a = 6.2831853f * float(i) / float(std::max(count, 1)) + float(variant);
    const float lean = count == 1 ? 0.0f : 0.45f;
    const float len = 1.6f + 0.5f * Hash01(variant, i);
    const Vec3 top(lean * std::cos(a), len, lean * std::sin(a));
    const Vec3 mid = 0.5f * top;
    const Vec3 lean3 = glm::normalize(top);
    const Vec3 axis = glm::cross(kWorldUp, lean3);
    // Turns the upright cylinder onto the string's line: the cross product gives the axis and the
    // arc cosine the angle. A lone balloon's string is already upright, so the cross product is
    // zero and must not be normalised. The clamp keeps a rounded 1.0000001 from making acos return
    // NaN.
    const Quat tilt = glm::length(axis) < 1e-4f
                          ? kIdentityQuat
                          : glm::angleAxis(std::acos(std::clamp(lean3.y, -1.0f, 1.0f)), glm::normalize(axis));
    SceneObject& s = Piece(kit, "String", ThinCylinder(), string, mid, Vec3(0.025f, len, 0.025f), &bunch, false);
    s.GetTransform().localRotation = tilt;
    const Color c = colours.empty() ? Color::FromHex(0xFF9EC4FF) : colours[size_t(i + variant) % colours.size()];
    // The balloon is 1.05 m tall and centred 0.5 m above top, so it reaches 0.025 m below that
    // point and meets the string without a gap.
    Piece(kit, "Balloon", UnitSphere(), c, top + Vec3(0, 0.5f, 0), Vec3(0.85f, 1.05f, 0.85f), &bunch, false);
  }
  SceneryMotion& m = Motion(bunch, variant);
  m.bobHeight = 0.5f;
  m.bobPeriod = 5.0f + 2.0f * Hash01(variant, 5);
  m.swayAxis = Vec3(1.0f, 0.0f, 0.4f);
  m.swayDegrees = 6.0f;
  m.swayPeriod = 4.0f + Hash01(variant, 6);
  return bunch;
}

SceneObject& Birds(CourseKit& kit, const std::string& name, const Vec3& centre, float radius, int count,
                   const Color& colour, int variant) {
  SceneObject& flock = Group(kit, name, centre, nullptr);
  // One lap takes 22 to 30 s, and odd variants fly the other way. The whole flock shares this
  // period, so its birds keep their spacing and never catch each other up.
  const float period = (variant % 2 ? -1.0f : 1.0f) * (22.0f + 8.0f * Hash01(variant, 7));
  for (int i = 0; i < count; ++i) {
    // Each bird glides round the flock's centre from its own start, a little above or below the rest.
    SceneObject& bird = Group(kit, "Bird", Vec3(0.0f, 1.5f * (Hash01(variant, i + 10) - 0.5f), 0.0f), &flock);
    // Longest along z, the axis RotationAt turns to face along the circle.
    Piece(kit, "Body", SmallSphere(), colour, Vec3(0.0f), Vec3(0.32f, 0.28f, 0.75f), &bird, false);
    Ref<Transform> wings[2];
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? 1.0f : -1.0f;
      // The hinge sits at the body's side and the 0.9 m wing is centred 0.45 m out from it, so
      // turning the hinge swings the wing from its root.
      SceneObject& hinge = Group(kit, side == 0 ? "LeftWing" : "RightWing", Vec3(0.12f * x, 0.05f, 0.0f), &bird);
      Piece(kit, "Wing", UnitBox(), colour, Vec3(0.45f * x, 0.0f, 0.0f), Vec3(0.9f, 0.04f, 0.38f), &hinge, false);
      wings[side] = &hinge.GetTransform();
    }
    SceneryMotion& m = Motion(bird, variant * 13 + i);
    // Replaces the phase set by Motion, because for a circling piece the phase is also its place
    // on the ring. The flock fills 0.35 of the ring: 5 birds fly about 0.44 radians apart.
    m.phase = 6.2831853f * float(i) / float(std::max(count, 1)) * 0.35f + float(variant);
    m.circleRadius = radius * (0.85f + 0.3f * Hash01(variant, i + 20));
    m.circlePeriod = period;
    m.bobHeight = 0.8f;
    m.bobPeriod = 4.0f + Hash01(variant, i + 30);
    m.leftWing = wings[0];
    m.rightWing = wings[1];
    m.flapDegrees = 28.0f;
    m.flapPeriod = 0.45f + 0.2f * Hash01(variant, i + 50);
  }
  return flock;
}

namespace {

// A string of pennants one metre long along +x, its sag and pennants in metres: stretched to each
// string's length, every string of one set of colours shares this one mesh and one draw.
MeshPtr BuntingMesh(std::span<const Color> colours) {
  // Keyed by the packed colours in order, so the same colours in another order make another mesh.
  // The map is static and keeps its meshes until the program ends.
  static std::map<std::vector<uint32_t>, MeshPtr> made;
  std::vector<uint32_t> key;
  for (const Color& c : colours) key.push_back(PackColor(c.ToVec4()));
  if (const auto found = made.find(key); found != made.end()) return found->second;
  MeshBuilder b;
  constexpr int kFlags = 20;
  constexpr float kSag = 0.7f, kDrop = 0.45f, kCord = 0.03f;
  const uint32_t cord = PackColor(Vec4(0.98f, 0.97f, 1.0f, 1.0f));
  // A parabola that is 0 at both ends and lowest in the middle: t = 0.5 gives -0.7, and t = 0.25
  // gives -0.525.
  auto point = [&](float t) { return Vec3(t, -kSag * 4.0f * t * (1.0f - t), 0.0f); };
  for (int i = 0; i < kFlags; ++i) {
    // A pennant fills the middle 80% of its slot, so the first runs from 0.005 to 0.045 and a
    // small gap parts it from the next.
    const float t0 = (float(i) + 0.1f) / float(kFlags), t1 = (float(i) + 0.9f) / float(kFlags);
    const Vec3 a = point(t0), c = point(t1);
    const Vec3 tip = 0.5f * (a + c) + Vec3(0.0f, -kDrop, 0.0f);
    const uint32_t packed = key.empty() ? 0xFFFFFFFFu : key[size_t(i) % key.size()];
    // Both faces, each with its own normal, so the pennant is lit the same from either side.
    for (const float side : {1.0f, -1.0f}) {
      const Vec3 n(0.0f, 0.0f, -side);
      const uint32_t f0 = b.AddVertex(a, n, packed), f1 = b.AddVertex(c, n, packed), f2 = b.AddVertex(tip, n, packed);
      // The two faces need opposite winding, so that each one's front is on the side its normal
      // points to.
      if (side > 0.0f) {
        b.AddTriangle(f0, f2, f1);
      } else {
        b.AddTriangle(f0, f1, f2);
      }
    }
    // The cord from this pennant to the next, both faces.
    const Vec3 c0 = point(float(i) / float(kFlags)), c1 = point(float(i + 1) / float(kFlags));
    const Vec3 up(0.0f, kCord, 0.0f);
    const uint32_t q0 = b.AddVertex(c0 + up, -kWorldForward, cord), q1 = b.AddVertex(c1 + up, -kWorldForward, cord),
                   q2 = b.AddVertex(c1 - up, -kWorldForward, cord), q3 = b.AddVertex(c0 - up, -kWorldForward, cord);
    // This quad and the one below list their corners in opposite orders for the same reason.
    b.AddQuad(q0, q3, q2, q1);
    const uint32_t r0 = b.AddVertex(c0 + up, kWorldForward, cord), r1 = b.AddVertex(c1 + up, kWorldForward, cord),
                   r2 = b.AddVertex(c1 - up, kWorldForward, cord), r3 = b.AddVertex(c0 - up, kWorldForward, cord);
    b.AddQuad(r0, r1, r2, r3);
  }
  MeshPtr mesh = b.Build();
  // The key is moved away here, so this must stay after the loop, which still reads the pennant
  // colours from it.
  made.emplace(std::move(key), mesh);
  return mesh;
}

}  // namespace

SceneObject& Bunting(CourseKit& kit, const std::string& name, const Vec3& from, const Vec3& to,
                     std::span<const Color> colours, int variant) {
  const Vec3 span = to - from;
  SceneObject& line = Group(kit, name, from, nullptr);
  // Turned so that its x runs from `from` to `to`; it rocks about that line.
  const Vec3 side(-span.z, 0.0f, span.x);
  // LookRotation turns z to side, which leaves x = up × side = (span.x, 0, span.z), the level run
  // of the string. With one end straight above the other there is no such direction, so the line
  // stays unturned.
  if (glm::length(side) > 1e-3f) line.GetTransform().localRotation = LookRotation(side, kWorldUp);
  SceneObject& cloth = kit.Visual("Pennants", BuntingMesh(colours), Color::White, Vec3(0.0f), Vec3(0.0f), &line);
  // Only x is stretched, so sag and pennants keep their size in metres: on a 5 m string a pennant
  // is 0.2 m wide. The length leaves out span.y, so the string hangs level at the height of from.
  cloth.GetTransform().localScale = Vec3(glm::length(Vec2(span.x, span.z)), 1.0f, 1.0f);
  MeshRenderer& r = *cloth.GetComponent<MeshRenderer>();
  r.material.castShadows = false;
  r.material.rimStrength = 0.1f;
  SceneryMotion& m = Motion(line, variant);
  m.swayAxis = Vec3(1.0f, 0.0f, 0.0f);
  m.swayDegrees = 7.0f;
  m.swayPeriod = 3.0f + Hash01(variant, 8);
  return line;
}

SceneObject& Banner(CourseKit& kit, const std::string& name, const Vec3& foot, float height, const Color& pole,
                    const Color& cloth, int variant) {
  SceneObject& banner = Group(kit, name, foot, nullptr);
  Piece(kit, "Pole", UnitCylinder(), pole, Vec3(0, 0.5f * height, 0), Vec3(0.16f, height, 0.16f), &banner, false);
  Piece(kit, "Knob", SmallSphere(), pole, Vec3(0, height + 0.1f, 0), Vec3(0.3f), &banner, false);
  // The flag has a group of its own on the pole's line and the motion goes on that, so the cloth
  // swings while the pole stands still. The cloth starts 0.05 m out, inside the pole's 0.08 m
  // radius, so no gap shows.
  SceneObject& flag = Group(kit, "Flag", Vec3(0, height - 0.7f, 0), &banner);
  Piece(kit, "Cloth", UnitBox(), cloth, Vec3(0.75f, 0.0f, 0.0f), Vec3(1.4f, 1.0f, 0.05f), &flag, false);
  SceneryMotion& m = Motion(flag, variant);
  m.swayAxis = kWorldUp;
  m.swayDegrees = 18.0f;
  m.swayPeriod = 2.6f + Hash01(variant, 9);
  return banner;
}

void DressStartAndGoals(CourseKit& kit, const CourseLayout& layout, std::span<const Color> colours,
                        const Color& pole) {
  // A layout with no start spots gets no banners, but its goals are still dressed below.
  if (!layout.startSpots.empty()) {
    // Across the grid: its width and its front row, along the facing the layout records.
    const Vec3 forward = layout.startRotation * kWorldForward;
    const Vec3 right = glm::normalize(glm::cross(kWorldUp, forward));
    float minAcross = 0.0f, maxAcross = 0.0f, front = 0.0f;
    Vec3 centre(0.0f);
    for (size_t i = 0; i < layout.startSpots.size(); ++i) {
      const Vec3& p = layout.startSpots[i];
      const float across = glm::dot(p, right), ahead = glm::dot(p, forward);
      // The first spot sets all three values. Starting from 0 would go wrong on a grid away from
      // the origin: spots from 12 to 18 across would give a minimum of 0.
      minAcross = i == 0 ? across : std::min(minAcross, across);
      maxAcross = i == 0 ? across : std::max(maxAcross, across);
      front = i == 0 ? ahead : std::max(front, ahead);
      centre += p;
    }
    centre /= float(layout.startSpots.size());
    // Slides the centre along forward until it is 1.5 m ahead of the front row.
    const Vec3 base = centre + forward * (front - glm::dot(centre, forward) + 1.5f);
    const float half = 0.5f * (maxAcross - minAcross) + 1.6f;
    // Moves sideways from the mean of the spots to the middle of their extent, which differ when
    // rows are uneven. Spots at 0, 0, 2 and 4 across have mean 1.5 but middle 2, so this shifts by
    // 0.5; half is then 3.6.
    const Vec3 mid = base + right * (0.5f * (maxAcross + minAcross) - glm::dot(base, right));
    const float height = 4.6f;
    const Vec3 left = mid - right * half, rightFoot = mid + right * half;
    Banner(kit, "StartBannerLeft", left, height, pole, colours.empty() ? Color::White : colours[0], 1);
    Banner(kit, "StartBannerRight", rightFoot, height, pole, colours.size() > 1 ? colours[1] : Color::White, 2);
    // The ends hang at 4.4 m; the 0.7 m sag and 0.45 m pennants bring the lowest tips to about
    // 3.25 m above the banners' feet.
    Bunting(kit, "StartBunting", left + Vec3(0, height - 0.2f, 0), rightFoot + Vec3(0, height - 0.2f, 0), colours,
            3);
  }
  int n = 0;
  for (const Ref<GoalTrigger>& goal : layout.goals) {
    // Empty references are skipped before n goes up, so the names run on without gaps from
    // GoalBunting1.
    if (!goal) continue;
    const Transform& t = goal->GetTransform();
    const BoxCollider* box = goal->Owner().GetComponent<BoxCollider>();
    // A goal without a box collider is dressed as if its box were 10 m wide, 3 m high and 2 m
    // deep.
    const Vec3 size = box ? box->Size() : Vec3(10.0f, 3.0f, 2.0f);
    // Just under the arch's bar, from post to post, on the side the runners come from.
    const Vec3 top = t.Position() + kWorldUp * (0.5f * size.y - 0.05f);
    // Turned with the goal and 0.1 m past the box at each end: a 10 m box gets a 10.2 m string.
    const Vec3 across = t.Rotation() * Vec3(0.5f * size.x + 0.1f, 0.0f, 0.0f);
    const Vec3 before = t.Rotation() * Vec3(0.0f, 0.0f, -0.35f);
    ++n;
    Bunting(kit, "GoalBunting" + std::to_string(n), top - across + before, top + across + before, colours, 5 + n);
  }
}

}  // namespace romp
