#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

// The reset in TearDown also covers a test that leaves early on a failed ASSERT, before it reaches
// its own reset.
class ContactReportTest : public ::testing::Test {
 protected:
  void TearDown() override { Physics::ResetLayerCollisionMatrix(); }
};

struct EndCase {
  const char* name;
  std::function<void(Scene&)> act;  // done once the ball has rested on the floor
  // In these strings stay* stands for a run of stay reports, however long.
  const char* ball;                 // what the ball's object hears, start to finish
  const char* floor;                // what the floor's object hears
};

// A ball rests on the floor, something happens, and each side must hear a matching end (or nothing, once
// its own object is off or gone).
TEST_F(ContactReportTest, EveryBeginIsMatchedByAnEnd) {
  const int kIgnored = 12;
  // Disabling a collider still lets its own object hear the end, whereas destroying the collider
  // or switching the object off does not; the other side hears it in each of these cases. A
  // kinematic ball ends its contact because it no longer collides with a static floor. As a
  // trigger it first ends the contact, then enters and exits the floor as it sinks through.
  const std::vector<EndCase> cases = {
      {"nothing happens", [](Scene&) {}, "begin stay*", "begin stay*"},
      {"ball collider disabled",
       [](Scene& s) { s.Find("holder/ball")->GetComponent<Collider>()->SetEnabled(false); },
       "begin stay* end", "begin stay* end"},
      {"floor collider disabled",
       [](Scene& s) { s.Find("floor")->GetComponent<Collider>()->SetEnabled(false); }, "begin stay* end",
       "begin stay* end"},
      {"ball switched off", [](Scene& s) { s.Find("holder/ball")->SetActive(false); }, "begin stay*",
       "begin stay* end"},
      {"ball's parent switched off", [](Scene& s) { s.Find("holder")->SetActive(false); }, "begin stay*",
       "begin stay* end"},
      {"ball destroyed", [](Scene& s) { Destroy(s.Find("holder/ball")); }, "begin stay*", "begin stay* end"},
      {"ball collider destroyed", [](Scene& s) { Destroy(s.Find("holder/ball")->GetComponent<Collider>()); },
       "begin stay*", "begin stay* end"},
      {"floor destroyed", [](Scene& s) { Destroy(s.Find("floor")); }, "begin stay* end", "begin stay*"},
      {"ball made kinematic",
       [](Scene& s) { s.Find("holder/ball")->GetComponent<Rigidbody>()->SetKinematic(true); },
       "begin stay* end", "begin stay* end"},
      {"ball lifted away",
       [](Scene& s) { s.Find("holder/ball")->GetComponent<Rigidbody>()->SetPosition(Vec3(0, 5, 0)); },
       "begin stay* end begin stay*", "begin stay* end begin stay*"},
      {"ball moved to a layer the floor ignores",
       [&](Scene& s) {
         // The rule is in place before the ball changes layer, so the move itself is what makes
         // the resting pair forbidden.
         Physics::IgnoreLayerCollision(Layers::Default, kIgnored);
         s.Find("holder/ball")->SetLayer(kIgnored);
       },
       "begin stay* end", "begin stay* end"},
      {"ball becomes a trigger and falls through",
       [](Scene& s) { s.Find("holder/ball")->GetComponent<Collider>()->SetTrigger(true); },
       "begin stay* end enter exit", "begin stay* end enter exit"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    test::TestWorld world(0.02f);
    world.Load("Ends", [&](Scene& s) {
      test::MakeFloor(s).AddComponent<ReportRecorder>(log);
      SceneObject& holder = s.CreateObject("holder");
      // Starting 0.1 above its resting height, the ball lands in about 0.14 s and is at rest long
      // before the action.
      SceneObject& ball = test::MakeBall(s, "ball", Vec3(0, 0.6f, 0));
      // The parent lets one case switch the ball off from above, and is why the ball is looked up
      // as holder/ball.
      ball.GetTransform().SetParent(&holder.GetTransform());
      ball.AddComponent<ReportRecorder>(log);
    });
    world.Step(60);
    c.act(world.Active());
    // Three seconds are enough for the lifted ball to fall its 4.5 m, in about one second, and to
    // begin a second contact.
    world.Step(150);
    EXPECT_EQ(log.Sequence("ball"), c.ball);
    EXPECT_EQ(log.Sequence("floor"), c.floor);
    // Keeps the ignored pair of one row from leaking into the next.
    Physics::ResetLayerCollisionMatrix();
  }
}

struct MatrixCase {
  const char* name;
  // Called before the world is created, so the rules already apply when the colliders are added.
  std::function<void()> configure;  // the matrix before the ball drops
  bool rests;                       // the ball on layer 12 stays on the floor (layer 0)
};

// The layer matrix decides which layers meet; it is symmetric and can be changed back.
TEST_F(ContactReportTest, TheLayerMatrixDecidesWhoCollides) {
  const std::vector<MatrixCase> cases = {
      {"everything collides", [] {}, true},
      {"floor and ball layers ignored", [] { Physics::IgnoreLayerCollision(Layers::Default, 12); }, false},
      {"asked the other way round", [] { Physics::IgnoreLayerCollision(12, Layers::Default); }, false},
      {"an unrelated pair ignored", [] { Physics::IgnoreLayerCollision(12, 13); }, true},
      {"ignored, then allowed again",
       [] {
         Physics::IgnoreLayerCollision(Layers::Default, 12);
         Physics::IgnoreLayerCollision(Layers::Default, 12, false);
       },
       true},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.configure();
    // Asked in both orders, because a rule set for one order has to hold for the other.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(Layers::Default, 12), !c.rests);
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(12, Layers::Default), !c.rests);
    test::TestWorld world(0.02f);
    Rigidbody* ball = nullptr;
    world.Load("Matrix", [&](Scene& s) {
      test::MakeFloor(s);
      SceneObject& b = test::MakeBall(s, "ball", Vec3(0, 1, 0));
      b.SetLayer(12);
      ball = b.GetComponent<Rigidbody>();
    });
    world.Step(60);
    // A resting ball has its centre at 0.5. One that passes through the floor is several metres
    // below it after 1.2 s, so 0.4 separates the two clearly.
    EXPECT_EQ(ball->Position().y > 0.4f, c.rests);
    Physics::ResetLayerCollisionMatrix();
  }
}

