// Platforms that carry runners keep clear of the ground: in every course, no carrier's path sweeps over
// (or into) the ground where runners stand, nor within a little of its edge, so nobody waiting at an
// edge is scooped up by a turning platform and carried into the gap with its speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "game/art/CharacterBody.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/CourseKit.h"
#include "game/courses/CourseRun.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"

namespace romp {
namespace {

// Room kept between a platform's end at its turning point and the ground's edge (m).
constexpr float kClearance = 0.2f;

struct Box {
  Vec3 lo{1e9f}, hi{-1e9f};
  void Add(const Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool Overlaps(const Box& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y && lo.z < o.hi.z && o.lo.z < hi.z;
  }
};

std::string Describe(const Box& b) {
  std::ostringstream s;
  s << "x " << b.lo.x << ".." << b.hi.x << ", y " << b.lo.y << ".." << b.hi.y << ", z " << b.lo.z << ".."
    << b.hi.z;
  return s.str();
}

// The collider's shape as a box in its object's space (centre, half extents), or false for a kind
// this check does not know.
bool LocalBox(const Collider& c, Vec3& centre, Vec3& half) {
  centre = c.Center();
  auto along = [](int axis, float length, float radius) {
    Vec3 h(radius);
    h[axis] = 0.5f * length;
    return h;
  };
  if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) {
    half = 0.5f * b->Size();
  } else if (const auto* s = dynamic_cast<const SphereCollider*>(&c)) {
    half = Vec3(s->Radius());
  } else if (const auto* y = dynamic_cast<const CylinderCollider*>(&c)) {
    half = along(static_cast<int>(y->GetDirection()), y->Height(), y->Radius());
  } else if (const auto* k = dynamic_cast<const CapsuleCollider*>(&c)) {
    half = along(static_cast<int>(k->GetDirection()), std::max(k->Height(), 2.0f * k->Radius()), k->Radius());
  } else if (const auto* h = dynamic_cast<const ConvexHullCollider*>(&c)) {
    Box b;
    for (const Vec3& p : h->Points()) b.Add(p);
    centre += 0.5f * (b.lo + b.hi);
    half = 0.5f * (b.hi - b.lo);
  } else {
    return false;
  }
  return true;
}

// The world box round the local box placed by toWorld.
Box WorldBox(const Mat4& toWorld, const Vec3& centre, const Vec3& half) {
  Box out;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = centre + half * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    out.Add(Vec3(toWorld * Vec4(corner, 1.0f)));
  }
  return out;
}

bool Below(const Transform& t, const Transform& root) {
  for (const Transform* p = &t; p; p = p->Parent()) {
    if (p == &root) return true;
  }
  return false;
}

struct Platform {
  std::string name;
  Box swept;              // the platform at both turning points and everywhere between
  const Transform* part;  // the moving part, whose own colliders are not ground
};

// Every part of a shuttle that carries runners, with the space its path sweeps.
std::vector<Platform> Carriers(const Scene& scene) {
  std::vector<Platform> out;
  for (const Moover* m : scene.FindAll<Moover>()) {
    const std::vector<Vec3>& targets = m->Targets();
    for (size_t i = 0; i < m->objsToMoove.size() && i < targets.size(); ++i) {
      const Transform* part = m->objsToMoove[i].Get();
      const Obstacle* carry = part ? part->Owner().GetComponent<Obstacle>() : nullptr;
      if (!carry || !carry->applyVelocity) continue;
      const Mat4 rail = part->Parent() ? part->Parent()->LocalToWorld() : Mat4(1.0f);
      Platform p{part->Owner().name, {}, part};
      // Its turning points: the target it heads for and the one mirrored through the rail's middle.
      const Vec3 ends[] = {targets[i], Vec3(-targets[i].x, targets[i].y, targets[i].z)};
      for (const Collider* c : part->Owner().GetComponents<Collider>()) {
        Vec3 centre, half;
        if (c->IsTrigger() || !LocalBox(*c, centre, half)) continue;
        for (const Vec3& at : ends) {
          const Mat4 placed = rail * glm::translate(Mat4(1.0f), at) * glm::mat4_cast(part->localRotation) *
                              glm::scale(Mat4(1.0f), part->localScale);
          const Box b = WorldBox(placed, centre, half);
          p.swept.Add(b.lo);
          p.swept.Add(b.hi);
        }
      }
      out.push_back(p);
    }
  }
  return out;
}

TEST(PlatformPaths, NoCarrierSweepsOverGroundWhereRunnersStand) {
  std::set<std::string> withCarriers;
  test::CourseRunner runner;
  for (const std::string& name : runner.world.scenes.SceneNames()) {
    runner.world.scenes.LoadScene(name);
    runner.world.Step();  // every part started, colliders in the world
    const Scene& scene = runner.world.Active();
    if (!scene.FindFirst<CourseLayout>()) continue;
    SCOPED_TRACE(name);
    const std::vector<Platform> carriers = Carriers(scene);
    if (!carriers.empty()) withCarriers.insert(name);
    // Neighbouring platforms may run side by side, touching, but neither enters the other's path.
    for (size_t i = 0; i < carriers.size(); ++i) {
      for (size_t j = i + 1; j < carriers.size(); ++j) {
        Box other = carriers[j].swept;
        other.lo += Vec3(1e-3f);
        other.hi -= Vec3(1e-3f);
        EXPECT_FALSE(carriers[i].swept.Overlaps(other))
            << carriers[i].name << " runs into the path of " << carriers[j].name;
      }
    }
    std::vector<std::pair<std::string, Box>> grounds;
    for (const Collider* c : scene.FindAll<Collider>()) {
      if (!c->IsInWorld() || c->IsTrigger()) continue;
      if ((Layers::Bit(c->Owner().Layer()) & CharacterGroundMask()) == 0) continue;
      if (std::any_of(carriers.begin(), carriers.end(),
                      [&](const Platform& p) { return Below(c->GetTransform(), *p.part); })) {
        continue;
      }
      Vec3 centre, half;
      if (!LocalBox(*c, centre, half)) {
        ADD_FAILURE() << c->Owner().name << ": a collider this check cannot size";
        continue;
      }
      grounds.emplace_back(c->Owner().name, WorldBox(c->GetTransform().LocalToWorld(), centre, half));
    }
    for (const Platform& p : carriers) {
      Box reach = p.swept;
      reach.lo -= Vec3(kClearance, 0.0f, kClearance);
      reach.hi += Vec3(kClearance, 0.0f, kClearance);
      for (auto [name, ground] : grounds) {
        ground.hi.y += CharacterBody::kColliderHeight;  // and a runner standing on it
        EXPECT_FALSE(reach.Overlaps(ground))
            << p.name << " (" << Describe(p.swept) << ") sweeps within " << kClearance << " m of " << name
            << " (" << Describe(ground) << ")";
      }
    }
  }
  for (const char* course : {"Playground", "CloverCrossing", "WobbleIsles"}) {
    EXPECT_TRUE(withCarriers.count(course)) << course << " has its shuttles";
  }
}

}  // namespace
}  // namespace romp
