/*
 * Runs one physics scene twice from scratch and demands identical results. RunPile builds a fresh
 * world, steps it and copies the final poses and the shared report log into an Outcome. The test
 * then compares the two Outcomes entry by entry, so the order in which objects hear their reports
 * counts as much as where the balls end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestKit.h"

namespace romp {
namespace {

using test::ReportLog;
using test::ReportRecorder;

class Sweep : public Behaviour {
 public:
  void OnFixedUpdate() override {
    ++steps_;
    // Position depends on the step count alone. x runs from -3.96 at step 1 to 3.96 at step 199,
    // then jumps back to -4 at step 200.
    GetTransform().localPosition = Vec3(-4.0f + 0.04f * static_cast<float>(steps_ % 200), 0.4f, 0);
  }

 private:
  int steps_ = 0;
};

struct Outcome {
  std::vector<Vec3> positions;
  std::vector<Quat> rotations;
  std::vector<std::pair<std::string, test::HeardReport>> reports;
};

// A pile of balls hit by a sweeping kinematic bar, heard by every object.
Outcome RunPile() {
  // Declared before the world, so it is destroyed after the recorders that hold a reference to it.
  ReportLog log;
  test::TestWorld world(1.0f / 60.0f);
  std::vector<Rigidbody*> balls;
  world.Load("Pile", [&](Scene& s) {
    test::MakeFloor(s).AddComponent<ReportRecorder>(log);
    SceneObject& bar = s.CreateObject("bar");
    bar.AddComponent<Rigidbody>().SetKinematic(true);
    bar.AddComponent<BoxCollider>(Vec3(0.4f, 0.8f, 6));
    bar.AddComponent<Sweep>();
    bar.AddComponent<ReportRecorder>(log);
    for (int i = 0; i < 12; ++i) {
      SceneObject& b =
          test::MakeBall(s, "ball" + std::to_string(i),
                         Vec3(0.3f * static_cast<float>(i % 4), 0.6f + 1.05f * static_cast<float>(i),
                              0.2f * static_cast<float>(i % 3)));
      b.AddComponent<ReportRecorder>(log);
      balls.push_back(b.GetComponent<Rigidbody>());
    }
  });
  world.Step(300);
  Outcome out;
  for (Rigidbody* b : balls) {
    out.positions.push_back(b->Position());
    out.rotations.push_back(b->Rotation());
  }
  out.reports = log.entries;
  return out;
}

// The same scene run twice ends in the same state, bit for bit, having heard the same reports in the
// same order.
TEST(PhysicsDeterminismTest, TheSameSceneRunsTheSameWayTwice) {
  const Outcome a = RunPile();
  const Outcome b = RunPile();
  ASSERT_EQ(a.positions.size(), b.positions.size());
  for (size_t i = 0; i < a.positions.size(); ++i) {
    // Comparing bytes is stricter than ==, which treats 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(&a.positions[i], &b.positions[i], sizeof(Vec3)), 0) << "ball " << i;
    EXPECT_EQ(std::memcmp(&a.rotations[i], &b.rotations[i], sizeof(Quat)), 0) << "ball " << i;
  }
  ASSERT_EQ(a.reports.size(), b.reports.size());
  // Guards against a run that heard almost nothing and so would match trivially.
  ASSERT_GT(a.reports.size(), 100u);
  for (size_t i = 0; i < a.reports.size(); ++i) {
    EXPECT_EQ(a.reports[i].first, b.reports[i].first);
    EXPECT_EQ(a.reports[i].second.kind, b.reports[i].second.kind);
    EXPECT_EQ(a.reports[i].second.other, b.reports[i].second.other);
    EXPECT_EQ(a.reports[i].second.step, b.reports[i].second.step);
  }
}

}  // namespace
}  // namespace romp
