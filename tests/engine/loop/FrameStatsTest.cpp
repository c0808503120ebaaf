/*
 * Checks that the loop charges each piece of work to the right frame phase, and that the figures
 * and texts made from it add up. Time is a shared number that the slow platform, behaviour,
 * animation, physics system and draw hook push forward by differing amounts, so a phase's reading
 * tells whose work it counted. TimedWorld wires these parts together, and a full frame comes to
 * 59.5 ms.
 */
#include "engine/time/FrameStats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationBehaviour.h"
#include "engine/backend/NullPlatform.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/FrameLoop.h"

namespace romp {
namespace {

// The phase timers read this clock; each part of the fixture spends a known, distinct amount of it.
double gNow = 0.0;
constexpr double kMs = 0.001;

class SlowPlatform : public NullPlatform {
 public:
  void PollEvents() override {
    NullPlatform::PollEvents();
    gNow += 1 * kMs;
  }
  void Present() override { gNow += 11 * kMs; }
};

class SlowBehaviour : public Behaviour {
 public:
  // Public so that a test can make the frames slower in the middle of a run.
  double update = 3 * kMs;
  void OnFixedUpdate() override { gNow += 2 * kMs; }
  void OnUpdate() override {
    gNow += update;
    // Started on the first update only. The routine stops at its first wait and adds its 0.5 ms
    // from the next frame on, so the first frame takes 59 ms, not 59.5.
    if (!ticking_) StartRoutine(Tick());
    ticking_ = true;
  }
  void OnLateUpdate() override { gNow += 5 * kMs; }

