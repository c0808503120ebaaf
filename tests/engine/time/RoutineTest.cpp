/*
 * Starts coroutines on a behaviour in a small test world and steps that world frame by frame. The
 * routines log a name and the frame number at each step, and the tests compare these logs with the
 * frame in which a wait should end. The fixture has already run frame 1, so a routine started by a
 * test takes its first step in frame 1 and its first resumption comes in frame 2 at the earliest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/TestWorld.h"

namespace romp {
namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::pair<std::string, int64_t>> log;  // step and the frame it ran in
  bool flag = false;

  void Mark(const char* what) { log.emplace_back(what, Time::FrameCount()); }

  Routine Seconds(float s) {
    Mark("begin");
    co_await WaitSeconds{s};
    Mark("after");
  }
  Routine Condition() {
    Mark("begin");
    // The condition reads the member through this at each check, so a test can change flag while
    // the routine waits.
    co_await WaitUntil{[this] { return flag; }};
    Mark("after");
  }
  Routine Frames() {
    Mark("begin");
    co_await WaitNextFrame{};
    Mark("f1");
    co_await WaitNextFrame{};
    Mark("f2");
    co_await WaitEndOfFrame{};
    Mark("end");
  }
  Routine Child() {
    Mark("child");
    co_await WaitNextFrame{};
    Mark("child-done");
  }
  Routine Parent() {
    Mark("parent");
    co_await Child();
    Mark("parent-done");
  }
  Routine Forever() {
    for (;;) {
      Mark("tick");
      co_await WaitNextFrame{};
    }
  }
};

struct Fixture {
  test::TestWorld world;
  Runner* runner = nullptr;
  explicit Fixture(float frameTime = 0.1f) : world(frameTime) {
    world.Load("R", [this](Scene& s) { runner = &s.CreateObject("r").AddComponent<Runner>(); });
    world.Step();  // frame 1: started
  }
  // Gives the frame of the first entry with that name, or -1 if the step never ran.
  int64_t FrameOf(const char* what) const {
    for (auto& [w, f] : runner->log)
      if (w == what) return f;
    return -1;
  }
};

TEST(Routine, FirstStepRunsAtOnce) {
  Fixture f;
  f.runner->StartRoutine(f.runner->Frames());
  // No frame has passed since the start, so this entry was logged inside StartRoutine itself.
  ASSERT_EQ(f.runner->log.size(), 1u);
  EXPECT_EQ(f.FrameOf("begin"), 1);
  f.world.Step(3);
  EXPECT_EQ(f.FrameOf("f1"), 2);
  EXPECT_EQ(f.FrameOf("f2"), 3);
  EXPECT_EQ(f.FrameOf("end"), 3);  // end of the same frame
}

TEST(Routine, SecondsFollowScaledTime) {
  struct Case {
    float timeScale;
    float seconds;
    int64_t expectedFrame;  // frames of 0.1 s real time; game time grows by 0.1 * scale
  };
  // At scale 1 the wait takes 5 frames after frame 1, giving 6. At 0.5 a frame adds 0.05 s, so 10
  // frames give 11. At 2 it adds 0.2 s, and the third frame passes 0.5 s, giving 4.
  for (const Case c : {Case{1.0f, 0.5f, 6}, Case{0.5f, 0.5f, 11}, Case{2.0f, 0.5f, 4}}) {
    Fixture f;
    Time::SetTimeScale(c.timeScale);
    f.runner->StartRoutine(f.runner->Seconds(c.seconds));
    f.world.Step(15);
    EXPECT_EQ(f.FrameOf("after"), c.expectedFrame) << "scale " << c.timeScale;
  }
}

TEST(Routine, ZeroTimeScaleNeverResumesASecondsWait) {
  Fixture f;
  Time::SetTimeScale(0.0f);
  f.runner->StartRoutine(f.runner->Seconds(0.1f));
  // Two seconds of real time pass, twenty times the wait, but game time stands still.
  f.world.Step(20);
  EXPECT_EQ(f.FrameOf("after"), -1);
}

TEST(Routine, ConditionResumesInTheFrameItBecomesTrue) {
  Fixture f;
  f.runner->StartRoutine(f.runner->Condition());
  f.world.Step(3);
  EXPECT_EQ(f.FrameOf("after"), -1);
  f.runner->flag = true;  // set before frame 5's routine pass
  f.world.Step();
  EXPECT_EQ(f.FrameOf("after"), 5);
}

TEST(Routine, AwaitingARoutineRunsItToItsEnd) {
  Fixture f;
  f.runner->StartRoutine(f.runner->Parent());
  f.world.Step(3);
  // The parent's last step has to come after the child's, which ends a frame later than it began.
  const std::vector<std::string> order = {"parent", "child", "child-done", "parent-done"};
  ASSERT_EQ(f.runner->log.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(f.runner->log[i].first, order[i]);
}

TEST(Routine, SwitchingTheOwnerOffEndsItAndOnDoesNotRestart) {
  Fixture f;
  RoutineHandle h = f.runner->StartRoutine(f.runner->Forever());
  f.world.Step(2);
  EXPECT_TRUE(h.IsRunning());
  f.runner->Owner().SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Counted after switching off, so any later tick would mean that the routine had come back to
  // life.
  const size_t ticks = f.runner->log.size();
  f.runner->Owner().SetActive(true);
  f.world.Step(3);
  EXPECT_EQ(f.runner->log.size(), ticks);
  // An inactive object cannot start routines either.
  f.runner->Owner().SetActive(false);
  EXPECT_FALSE(f.runner->StartRoutine(f.runner->Forever()).IsRunning());
}

TEST(Routine, DisablingTheBehaviourKeepsItRunning) {
  Fixture f;
  f.runner->StartRoutine(f.runner->Forever());
  f.runner->SetEnabled(false);
  const size_t ticks = f.runner->log.size();
  f.world.Step(2);
  // One tick for each of the two frames: disabling stops neither the routine nor its pace.
  EXPECT_EQ(f.runner->log.size(), ticks + 2);
}

TEST(Routine, DestroyingTheOwnerEndsIt) {
  Fixture f;
  RoutineHandle h = f.runner->StartRoutine(f.runner->Forever());
  Destroy(&f.runner->Owner());
  f.world.Step();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(f.world.scenes.Routines().RunningCount(), 0u);
}

TEST(Routine, StopRoutineFromInsideItself) {
  struct SelfStop : Behaviour {
    RoutineHandle handle;
    int steps = 0;
    Routine Body() {
      for (;;) {
        ++steps;
        // The first step runs before StartRoutine has returned the handle, so the stop waits for
        // the second. The body still runs on to its next co_await, but is not resumed from there,
        // so steps stays at 2.
        if (steps == 2) StopRoutine(handle);
        co_await WaitNextFrame{};
      }
    }
  };
  test::TestWorld world;
  SelfStop* s = nullptr;
  world.Load("S", [&](Scene& sc) { s = &sc.CreateObject("s").AddComponent<SelfStop>(); });
  world.Step();
  s->handle = s->StartRoutine(s->Body());
  world.Step(5);
  EXPECT_EQ(s->steps, 2);
  EXPECT_FALSE(s->handle.IsRunning());
}

}  // namespace
}  // namespace romp
