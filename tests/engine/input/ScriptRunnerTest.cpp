/*
 * Plays short text scripts through the engine's input system and checks, frame by frame, what a
 * game behaviour reads back. Start builds a world holding a Watcher, parses the script and
 * installs a ScriptRunner on the world's loop; each Step then lets the runner feed Input and the
 * Watcher record a Seen, which the test compares with the expected frames. Input and Settings are
 * shared by the whole process, so the fixture resets them around each test. The first frame falls
 * one frame time after zero: with 0.1 s frames, frames[0] is at 0.1 s and frames[4] at 0.5 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"
#include "engine/platform/Settings.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// What a behaviour saw of the input in one frame.
struct Seen {
  double time;
  bool spaceDown, spaceHeld, spaceUp;
  float horizontal, vertical;
  std::string text;
  std::optional<Touch> finger;  // the watched finger, when present
  bool mouseDown;
};

class Watcher : public Behaviour {
 public:
  // Set by Start before the first step, so even the first recorded frame watches the right finger.
  int finger = 0;
  std::vector<Seen> frames;
  void OnUpdate() override {
    const Input& in = Input::Get();
    // Null while the finger is not on the screen; the touch is copied into the record, since Input
    // moves on with the next frame.
    const Touch* t = in.FindTouch(finger);
    frames.push_back({Time::GameTime(), in.GetKeyDown(Key::Space), in.GetKey(Key::Space), in.GetKeyUp(Key::Space),
                      in.GetAxis("Horizontal"), in.GetAxis("Vertical"), in.TypedText(),
                      t ? std::optional(*t) : std::nullopt, in.GetMouseButtonDown(MouseButton::Left)});
  }
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A full copy, taken before the test body can change a setting, so TearDown can put everything
    // back.
    saved_ = Settings::Get();
    Input::Get().Reset();
  }
  void TearDown() override {
    Settings::Get() = saved_;
    Input::Get().Reset();
  }

  // A world at the given frame time with a watcher and the script installed.
  Watcher& Start(test::TestWorld& world, const std::string& text, int finger = 0) {
    Watcher* w = nullptr;
    world.Load("W", [&](Scene& s) { w = &s.CreateObject("watcher").AddComponent<Watcher>(); });
    w->finger = finger;
    auto parsed = ScriptParser::Parse(text, "test");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
    // return a reference. After a parse error the test goes on with a default Script.
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    runner = ScriptRunner::Install(world.loop, std::move(parsed).ValueOr(Script{}));
    return *w;
  }

  // Filled by Start and kept so that a test can ask about the end of the run after stepping.
  std::shared_ptr<ScriptRunner> runner;

 private:
  Settings saved_;
};

TEST_F(ScriptRunnerTest, KeyTapReadsDownInExactlyOneFrameAtItsTime) {
  test::TestWorld world;  // 1/60 s frames
  Watcher& w = Start(world, "0.5 key tap Space");
  world.Step(60);
  std::vector<double> downAt, heldAt, upAt;
  for (const Seen& s : w.frames) {
    if (s.spaceDown) downAt.push_back(s.time);
    if (s.spaceHeld) heldAt.push_back(s.time);
    if (s.spaceUp) upAt.push_back(s.time);
  }
  ASSERT_EQ(downAt.size(), 1u);
  EXPECT_NEAR(downAt[0], 0.5, 1e-4);
  // A tap is held only in the frame it goes down; the release is read one frame later. Both lists
  // copy the same recorded times, so exact comparison is fine.
  EXPECT_EQ(heldAt, downAt);
  ASSERT_EQ(upAt.size(), 1u);
  EXPECT_NEAR(upAt[0], 0.5 + 1.0 / 60.0, 1e-4);
  EXPECT_TRUE(runner->Finished());
}

TEST_F(ScriptRunnerTest, FingerDragGoesThroughEveryPhase) {
  test::TestWorld world(0.05f);
  Watcher& w = Start(world, "0.1 drag 100 100 200 140 0.1 finger 3", 3);
  world.Step(6);
  ASSERT_EQ(w.frames.size(), 6u);
  struct Expect {
    std::optional<TouchPhase> phase;
    Vec2 position, delta;
  };
  // One row per frame, 0.05 s to 0.30 s. The drag starts at 0.10 and lasts 0.1 s, so 0.15 is
  // half-way: 100 + 100 / 2 = 150 and 100 + 40 / 2 = 120. The lift takes a frame of its own at
  // 0.25, without movement.
  const Expect expected[] = {
      {std::nullopt, {}, {}},
      {TouchPhase::Began, {100, 100}, {0, 0}},
      {TouchPhase::Moved, {150, 120}, {50, 20}},
      {TouchPhase::Moved, {200, 140}, {50, 20}},
      {TouchPhase::Ended, {200, 140}, {0, 0}},
      {std::nullopt, {}, {}},
  };
  for (size_t i = 0; i < 6; ++i) {
    const auto& f = w.frames[i].finger;
    // Must stop here on a mismatch, as the checks below dereference both optionals.
    ASSERT_EQ(f.has_value(), expected[i].phase.has_value()) << "frame " << i;
    if (!f) continue;
    EXPECT_EQ(f->phase, *expected[i].phase) << "frame " << i;
    EXPECT_NEAR(f->position.x, expected[i].position.x, 1e-3) << "frame " << i;
    EXPECT_NEAR(f->position.y, expected[i].position.y, 1e-3) << "frame " << i;
    EXPECT_NEAR(f->deltaPosition.x, expected[i].delta.x, 1e-3) << "frame " << i;
    EXPECT_NEAR(f->deltaPosition.y, expected[i].delta.y, 1e-3) << "frame " << i;
  }
}

TEST_F(ScriptRunnerTest, HeldFingerReadsStationaryAndPercentPointsUseTheScreen) {
  test::TestWorld world(0.1f);
  world.platform.SetScreen({800, 400, 60, 1.0f});
  // The release at 0.25 falls between frames and is read in the next one, at 0.3. On this 800 by
  // 400 screen, 25% across and 50% up both give 200.
  Watcher& w = Start(world, "0 finger 1 down 25% 50%\n0.25 finger 1 up 25% 50%", 1);
  world.Step(5);
  std::vector<std::optional<TouchPhase>> phases;
  for (const Seen& s : w.frames) phases.push_back(s.finger ? std::optional(s.finger->phase) : std::nullopt);
  EXPECT_EQ(phases, (std::vector<std::optional<TouchPhase>>{TouchPhase::Began, TouchPhase::Stationary,
                                                             TouchPhase::Ended, std::nullopt, std::nullopt}));
  EXPECT_EQ(w.frames[0].finger->position, Vec2(200, 200));
}

TEST_F(ScriptRunnerTest, PointerTapWithMouseAsTouchIsFingerZero) {
  Settings::Get().mouseAsTouch = true;
  test::TestWorld world(0.1f);
  Watcher& w = Start(world, "0.2 tap 50% 50%");
  world.Step(5);
  int downs = 0;
  for (const Seen& s : w.frames) downs += s.mouseDown;
  EXPECT_EQ(downs, 1);
  // The press at 0.2 s lands in the second frame and the release in the third. The position is the
  // middle of a 1920 by 1080 screen.
  ASSERT_TRUE(w.frames[1].finger);
  EXPECT_EQ(w.frames[1].finger->phase, TouchPhase::Began);
  EXPECT_EQ(w.frames[1].finger->position, Vec2(960, 540));
  ASSERT_TRUE(w.frames[2].finger);
  EXPECT_EQ(w.frames[2].finger->phase, TouchPhase::Ended);
  EXPECT_FALSE(w.frames[3].finger);
}

TEST_F(ScriptRunnerTest, HoldsLastTheirTime) {
  test::TestWorld world(0.1f);
  Watcher& w = Start(world,
                     "0.1 axis Horizontal 0.5 0.2\n"
                     "0.5 key hold W 0.3\n"
                     "0.8 key down W\n");
  world.Step(12);
  std::vector<float> horizontal, vertical;
  for (const Seen& s : w.frames) {
    horizontal.push_back(s.horizontal);
    vertical.push_back(s.vertical);
  }
  // Frames at 0.1, 0.2, ... 1.2 s.
  EXPECT_EQ(horizontal, (std::vector<float>{0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The hold covers 0.5, 0.6 and 0.7 s. The key down at 0.8 takes over in the very frame the hold
  // runs out, so no zero shows between them, and with no key up it lasts to the end.
  EXPECT_EQ(vertical, (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(ScriptRunnerTest, TypedTextArrivesInOneFrame) {
  test::TestWorld world(0.1f);
  // After C++ escaping the script reads type "Ana \"A\"", so this also covers quotes inside quoted
  // text.
  Watcher& w = Start(world, "0.2 type \"Ana \\\"A\\\"\"");
  world.Step(4);
  std::vector<std::string> texts;
  for (const Seen& s : w.frames) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"", "Ana \"A\"", "", ""}));
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunAfterItsFrame) {
  test::TestWorld world(0.1f);
  Start(world, "0.3 quit");
  RunLimits limits;
  // Only a backstop: if quit failed, the run would end here with the wrong count instead of going
  // on.
  limits.maxFrames = 100;
  EXPECT_EQ(world.loop.Run(limits), 3);
  EXPECT_TRUE(runner->QuitRequested());
}

TEST_F(ScriptRunnerTest, RunTimeIgnoresSlowMotion) {
  test::TestWorld world(0.1f);
  Watcher& w = Start(world, "0.5 key tap Space");
  Time::SetTimeScale(0.0f);  // a paused game still follows its script
  world.Step(6);
  int downs = 0;
  for (const Seen& s : w.frames) downs += s.spaceDown;
  EXPECT_EQ(downs, 1);
  // Found by index, since game time stands still at scale zero: the fifth 0.1 s frame is 0.5 s of
  // run time.
  EXPECT_TRUE(w.frames[4].spaceDown);
}

TEST_F(ScriptRunnerTest, PadButtonAndStick) {
  test::TestWorld world(0.1f);
  // Two entries with the same time both act in the first frame. The stick's y of 1 lasts 0.2 s, so
  // Vertical reads 1 in two frames.
  Watcher& w = Start(world, "0.1 stick left 0 1 0.2\n0.1 button tap A");
  std::vector<bool> jumps;
  for (int i = 0; i < 4; ++i) {
    world.Step();
    // Read after the step returns: the down edge stays readable until the next frame begins.
    jumps.push_back(Input::Get().GetButtonDown("Jump"));
  }
  EXPECT_EQ(jumps, (std::vector<bool>{true, false, false, false}));
  std::vector<float> vertical;
  for (const Seen& s : w.frames) vertical.push_back(s.vertical);
  EXPECT_EQ(vertical, (std::vector<float>{1, 1, 0, 0}));
}

}  // namespace
}  // namespace romp