 private:
  Routine Tick() {
    for (;;) {
      co_await WaitNextFrame{};
      gNow += 0.5 * kMs;  // routines count with the per-frame hooks
    }
  }
  bool ticking_ = false;
};

class SlowAnimation : public AnimationBehaviour {
 public:
  void Advance(float) override { gNow += 17 * kMs; }
};

class SlowPhysics : public SceneSystem {
 public:
  explicit SlowPhysics(Scene&) {}
  void FixedStep(float) override { gNow += 13 * kMs; }
};

struct TimedWorld {
  TimedWorld() : loop(scenes, platform) {
    // The clock outlives each test, so every world starts it again from zero.
    gNow = 0.0;
    loop.SetProfileClock([] { return gNow; });
    // Game time advances by this fixed amount whatever the fake clock says, so the fixed-step
    // costs of 2 and 13 ms occur once per frame.
    loop.SetFixedFrameTime(0.02f);  // one fixed step a frame
    loop.AddDrawHook([] { gNow += 7 * kMs; });
    scenes.Register("Timed", [this](Scene& s) {
      SceneObject& o = s.CreateObject("Busy");
      behaviour = &o.AddComponent<SlowBehaviour>();
      o.AddComponent<SlowAnimation>();
      s.System<SlowPhysics>();
    });
    scenes.LoadScene("Timed");
  }
  // Declared before the loop on purpose: members are built in this order, and the loop's
  // constructor is given both.
  SceneManager scenes;
  SlowPlatform platform;
  FrameLoop loop;
  SlowBehaviour* behaviour = nullptr;
};

void ExpectPhases(const FrameTimings& t, double behaviours, const char* what) {
  const struct {
    FramePhase phase;
    double ms;
  } cases[] = {
      {FramePhase::Input, 1},    {FramePhase::Behaviours, behaviours},
      {FramePhase::Physics, 13}, {FramePhase::Animation, 17},
      {FramePhase::Late, 5},     {FramePhase::RenderPrepare, 7},
      {FramePhase::Present, 11},
  };
  double sum = 0.0;
  for (const auto& c : cases) {
    EXPECT_NEAR(t[c.phase], c.ms * kMs, 1e-9) << what << ": " << FramePhaseName(c.phase);
    sum += c.ms * kMs;
  }
  // The total must equal the sum of the phases, so no work may fall between them or be counted
  // twice.
  EXPECT_NEAR(t.total, sum, 1e-9) << what;
}

TEST(FrameStats, EveryPhaseOfEveryFrameIsTimedWhereItsWorkRuns) {
  TimedWorld w;
  w.loop.RunFrame();  // the first frame starts the behaviours and the routine
  w.loop.Run({20, -1.0});
  // Fixed-step hook 2 + per-frame hook 3 + routine 0.5.
  ExpectPhases(w.loop.Stats().Last(), 5.5, "last frame");
  ExpectPhases(w.loop.Stats().RunMax(), 5.5, "longest");
  EXPECT_EQ(w.loop.Stats().Frames(), 21);
  // The 21 frames last about 1.25 s, so the shorter first frame has already left the last second
  // and doesn't disturb the mean.
  EXPECT_NEAR(w.loop.Stats().RecentFramesPerSecond(), 1.0 / 0.0595, 1e-6);
}

TEST(FrameStats, RecentFiguresFollowTheLastSecondAndTheRunKeepsEverything) {
  TimedWorld w;
  w.loop.Run({40, -1.0});
  w.behaviour->update = 3 * kMs + 60 * kMs;  // the per-frame hooks get slow
  w.loop.Run({40, -1.0});                    // 40 frames of 0.1195 s: more than a second
  const FrameStats& s = w.loop.Stats();
  // Only slow frames remain in the last second: 2 + 63 + 0.5 = 65.5 ms.
  EXPECT_NEAR(s.RecentMean()[FramePhase::Behaviours], 65.5 * kMs, 1e-9);
  EXPECT_NEAR(s.RecentFramesPerSecond(), 1.0 / 0.1195, 1e-6);
  // The run's mean covers both halves: (5 + 39 * 5.5 + 40 * 65.5) / 80 is about 35.5 ms, well
  // between the bounds.
  EXPECT_GT(s.RunMean()[FramePhase::Behaviours], 20 * kMs);
  EXPECT_LT(s.RunMean()[FramePhase::Behaviours], 50 * kMs);
  EXPECT_NEAR(s.RunMax()[FramePhase::Behaviours], 65.5 * kMs, 1e-9);
  EXPECT_NEAR(s.RunFramesPerSecond(), 80.0 / s.RunSeconds(), 1e-9);
}

TEST(FrameStats, TheSummaryAndTheOverlayNameEveryPhaseWithItsMilliseconds) {
  TimedWorld w;
  w.loop.Run({10, -1.0});
  const std::string summary = w.loop.Stats().SummaryText();
  const auto rows = w.loop.Stats().RecentRows();
  EXPECT_NE(summary.find("frames 10 "), std::string::npos) << summary;
  // One row per phase, plus "fps" in front and "frame" at the end.
  ASSERT_EQ(rows.size(), static_cast<size_t>(kFramePhaseCount) + 2);
  EXPECT_EQ(rows.front(), (std::pair<std::string, std::string>("fps", "17")));  // 1 / 0.0595 s
  for (int i = 0; i < kFramePhaseCount; ++i) {
    const std::string name = FramePhaseName(static_cast<FramePhase>(i));
    EXPECT_NE(summary.find(name), std::string::npos) << name;
    // Phase rows follow the enum's order, shifted by one for the "fps" row.
    EXPECT_EQ(rows[static_cast<size_t>(i) + 1].first, name);
  }
  // Both figures are 13 because physics costs the same in every frame. The match includes the
  // column spacing, so a layout change breaks it.
  EXPECT_NE(summary.find("physics            13.000    13.000"), std::string::npos) << summary;
  EXPECT_EQ(rows[1 + static_cast<size_t>(FramePhase::Present)].second, "11.00 ms");
  // Ten frames of 59.5 ms but the first, whose routine had not started yet.
  EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>("frame", "59.45 ms")));
}

}  // namespace
}  // namespace romp
