#include "game/courses/CourseKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/RunnerFixture.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/art/CharacterBody.h"
#include "game/characters/CharacterPrefab.h"
#include "game/courses/PlaygroundScene.h"
#include "game/obstacles/Pointer.h"
#include "game/opponents/BotSteering.h"
#include "support/Controls.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::RunnerWorld;

struct PlaygroundCourse {
  test::TestWorld world;
  Player* runner = nullptr;
  CourseLayout* layout = nullptr;
  PlaygroundCourse() {
    test::ReleaseControls();
    world.Load("PlaygroundCourse", [](Scene& s) { BuildPlayground(s, PlaygroundOptions{}); });
    runner = world.Active().FindFirst<Player>();
    layout = world.Active().FindFirst<CourseLayout>();
  }
  void Place(const Vec3& feet) {
    runner->rb->SetPosition(feet);
    runner->rb->SetVelocity(Vec3(0.0f));
  }
};

// Every vertex drawn under the object, in world space.
std::vector<Vec3> DrawnPoints(const SceneObject& o) {
  std::vector<Vec3> out;
  for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>()) {
    const Mat4 toWorld = r->GetTransform().LocalToWorld();
    for (const MeshVertex& v : r->mesh->Vertices()) out.push_back(Vec3(toWorld * Vec4(v.position, 1.0f)));
  }
  return out;
}

TEST(CourseKit, EveryHazardStaysWithinItsRecordedReach) {
  PlaygroundCourse c;
  ASSERT_NE(c.layout, nullptr);
  ASSERT_EQ(c.layout->hazards.size(), 4u) << "bumper, sweeper, shuttle, seesaw";
  // A runner on the seesaw's far end, so it tips as far as it may.
  const HazardReach* seesaw = nullptr;
  for (const HazardReach& h : c.layout->hazards) {
    if (h.name == "Seesaw") seesaw = &h;
  }
  ASSERT_NE(seesaw, nullptr);
  c.Place(seesaw->centre + Vec3(0.0f, 0.5f, 2.0f));
  float worst = 0.0f;
  std::string where;
  // A lap of the sweeper and two runs of the shuttle.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    c.world.Step();
    for (const HazardReach& h : c.layout->hazards) {
      ASSERT_TRUE(h.object) << h.name;
      for (const Vec3& p : DrawnPoints(*h.object)) {
        // How far outside the reach the point is: the least margin that takes it in.
        float lo = 0.0f, hi = 10.0f;
        if (h.Contains(p)) continue;
        for (int i = 0; i < 30; ++i) (h.Contains(p, 0.5f * (lo + hi)) ? hi : lo) = 0.5f * (lo + hi);
        if (hi > worst) worst = hi, where = h.name + " at frame " + std::to_string(frame);
      }
    }
  }
  EXPECT_LT(worst, 0.01f) << where;
}

TEST(CourseKit, EveryCheckpointBringsAFallenRunnerBackToStandOnItsRecordedSpot) {
  PlaygroundCourse c;
  ASSERT_EQ(c.layout->checkpoints.size(), 3u);
  for (const CourseCheckpoint& cp : c.layout->checkpoints) {
    ASSERT_TRUE(cp.checkpoint);
    SCOPED_TRACE(cp.checkpoint->Owner().name);
    c.runner->checkpoint = cp.checkpoint.Get();
    c.Place(Vec3(40.0f, c.layout->fallPlane + 3.0f, 0.0f));  // off the side, just above the fall plane
    const bool back = c.world.StepUntil(
        [&] { return glm::distance(c.runner->rb->Position(), cp.respawnPosition) < 0.05f; }, 60);
    ASSERT_TRUE(back) << "not brought back within a second";
    EXPECT_GT(c.runner->rb->Position().y, c.layout->fallPlane + 2.0f) << "it fell no further than the plane";
    EXPECT_NEAR(Angle(c.runner->rb->Rotation(), cp.respawnRotation), 0.0f, 0.1f);
    // It lands on solid ground right under the spot and stands there.
    EXPECT_TRUE(c.world.StepUntil([&] { return c.runner->IsGrounded(); }, 30));
    c.world.Step(20);
    EXPECT_TRUE(c.runner->IsGrounded());
    EXPECT_LT(glm::distance(c.runner->rb->Position(), cp.respawnPosition), 0.3f);
  }
}

