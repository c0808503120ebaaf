/*
 * Sweeps a sphere through a small fixed scene twice, once with Bullet's convexSweepTest and once
 * with SweepSphere, and requires both to report the same hits in the same order. A recording
 * callback copies what it is told into a list, and the two lists are then compared entry by entry.
 * Both sweeps run over one scene, so the object pointers in the lists can be compared directly;
 * SweepSphere is given its broadphase rather than the world. The scene is built anew for each
 * parameter case.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/SphereSweep.h"

namespace romp {
namespace {

// Every result a sweep hands its callback, in order, bit for bit: the candidates, their order and the
// narrow phase all show in it.
struct Heard {
  const btCollisionObject* object;
  // Triangle index in a mesh, child index in a compound, or -1 when the hit comes without shape
  // info.
  int part;
  btScalar fraction;
  btVector3 normal, point;
  bool operator==(const Heard& o) const {
    // Three scalars, because btVector3 carries a fourth that is padding here. Comparing bytes is
    // stricter than ==: 0.0 and -0.0 differ.
    auto same = [](const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0; };
    return object == o.object && part == o.part && std::memcmp(&fraction, &o.fraction, sizeof fraction) == 0 &&
           same(normal, o.normal) && same(point, o.point);
  }
};

// Takes every hit (the fraction is left where it was) or, when closest, only nearer ones, as the game's
// queries do.
struct Recorder : btCollisionWorld::ConvexResultCallback {
  explicit Recorder(bool closestOnly) : closest(closestOnly) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Brought to world space either way, so that normals from different kinds of shape are
    // comparable.
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                 r.m_hitNormalLocal;
    heard.push_back({r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1,
                     r.m_hitFraction, n, r.m_hitPointLocal});
    // Bullet skips hits that are not nearer than this. In the sweep down onto the turned box, the
    // box is met at about 4.2 / 10 = 0.42 and the slab below at about 0.66; if the box is heard
    // first, the slab is dropped, so the list depends on the candidates' order.
    if (closest) m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  bool closest;
  std::vector<Heard> heard;
};

// A few shapes of every kind Bullet sweeps differently, some turned, one made of two parts, one a mesh.
class Shapes {
 public:
  Shapes() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
    Add(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 1)), {0, 0, 0}, btQuaternion(btVector3(0, 1, 0), 0.4f));
    Add(std::make_unique<btBoxShape>(btVector3(4, 0.1f, 4)), {0, -2, 0}, btQuaternion::getIdentity());
    Add(std::make_unique<btSphereShape>(0.5f), {3, 0.5f, 0}, btQuaternion::getIdentity());
    Add(std::make_unique<btCapsuleShape>(0.3f, 1.2f), {-3, 0, 1}, btQuaternion(btVector3(1, 0, 0), 0.7f));
    auto pair = std::make_unique<btCompoundShape>();
    // One box serves as both children. The compound does not own its children, so parts_ keeps it
    // alive.
    parts_.push_back(std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f)));
    pair->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-0.6f, 0, 0)), parts_.back().get());
    pair->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.6f, 0, 0)), parts_.back().get());
    Add(std::move(pair), {0, 0, 4}, btQuaternion(btVector3(0, 0, 1), 0.3f));
    // Two triangles make a flat 2 x 2 square, which the mesh shape refers to in place rather than
    // copying.
    mesh_.addTriangle({-1, 0, -1}, {1, 0, -1}, {1, 0, 1});
    mesh_.addTriangle({-1, 0, -1}, {1, 0, 1}, {-1, 0, 1});
    Add(std::make_unique<btBvhTriangleMeshShape>(&mesh_, true), {0, 1.5f, -4}, btQuaternion::getIdentity());
  }
  ~Shapes() {
    // The objects are destroyed before the world, whose destructor would otherwise still reach for
    // those left in it.
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  btCollisionWorld& World() { return world_; }
  btBroadphaseInterface& Broadphase() { return broadphase_; }

 private:
  void Add(std::unique_ptr<btCollisionShape> shape, const btVector3& at, const btQuaternion& turn) {
    objects_.push_back(std::make_unique<btCollisionObject>());
    objects_.back()->setCollisionShape(shape.get());
    // Set before the object is added, since adding computes the bounds the broadphase files it
    // under.
    objects_.back()->setWorldTransform(btTransform(turn, at));
    world_.addCollisionObject(objects_.back().get());
    shapes_.push_back(std::move(shape));
  }
  // Declaration order matters: the dispatcher needs the configuration, the world needs all three
  // before it, and mesh_ must outlive the shapes that point to it.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  btTriangleMesh mesh_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_, parts_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

struct SweepCase {
  const char* name;
  btVector3 from, to;
  float radius;
  bool expectHit;
};

// Found by GoogleTest through argument lookup; failures then show the name instead of raw bytes.
void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << c.name;
}

class SphereSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SphereSweep, HearsWhatBulletsOwnSweepHears) {
  const SweepCase& c = GetParam();
  Shapes shapes;
  btSphereShape sphere(c.radius);
  const btTransform start(btQuaternion::getIdentity(), c.from), end(btQuaternion::getIdentity(), c.to);
  for (const bool closest : {false, true}) {
    Recorder bullet(closest), ours(closest);
    shapes.World().convexSweepTest(&sphere, start, end, bullet);
    SweepSphere(shapes.Broadphase(), sphere, c.from, c.to, ours);
    // Two empty lists would also agree, so this makes sure a case really hits or misses as
    // intended.
    EXPECT_EQ(!bullet.heard.empty(), c.expectHit) << "the case is not what it says";
    // Must stop the test on a mismatch, because the loop below indexes both lists by one length.
    ASSERT_EQ(ours.heard.size(), bullet.heard.size()) << (closest ? "closest" : "every hit");
    for (size_t i = 0; i < ours.heard.size(); ++i) EXPECT_TRUE(ours.heard[i] == bullet.heard[i]) << i;
  }
}

// The names become test names, so they must be unique and use letters, digits and underscores. In
// the grazing case the ball's box ends at x = 3.5 and the path runs at 3.9: a gap of 0.4, less
// than the radius 0.5. At 4.2 the gap of 0.7 is more than the radius 0.15, hence no hit.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, SphereSweep,
    ::testing::Values(
        SweepCase{"down_onto_the_turned_box", {0.2f, 5, 0.1f}, {0.2f, -5, 0.1f}, 0.3f, true},
        SweepCase{"across_everything", {-8, 0.2f, 0.5f}, {8, 0.2f, 0.5f}, 0.4f, true},
        // The centre's path passes clear of the ball's box; only the sphere's own size reaches it.
        SweepCase{"grazing_the_ball", {3.9f, 3, 0}, {3.9f, -0.5f, 0}, 0.5f, true},
        SweepCase{"just_clear_of_the_ball", {4.2f, 3, 0}, {4.2f, 0.6f, 0}, 0.15f, false},
        SweepCase{"along_the_two_part_body", {-3, 0.1f, 4}, {3, 0.1f, 4}, 0.25f, true},
        SweepCase{"down_onto_the_mesh", {0.3f, 4, -4.2f}, {0.3f, 0, -4.2f}, 0.2f, true},
        SweepCase{"slanting_past_the_capsule", {-5, 2, -1}, {-1, -1, 3}, 0.2f, true},
        SweepCase{"far_and_long", {40, 8, -20}, {-40, -12, 20}, 0.5f, true},
        SweepCase{"starting_inside_the_box", {0, 0, 0}, {0, 6, 0}, 0.2f, true},
        SweepCase{"a_short_one_in_the_open", {6, 5, 6}, {6.01f, 5, 6}, 0.3f, false},
        SweepCase{"over_everything", {-8, 6, -8}, {8, 6, 8}, 1.0f, false}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace romp
