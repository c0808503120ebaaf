#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

// Moves its object's transform by a constant velocity each physics step (a kinematic part).
class Slide : public Behaviour {
 public:
  explicit Slide(Vec3 velocity) : velocity_(velocity) {}
  void OnFixedUpdate() override { GetTransform().localPosition += velocity_ * Time::FixedDeltaTime(); }

 private:
  Vec3 velocity_;
};

struct TriggerCase {
  const char* name;
  std::function<void(Scene&)> build;  // adds "mover", which passes through the volume "zone"
  float expectedY;                    // the mover's height after 60 steps, had nothing stopped it
  float expectedX;
};

// A trigger volume reports the body that passes through it, to both objects, and pushes nothing.
TEST(TriggerTest, ReportsEnterAndExitWithoutPushing) {
  const float t = 60 * 0.02f;
  const std::vector<TriggerCase> cases = {
      {"a falling ball", [](Scene& s) { test::MakeBall(s, "mover", Vec3(0, 3, 0)); },
       // Free fall under Bullet's semi-implicit integration: y = y0 - g dt² n(n+1)/2.
       3.0f - 9.81f * 0.02f * 0.02f * 60 * 61 / 2, 0.0f},
      {"a kinematic platform moved by its transform",
       [](Scene& s) {
         SceneObject& m = s.CreateObject("mover");
         m.GetTransform().localPosition = Vec3(-3, 1, 0);
         m.AddComponent<Rigidbody>().SetKinematic(true);
         m.AddComponent<BoxCollider>(Vec3(1, 0.2f, 1));
         m.AddComponent<Slide>(Vec3(5, 0, 0));
       },
       1.0f, -3.0f + 5.0f * t},
      {"a kinematic trigger crossing a static box",
       [](Scene& s) {
         SceneObject& m = s.CreateObject("mover");
         m.GetTransform().localPosition = Vec3(-3, 1, 0);
         m.AddComponent<Rigidbody>().SetKinematic(true);
         m.AddComponent<BoxCollider>(Vec3(1, 0.2f, 1)).SetTrigger(true);
         m.AddComponent<Slide>(Vec3(5, 0, 0));
       },
       1.0f, -3.0f + 5.0f * t},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    test::TestWorld world(0.02f);
    world.Load("Trigger", [&](Scene& s) {
      SceneObject& zone = s.CreateObject("zone");
      zone.GetTransform().localPosition = Vec3(0, 1, 0);
      // The volume is solid in the third case, where the mover is the trigger.
      zone.AddComponent<BoxCollider>(Vec3(2, 1, 2))
          .SetTrigger(std::string(c.name).find("static box") == std::string::npos);
      zone.AddComponent<ReportRecorder>(log);
      c.build(s);
      s.Find("mover")->AddComponent<ReportRecorder>(log);
    });
    world.Step(60);
    EXPECT_EQ(log.Sequence("zone"), "enter exit");
    EXPECT_EQ(log.Sequence("mover"), "enter exit");
    const Vec3 p = world.Active().Find("mover")->GetTransform().Position();
    EXPECT_NEAR(p.y, c.expectedY, 1e-3f);
    EXPECT_NEAR(p.x, c.expectedX, 1e-3f);
  }
}

// Enter comes when the bodies overlap, exit when they part, and both hear the other collider.
TEST(TriggerTest, EnterAndExitComeWhenTheShapesOverlapAndPart) {
  ReportLog log;
  test::TestWorld world(0.02f);
  world.Load("Timing", [&](Scene& s) {
    SceneObject& zone = s.CreateObject("zone");
    zone.AddComponent<BoxCollider>(Vec3(1, 1, 1)).SetTrigger(true);
    zone.AddComponent<ReportRecorder>(log);
    SceneObject& m = s.CreateObject("mover");
    m.GetTransform().localPosition = Vec3(-2, 0, 0);
    m.AddComponent<Rigidbody>().SetKinematic(true);
    m.AddComponent<SphereCollider>(0.25f);
    m.AddComponent<Slide>(Vec3(1, 0, 0));
    m.AddComponent<ReportRecorder>(log);
  });
  world.Step(300);
  const auto zone = log.Of("zone");
  ASSERT_EQ(zone.size(), 2u);
  EXPECT_EQ(zone[0].other, "mover");
  // The sphere's centre reaches x = -0.75 (first overlap) after 62.5 steps and leaves x = 0.75 after 137.5.
  EXPECT_NEAR(static_cast<double>(zone[0].step), 63.0, 1.0);
  EXPECT_NEAR(static_cast<double>(zone[1].step), 138.0, 1.0);
  const auto mover = log.Of("mover");
  ASSERT_EQ(mover.size(), 2u);
  EXPECT_EQ(mover[0].other, "zone");
  EXPECT_EQ(mover[0].step, zone[0].step);
}

// What overlaps the volume as a step begins is heard in that step, though the step carries it out again.
TEST(TriggerTest, ABodyInTheVolumeAsTheStepBeginsIsHeardThoughTheStepCarriesItOut) {
  ReportLog log;
  test::TestWorld world(0.02f);
  world.Load("Through", [&](Scene& s) {
    SceneObject& zone = s.CreateObject("zone");
    zone.AddComponent<BoxCollider>(Vec3(0.1f, 2, 2)).SetTrigger(true);
    zone.AddComponent<ReportRecorder>(log);
    SceneObject& ball = s.CreateObject("ball");
    ball.GetTransform().localPosition = Vec3(-5, 0, 0);
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>(0.1f);
  });
  world.Step(5);
  Rigidbody& rb = *world.Active().Find("ball")->GetComponent<Rigidbody>();
  rb.SetPosition(Vec3(0, 0, 0));
  rb.SetVelocity(Vec3(20, 0, 0));  // 0.4 m a step: out of the 0.1 m slab by the step's end
  world.Step(3);
  const auto zone = log.Of("zone");
  ASSERT_EQ(zone.size(), 2u) << log.Sequence("zone");
  EXPECT_EQ(zone[0].kind, "enter");
  EXPECT_EQ(zone[0].step, 6);
  EXPECT_EQ(zone[1].kind, "exit");
  EXPECT_EQ(zone[1].step, 7);
}

}  // namespace
}  // namespace romp