// A runner that runs from one step before the foot, along the climb, ends up on the top.
struct ClimbCase {
  const char* name;
  Vec3 along;  // horizontal direction of the climb
  bool stairs;
};

TEST(CourseKit, RampsAndStairsCarryARunnerUpInTheirOwnDirection) {
  const float top = 1.25f;
  for (const ClimbCase& c :
       {ClimbCase{"ramp +z", Vec3(0, 0, 1), false}, ClimbCase{"ramp -x", Vec3(-1, 0, 0), false},
        ClimbCase{"stairs +z", Vec3(0, 0, 1), true}, ClimbCase{"stairs +x", Vec3(1, 0, 0), true}}) {
    SCOPED_TRACE(c.name);
    RunnerWorld w;
    const Vec3 foot = c.along * 2.0f;
    Vec3 landing;
    if (c.stairs) {
      w.kit->Stairs("Stair", foot, c.along, {.steps = 5, .rise = 0.25f, .tread = 0.8f, .landing = 3.0f});
      landing = foot + c.along * (5 * 0.8f + 1.5f) + Vec3(0, top, 0);
    } else {
      w.kit->Ramp("Ramp", foot, foot + c.along * 8.0f + Vec3(0, top, 0), 4.0f);
      w.kit->Block("RampTop", foot + c.along * 9.5f + Vec3(0, 0.5f * top, 0), Vec3(3, top, 3));
      landing = foot + c.along * 9.5f + Vec3(0, top, 0);
    }
    w.world.Step(5);
    w.Input(c.along.x, c.along.z);
    const bool arrived = w.world.StepUntil(
        [&] { return glm::dot(w.Position() - landing, c.along) > -0.5f && w.runner->IsGrounded(); }, 180);
    w.Input(0, 0);
    ASSERT_TRUE(arrived);
    w.world.Step(20);
    EXPECT_NEAR(w.Position().y, top, 0.05f) << "standing on the top";
    EXPECT_LT(std::abs(glm::dot(w.Position() - landing, Vec3(c.along.z, 0, -c.along.x))), 0.1f)
        << "straight up";
  }
}

TEST(HazardReach, TouchesARunnerWhoseBodyOverlapsIt) {
  const float radius = CharacterBody::kColliderRadius, height = CharacterBody::kColliderHeight;
  const HazardReach disc{"disc", HazardReach::Shape::Cylinder, Vec3(0, 1, 0), Vec3(5, 1, 5), {}};
  const HazardReach box{"box", HazardReach::Shape::Box, Vec3(0, 1, 0), Vec3(2, 1, 4), {}};
  struct Case {
    const HazardReach* reach;
    Vec3 feet;
    bool touches;
  };
  const Case cases[] = {
      {&disc, Vec3(3.5f, 0, 3.5f), true},                // 4.95 m out: inside the rim
      {&disc, Vec3(0, 0, 5.0f + radius - 0.01f), true},  // the body's side just reaches the rim
      {&disc, Vec3(0, 0, 5.0f + radius + 0.01f), false},
      {&disc, Vec3(3.6f, 0, 3.6f), true},   // 5.09 m out: the body's side still within
      {&disc, Vec3(4.0f, 0, 4.0f), false},  // 5.66 m out: a square's corner, not the disc's
      {&disc, Vec3(0, 2.01f, 0), false},    // standing above it
      {&disc, Vec3(0, -height + 0.01f, 0), true},
      {&box, Vec3(2.0f + radius - 0.01f, 0, 3.9f), true},
      {&box, Vec3(2.0f + radius + 0.01f, 0, 0), false},
      {&box, Vec3(0, 0, 4.0f + radius + 0.01f), false},
      {&box, Vec3(1.9f, 0, 3.9f), true},  // a box's corner counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.reach->Touches(c.feet, radius, height), c.touches)
        << c.reach->name << " feet (" << c.feet.x << ", " << c.feet.y << ", " << c.feet.z << ")";
  }
}

