#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiModule.h"
#include "game/characters/ControlHints.h"
#include "game/characters/FrameRates.h"
#include "game/characters/JumpButton.h"
#include "game/characters/MobileController.h"
#include "game/characters/Player.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/courses/PlaygroundScene.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using test::FpsLabel;
using test::kFrameRates;

// The playground in touch mode, with fingers injected before the UI reads them, as a script's are.
struct TouchPlayground {
  test::TestWorld world;
  std::function<void(int frame)> fingers;
  int frame = 0;
  ThirdPersonOrbitCamBasic* orbit = nullptr;
  explicit TouchPlayground(float fps) : world(1.0f / fps) {
    Input::Get().Reset();
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
    world.loop.AddInputHook([this] {
      if (fingers) fingers(frame);
      ++frame;
    });
    UiModule::Install(world.loop);
    world.Load("TouchPlayground", [](Scene& s) {
      PlaygroundOptions o;
      o.touchControls = true;
      BuildPlayground(s, o);
    });
    orbit = world.Active().FindFirst<ThirdPersonOrbitCamBasic>();
  }
  ~TouchPlayground() {
    Input::Get().Reset();
    MobileController::MouseHorizontal = MobileController::MouseVertical = 0.0f;
  }
  // One finger drawn across the whole width of the 1920 x 1080 screen, high up, in the given time;
  // returns how far the camera turned once it came to rest.
  float SwipeAcross(float seconds, float fps) {
    const int frames = static_cast<int>(seconds * fps);
    frame = 0;
    fingers = [frames](int f) {
      Input& in = Input::Get();
      const auto at = [&](int i) { return Vec2(1920.0f * float(i) / float(frames), 300.0f); };
      if (f == 0) in.InjectTouch(5, Touch::Phase::Began, at(0));
      if (f >= 1 && f < frames) in.InjectTouch(5, Touch::Phase::Moved, at(f));
      if (f == frames) in.InjectTouch(5, Touch::Phase::Ended, at(frames));
    };
    const float before = orbit->GetH();
    world.Step(frames + static_cast<int>(fps));  // and a second to coast to a stop
    fingers = nullptr;
    return orbit->GetH() - before;
  }
};

TEST(PlaygroundFeel, AFullWidthSwipeTurnsTheCameraHalfATurnScaledByTheSetting) {
  struct Case {
    float setting, seconds, degrees;
  };
  const Settings saved = Settings::Get();
  for (const float fps : kFrameRates) {
    for (const Case c : {Case{1.0f, 0.4f, 180.0f}, Case{1.0f, 1.0f, 180.0f}, Case{0.5f, 0.4f, 90.0f}}) {
      SCOPED_TRACE(FpsLabel(fps) + ", setting " + std::to_string(c.setting) + ", " +
                   std::to_string(c.seconds) + " s");
      Settings::Get().touchSensitivity = c.setting;
      TouchPlayground p(fps);
      p.world.Step(5);
      EXPECT_NEAR(p.SwipeAcross(c.seconds, fps), c.degrees, 0.06f * c.degrees);
    }
  }
  Settings::Get() = saved;
}