// A behaviour that switches its own collider off when a contact begins hears the end right away and
// nothing after it.
class DisableOnBegin : public Behaviour {
 public:
  // Changes the pair while its begin is still being reported, so the end is raised from within
  // that report.
  void OnContactBegin(const Collision&) override { Owner().GetComponent<Collider>()->SetEnabled(false); }
};

// Both sides must log begin before end, with no stay and no second end, although the pair is ended
// in the middle of its own begin.
TEST_F(ContactReportTest, DisablingInsideAReportEndsThePairOnce) {
  ReportLog log;
  test::TestWorld world(0.02f);
  world.Load("Nested", [&](Scene& s) {
    test::MakeFloor(s).AddComponent<ReportRecorder>(log);
    SceneObject& ball = test::MakeBall(s, "ball", Vec3(0, 0.6f, 0));
    ball.AddComponent<ReportRecorder>(log);
    ball.AddComponent<DisableOnBegin>();
  });
  world.Step(60);
  EXPECT_EQ(log.Sequence("ball"), "begin end");
  EXPECT_EQ(log.Sequence("floor"), "begin end");
  EXPECT_LT(world.Active().Find("ball")->GetTransform().Position().y, -1.0f) << "the ball fell through";
}

struct NormalCase {
  const char* name;
  Vec3 start;         // the ball's position
  Vec3 velocity;      // its velocity at the start (gravity stays on)
  const char* other;  // the object it should touch
  // Seen from the ball; the other object must hear the exact opposite.
  Vec3 normal;        // the contact normal the ball should hear
};

// The normal a behaviour hears points away from the other collider, towards its own object.
TEST_F(ContactReportTest, NormalsPointAwayFromTheOtherCollider) {
  // The walls' inner faces are at x = 3.5 and -3.5. A ball of radius 0.5 starting at x = 2 travels
  // 1 m to touch, which takes 0.125 s at 8 m/s. It drops less than 0.1 m on the way, so it meets
  // the wall well before the floor.
  const std::vector<NormalCase> cases = {
      {"landing on the floor", Vec3(0, 1.0f, 0), Vec3(0), "floor", Vec3(0, 1, 0)},
      {"thrown into a wall on its right", Vec3(2.0f, 1.0f, 0), Vec3(8, 0, 0), "wall", Vec3(-1, 0, 0)},
      {"thrown into a wall on its left", Vec3(-2.0f, 1.0f, 0), Vec3(-8, 0, 0), "wallLeft", Vec3(1, 0, 0)},
  };
  for (const NormalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    test::TestWorld world(0.02f);
    world.Load("Normals", [&](Scene& s) {
      test::MakeFloor(s).AddComponent<ReportRecorder>(log);
      SceneObject& wall = s.CreateObject("wall");
      wall.GetTransform().localPosition = Vec3(4.0f, 2.0f, 0);
      wall.AddComponent<BoxCollider>(Vec3(1, 4, 4));
      wall.AddComponent<ReportRecorder>(log);
      SceneObject& left = s.CreateObject("wallLeft");
      left.GetTransform().localPosition = Vec3(-4.0f, 2.0f, 0);
      left.AddComponent<BoxCollider>(Vec3(1, 4, 4));
      left.AddComponent<ReportRecorder>(log);
      SceneObject& ball = test::MakeBall(s, "ball", c.start);
      ball.GetComponent<Rigidbody>()->SetVelocity(c.velocity);
      ball.AddComponent<ReportRecorder>(log);
    });
    // The slowest case is the plain drop: 0.5 m takes about 0.32 s, or 16 steps.
    world.Step(20);
    bool sawBall = false, sawOther = false;
    for (const test::HeardReport& r : log.Of("ball")) {
      // The ball may touch something else as well, so other objects and later stays are skipped.
      if (r.kind != "begin" || r.other != c.other) continue;
      sawBall = true;
      ASSERT_FALSE(r.points.empty());
      for (const ContactPoint& p : r.points) {
        // For unit vectors a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(p.normal, c.normal), 1.0f, 1e-3f);
        // A point may be reported across a small gap, but no wider than the slop.
        EXPECT_LE(p.separation, test::kContactSlop);
      }
    }
    for (const test::HeardReport& r : log.Of(c.other)) {
      if (r.kind != "begin" || r.other != "ball") continue;
      sawOther = true;
      for (const ContactPoint& p : r.points) EXPECT_NEAR(glm::dot(p.normal, -c.normal), 1.0f, 1e-3f);
    }
    // Without these flags a ball that touched nothing would pass, since the loops would have
    // nothing to check.
    EXPECT_TRUE(sawBall);
    EXPECT_TRUE(sawOther);
  }
}

