#include "game/obstacles/Platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/courses/CourseKit.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// A course that is not the Guess Block round: a vanishing block tells whichever spawner has set itself.
class CloudLog : public Behaviour, public guessblock::CloudSpawner {
 public:
  std::vector<Vec3> clouds;
  void OnCreate() override { Instance = this; }
  void SpawnCloudParticle(const Vec3& position) override { clouds.push_back(position); }
};

// One row of traps (no path carved: nothing makes them solid) and a ball dropped onto the first.
struct TrapRow {
  test::TestWorld world{1.0f / 50.0f};
  std::unique_ptr<CourseKit> kit;
  std::vector<guessblock::Platform*> blocks;
  CloudLog* log = nullptr;

  explicit TrapRow(bool withSpawner) {
    guessblock::CloudSpawner::Instance.Reset();
    world.Load("Traps", [&](Scene& s) {
      kit = std::make_unique<CourseKit>(s);
      if (withSpawner) log = &s.CreateObject("Clouds").AddComponent<CloudLog>();
      blocks = kit->BlockRow("Row", Vec3(0, 0, 0), 0.0f, {.blocks = 3});
    });
    world.Step();
    SceneObject& ball = world.Active().CreateObject("Ball");
    ball.GetTransform().localPosition = blocks[0]->GetTransform().Position() + Vec3(0, 2, 0);
    ball.AddComponent<SphereCollider>(0.4f);
    ball.AddComponent<Rigidbody>();
  }
};

TEST(CloudSpawner, AVanishingTrapLeavesOneCloudWhereItStoodThroughTheSpawnerSet) {
  TrapRow r(true);
  ASSERT_TRUE(r.world.StepUntil([&] { return r.blocks[0]->isDisabled; }, 100));
  r.world.Step(20);
  ASSERT_EQ(r.log->clouds.size(), 1u);
  EXPECT_LT(glm::distance(r.log->clouds[0], r.blocks[0]->GetTransform().Position()), 1e-4f);
}

TEST(CloudSpawner, WithNoSpawnerATrapStillVanishes) {
  TrapRow r(false);
  ASSERT_TRUE(r.world.StepUntil([&] { return r.blocks[0]->isDisabled; }, 100));
  EXPECT_FALSE(r.blocks[0]->Owner().ActiveSelf());
  EXPECT_EQ(r.world.Active().Find("Cloud"), nullptr);
}

}  // namespace
}  // namespace romp