// Whether the object is the given one or hangs below it.
bool Below(const SceneObject& o, const SceneObject& root) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
    if (t == &root.GetTransform()) return true;
  }
  return false;
}

struct TriggerEnters : Behaviour {
  std::vector<const SceneObject*> entered;
  void OnTriggerEnter(Collider& other) override { entered.push_back(&other.Owner()); }
};

// A marker hanging low over the floor, in a runner's way: the camera's cast stops at it, and nothing
// else knows it is there. The runner runs through it, the runner's and the bots' rays pass through it,
// and a trigger volume swept through it hears nothing.
TEST(CourseKit, OnlyTheCameraMeetsAMarker) {
  RunnerWorld w;
  Pointer& marker = w.kit->Marker("marker", Vec3(0, 0.8f, 3), {.bobHeight = 0.0f});  // cone 0.3 to 1.3 m up
  const SceneObject& m = marker.Owner();
  SceneObject& sweep = w.kit->GetScene().CreateObject("sweep");
  sweep.GetTransform().localPosition = Vec3(0, 0.8f, 1);
  sweep.AddComponent<BoxCollider>(Vec3(0.4f)).SetTrigger(true);
  Rigidbody& sweepBody = sweep.AddComponent<Rigidbody>();
  sweepBody.SetKinematic(true);
  TriggerEnters& enters = sweep.AddComponent<TriggerEnters>();
  w.world.Step(2);

  uint32_t cameraMask = Layers::kAll;
  for (const char* runners : {"Runner", "Ragdoll"}) cameraMask &= ~Layers::Bit(Layers::NameToLayer(runners));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(Vec3(0, 0.8f, 0), 0.25f, kWorldForward, hit, 6.0f, cameraMask,
                                  Physics::TriggerQuery::Ignore))
      << "the camera's cast meets it";
  EXPECT_TRUE(Below(hit.Object(), m)) << hit.Object().name;
  // The side leans 31 degrees in; at 0.8 m up it is 0.3 m from the axis.
  EXPECT_NEAR(hit.distance, 3.0f - 0.3f - 0.25f / std::cos(std::atan(0.6f)), 0.06f) << "at the cone's side";

  EXPECT_FALSE(Physics::Raycast(Vec3(0, 0.8f, 0), kWorldForward, 6.0f, CharacterGroundMask(),
                                Physics::TriggerQuery::Ignore))
      << "a runner's ray passes through";
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 3, 3), -kWorldUp, hit, 5.0f, CharacterGroundMask(),
                               Physics::TriggerQuery::Ignore));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << "the ground under it is the floor: " << hit.Object().name;
  EXPECT_FALSE(BotSteering::SeesJump(Vec3(0, 0, 1.5f), kWorldForward, 2.0f, 1.0f, CharacterGroundMask()))
      << "a bot running at it sees neither a wall nor a gap";

  // A trigger swept through it, and the runner running through it.
  for (int step = 1; step <= 30; ++step) {
    sweepBody.MovePosition(Vec3(0, 0.8f, 1.0f + 0.2f * float(step)));
    w.world.Step();
  }
  for (const SceneObject* o : enters.entered) EXPECT_FALSE(Below(*o, m)) << "the trigger heard " << o->name;
  w.Input(0, 1);
  const bool through = w.world.StepUntil([&] { return w.Position().z > 5.0f; }, 120);
  w.Input(0, 0);
  EXPECT_TRUE(through);
  EXPECT_LT(std::abs(w.Position().x), 0.05f) << "straight through, not round it";
}

}  // namespace
}  // namespace romp