// A resting contact is reported once per step, with the point where the ball meets the floor.
TEST_F(ContactReportTest, StayComesEveryStepWithThePointOfContact) {
  ReportLog log;
  test::TestWorld world(0.02f);
  world.Load("Stay", [&](Scene& s) {
    test::MakeFloor(s);
    test::MakeBall(s, "ball", Vec3(1, 0.6f, 2)).AddComponent<ReportRecorder>(log);
  });
  world.Step(100);
  const auto heard = log.Of("ball");
  ASSERT_GT(heard.size(), 50u);
  // Negative until the first stay, which has no earlier step to follow on from.
  int64_t lastStep = -1;
  for (const test::HeardReport& r : heard) {
    if (r.kind != "stay") continue;
    if (lastStep >= 0) {
      // A skipped step or two stays in one step would both break this count.
      EXPECT_EQ(r.step, lastStep + 1);
    }
    lastStep = r.step;
    ASSERT_FALSE(r.points.empty());
    // The ball's lowest point is straight below its centre, so it should touch at (1, 0, 2).
    EXPECT_NEAR(r.points[0].point.x, 1.0f, 0.02f);
    EXPECT_NEAR(r.points[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(r.points[0].point.z, 2.0f, 0.02f);
  }
  // The stays must run up to the final step, whether or not the ball has gone to sleep by then.
  EXPECT_EQ(lastStep, 100);
}

// Behaviours that hear no reports, and one that will, on the floor a ball rests on.
class Deaf : public Behaviour {};

struct LateListenerCase {
  const char* name;
  std::function<void(SceneObject& floor, ReportLog& log)> build;  // the floor as the scene is built
  std::function<void(SceneObject& floor, ReportLog& log)> later;  // once the ball has rested a second
};

// Reports pass by objects where nothing hears them; a listener that turns up later hears all the same.
TEST_F(ContactReportTest, AListenerThatComesLaterHearsTheStays) {
  const std::vector<LateListenerCase> cases = {
      {"added to a floor without behaviours", [](SceneObject&, ReportLog&) {},
       [](SceneObject& f, ReportLog& log) { f.AddComponent<ReportRecorder>(log); }},
      {"added beside a deaf behaviour", [](SceneObject& f, ReportLog&) { f.AddComponent<Deaf>(); },
       [](SceneObject& f, ReportLog& log) { f.AddComponent<ReportRecorder>(log); }},
      {"switched on beside a deaf behaviour",
       [](SceneObject& f, ReportLog& log) {
         f.AddComponent<Deaf>();
         f.AddComponent<ReportRecorder>(log).SetEnabled(false);
       },
       [](SceneObject& f, ReportLog&) { f.GetComponent<ReportRecorder>()->SetEnabled(true); }},
      {"added after the deaf behaviour is destroyed",
       [](SceneObject& f, ReportLog&) { f.AddComponent<Deaf>(); },
       [](SceneObject& f, ReportLog& log) {
         Destroy(f.GetComponent<Deaf>());
         f.AddComponent<ReportRecorder>(log);
       }},
  };
  for (const LateListenerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    test::TestWorld world(0.02f);
    world.Load("Late", [&](Scene& s) {
      c.build(test::MakeFloor(s), log);
      test::MakeBall(s, "ball", Vec3(0, 0.6f, 0));
    });
    world.Step(60);
    EXPECT_EQ(log.Sequence("floor"), "");
    c.later(*world.Active().Find("floor"), log);
    world.Step(60);
    EXPECT_EQ(log.Sequence("floor"), "stay*");
    EXPECT_GE(log.Count("floor", "stay"), 45);
  }
}

}  // namespace
}  // namespace romp