// A thumb held on the round jump button: one jump when it goes down, the button sunk and darker while
// held, and back when lifted. Its white arrow stands out clearly from its face.
TEST(PlaygroundFeel, TheJumpButtonJumpsOnceWhenPressedAndShowsItIsHeld) {
  const auto luminance = [](Color c) {
    const auto lin = [](float v) {
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  EXPECT_GT((luminance(Color::White) + 0.05f) / (luminance(JumpButton::kFace) + 0.05f), 4.5f) << "contrast";

  TouchPlayground p(60.0f);
  JumpButton* button = p.world.Active().FindFirst<JumpButton>();
  ASSERT_NE(button, nullptr);
  Player* runner = p.world.Active().FindFirst<Player>();
  p.world.Step(20);
  ASSERT_TRUE(runner->IsGrounded());
  // The button's middle on the 1920 x 1080 headless screen.
  const Vec2 middle(1920.0f - 110.0f - 120.0f, 1080.0f - 110.0f - 120.0f);
  p.frame = 0;
  p.fingers = [&](int f) {
    if (f == 0) Input::Get().InjectTouch(2, Touch::Phase::Began, middle);
    if (f > 0 && f < 50) Input::Get().InjectTouch(2, Touch::Phase::Stationary, middle);
    if (f == 50) Input::Get().InjectTouch(2, Touch::Phase::Ended, middle);
  };
  int jumps = 0;
  bool wasJumping = false;
  for (int f = 0; f < 50; ++f) {
    p.world.Step();
    if (runner->IsJumping() && !wasJumping) ++jumps;
    wasJumping = runner->IsJumping();
    ASSERT_TRUE(button->Pressed()) << "frame " << f;
    ASSERT_EQ(button->face->color, JumpButton::kPressedFace);
  }
  EXPECT_EQ(jumps, 1) << "holding the button does not jump again";
  EXPECT_FALSE(runner->HasSlided()) << "nor slide";
  p.world.Step(2);
  EXPECT_FALSE(button->Pressed());
  EXPECT_EQ(button->face->color, JumpButton::kFace);
  EXPECT_EQ(button->face->GetTransform().localScale, Vec3(1.0f));
}

// The playground in keyboard mode, its hints read once a key is held for the run.
struct KeysPlayground {
  test::TestWorld world;
  ControlHints* hints = nullptr;
  explicit KeysPlayground(float fps) : world(1.0f / fps) {
    Input::Get().Reset();
    world.Load("KeysPlayground", [](Scene& s) { BuildPlayground(s, PlaygroundOptions{}); });
    hints = world.Active().FindFirst<ControlHints>();
  }
  ~KeysPlayground() { Input::Get().Reset(); }
  std::string Rows() const {
    std::string all;
    for (const Ref<Text>& row : hints->rows) all += row->GetText() + "\n";
    return all;
  }
};

TEST(PlaygroundFeel, TheHintsNameTheControlsInUse) {
  {
    KeysPlayground p(60.0f);
    ASSERT_NE(p.hints, nullptr);
    p.world.Step(2);
    EXPECT_EQ(p.hints->CurrentMode(), ControlHints::Mode::Keys);
    for (const char* says : {"W A S D", "Run", "Space", "Jump", "Slide", "Mouse", "Look around"}) {
      EXPECT_NE(p.Rows().find(says), std::string::npos) << says << " in " << p.Rows();
    }
    // A pad plugged in and left lying changes nothing; its first button press does, and a key back.
    Input::Get().InjectGamepadConnected(3, true);
    p.world.Step(2);
    EXPECT_EQ(p.hints->CurrentMode(), ControlHints::Mode::Keys);
    Input::Get().InjectGamepadButton(3, Gamepad::Button::West, true);
    p.world.Step(2);
    EXPECT_EQ(p.hints->CurrentMode(), ControlHints::Mode::Pad);
    EXPECT_NE(p.Rows().find("Right stick"), std::string::npos) << p.Rows();
    Input::Get().InjectGamepadButton(3, Gamepad::Button::West, false);
    Input::Get().InjectKey(Key::Q, true);
    p.world.Step(2);
    EXPECT_EQ(p.hints->CurrentMode(), ControlHints::Mode::Keys);
    Input::Get().InjectKey(Key::Q, false);
  }
  TouchPlayground t(60.0f);
  ControlHints* hints = t.world.Active().FindFirst<ControlHints>();
  ASSERT_NE(hints, nullptr);
  t.world.Step(2);
  EXPECT_EQ(hints->CurrentMode(), ControlHints::Mode::Touch);
  std::string rows;
  for (const Ref<Text>& row : hints->rows) rows += row->GetText();
  EXPECT_NE(rows.find("Jump button"), std::string::npos) << rows;
  EXPECT_NE(rows.find("Swipe"), std::string::npos) << rows;
}

// Standing still, the hints stay; after a few seconds of play they fade over a second and go.
TEST(PlaygroundFeel, TheHintsFadeAfterAFewSecondsOfPlay) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(FpsLabel(fps));
    KeysPlayground p(fps);
    p.world.Step(static_cast<int>(8 * fps));  // a first-time player looking at the screen
    ASSERT_TRUE(p.hints->Owner().ActiveInHierarchy());
    EXPECT_EQ(p.hints->Opacity(), 1.0f);
    Input::Get().InjectKey(Key::D, true);  // off along the start island's width
    const double start = Time::GameTime();
    bool faded = false;
    double goneAt = -1.0;
    ASSERT_TRUE(p.world.StepUntil(
        [&] {
          const float o = p.hints->Opacity();
          if (Time::GameTime() - start < p.hints->playTime - 0.1) {
            EXPECT_EQ(o, 1.0f);
          }
          faded = faded || (o > 0.2f && o < 0.8f);
          if (!p.hints->Owner().ActiveInHierarchy()) goneAt = Time::GameTime() - start;
          return goneAt >= 0.0;
        },
        static_cast<int>(8 * fps)));
    Input::Get().InjectKey(Key::D, false);
    EXPECT_TRUE(faded) << "faded, not cut";
    EXPECT_NEAR(goneAt, p.hints->playTime + p.hints->fadeTime, 0.1);
  }
}

// Every text of the panel fades with it, rows switched on or added under it during the fade too.
TEST(PlaygroundFeel, EveryTextOfTheHintsFadesWithThem) {
  KeysPlayground p(60.0f);
  p.world.Step(2);
  Text* row = p.hints->rows[1].Get();
  ASSERT_NE(row, nullptr);
  row->Owner().SetActive(false);
  Input::Get().InjectKey(Key::D, true);
  ASSERT_TRUE(p.world.StepUntil([&] { return p.hints->Opacity() < 0.8f; }, 600));
  row->Owner().SetActive(true);
  Text& added = UiBuilder::CreateText(p.hints->Owner(), "Added", "", 40.0f, Text::kInk, Vec2(0.0f),
                                      Vec2(34.0f, 260.0f), Vec2(620.0f, 56.0f), Text::Alignment::MiddleLeft);
  p.world.Step(10);
  Input::Get().InjectKey(Key::D, false);
  const float opacity = p.hints->Opacity();
  ASSERT_GT(opacity, 0.0f);
  ASSERT_LT(opacity, 0.8f);
  for (const Text* t : {p.hints->rows[0].Get(), row, &added}) {
    SCOPED_TRACE(t->Owner().name);
    EXPECT_FLOAT_EQ(t->StateTint().a, opacity);
  }
}

}  // namespace
}  // namespace romp
