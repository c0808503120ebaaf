// The pause menu over a small headless round: what pauses it, that the round stands still and resumes
// exactly, that the flight, the count and the ceremony wait too, that the keys and a pad alone get
// through its pages, and that leaving the tournament pays the round as a loss.
#include "game/round/PauseMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/menu/MenuScene.h"
#include "game/menu/Menu.h"
#include "game/round/MenuNavigator.h"
#include "game/round/SettingsPage.h"
#include "game/round/RoundFixture.h"

namespace romp {
namespace {

// The round fixture with the UI's events and scripted input in each frame's input step.
class PausedRound {
 public:
  explicit PausedRound(test::RoundSetup setup = {}, uint64_t seed = 7) : round(std::move(setup), seed) {
    Input::Get().Reset();
    round.world.loop.AddInputHook([this] {
      Input::Get().SyncFrame();
      if (next_) std::exchange(next_, nullptr)(Input::Get());
    });
    events = UiModule::Install(round.world.loop);
  }
  ~PausedRound() { Input::Get().Reset(); }

  PauseMenu& Menu() { return *round.round.pause; }
  SceneManager& Scenes() { return round.world.scenes; }
  void Frame(std::function<void(Input&)> act = {}) {
    next_ = std::move(act);
    round.world.Step();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Key(romp::Key key) {
    Frame([key](Input& in) { in.InjectKey(key, true); });
    Frame([key](Input& in) { in.InjectKey(key, false); });
  }
  void Pad(Gamepad::Button button) {
    Frame([button](Input& in) { in.InjectGamepadButton(5, button, true); });
    Frame([button](Input& in) { in.InjectGamepadButton(5, button, false); });
  }
  void Tap(SceneObject& target) {
    const Vec2 at = target.GetComponent<RectTransform>()->ScreenCenter();
    Frame([at](Input& in) {
      in.InjectMouseMove(at);
      in.InjectMouseButton(MouseButton::Left, true);
    });
    Frame([at](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  }
  std::string Focused() {
    const Selectable* s = Menu().navigator->Focused();
    return s ? s->Owner().name : "-";
  }

  // What the round's own state is: where everyone is, how fast, and its clock.
  struct State {
    std::vector<Vec3> positions;
    Vec3 velocity;
    double gameTime;
    bool started;
    bool operator==(const State&) const = default;
  };
  State Now() const {
    State s;
    s.positions.push_back(round.Me().GetTransform().Position());
    for (AI* bot : round.round.bots) s.positions.push_back(bot->GetTransform().Position());
    s.velocity = round.Me().rb->Velocity();
    s.gameTime = Time::GameTime();
    s.started = round.Driver().IsGameStarted();
    return s;
  }

  test::RoundWorld round;
  std::shared_ptr<EventSystem> events;

 private:
  std::function<void(Input&)> next_;
};

// Pushes a pad's stick forward for the player's runner (in keyboard and in touch mode alike), so the
// round has something moving to stop.
void HoldForward(Input& in) {
  in.InjectGamepadAxis(9, Gamepad::Axis::LeftY, -1.0f);
}

TEST(PauseMenu, EveryWayToPauseStopsTheRoundAndItResumesExactlyWhereItWas) {
  const struct {
    const char* name;
    bool touch;
    std::function<void(PausedRound&)> pause, resume;
  } ways[] = {
      {"Escape", false, [](PausedRound& r) { r.Key(Key::Escape); },
       [](PausedRound& r) { r.Key(Key::Escape); }},
      {"Start", false, [](PausedRound& r) { r.Pad(Gamepad::Button::Start); },
       [](PausedRound& r) { r.Pad(Gamepad::Button::Start); }},
      {"touch control", true,
       [](PausedRound& r) {
         r.Tap(*r.Menu().pauseButton);  // clicked as the finger lifts: held from the frame after
         r.Frame();
       },
       [](PausedRound& r) { r.Tap(r.Menu().resumeButton->Owner()); }},
      {"focus lost", false,
       [](PausedRound& r) {
         r.Frame([](Input& in) { in.InjectFocusLost(); });
         r.Frame();
       },
       [](PausedRound& r) { r.Pad(Gamepad::Button::East); }},
  };
  const Settings saved = Settings::Get();
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Settings::Get().touchMode = way.touch;
    test::RoundSetup setup;
    setup.touch = way.touch;
    // The round that pauses, and one that never does, from the same seed and with the same input:
    // the second plays as many frames as the first played unpaused.
    PausedRound::State paused, straight;
    int playedFrames = 0, pausedFrames = 0;
    {
      PausedRound r(setup);
      r.round.StepToGo();
      r.round.world.loop.AddEndOfFrameHook([&] { ++(r.Scenes().Paused() ? pausedFrames : playedFrames); });
      for (int i = 0; i < 40; ++i) r.Frame(HoldForward);
      EXPECT_EQ(r.Menu().pauseButton->ActiveSelf(), way.touch)
          << "the touch HUD's control, in touch mode only";
      way.pause(r);
      ASSERT_TRUE(r.Menu().IsOpen());
      ASSERT_TRUE(r.Scenes().Paused());
      EXPECT_TRUE(Audio::Get().GetMixer().Paused()) << "the game's sounds are held";
      EXPECT_TRUE(r.Menu().pausePage->ActiveInHierarchy());
      EXPECT_FALSE(r.Menu().pauseButton->ActiveSelf());
      const PausedRound::State held = r.Now();
      for (int i = 0; i < 90; ++i) r.Frame(HoldForward);  // the keys do nothing to the round now
      EXPECT_EQ(r.Now(), held);
      way.resume(r);
      EXPECT_FALSE(r.Menu().IsOpen());
      EXPECT_FALSE(r.Menu().pausePage->ActiveInHierarchy());
      for (int i = 0; i < 30; ++i) r.Frame(HoldForward);
      EXPECT_FALSE(r.Scenes().Paused());
      EXPECT_FALSE(Audio::Get().GetMixer().Paused());
      paused = r.Now();
    }
    {
      PausedRound r(setup);
      r.round.StepToGo();
      for (int i = 0; i < playedFrames; ++i) r.Frame(HoldForward);
      straight = r.Now();
    }
    EXPECT_GT(pausedFrames, 90);
    EXPECT_GT(playedFrames, 70);
    EXPECT_EQ(paused, straight) << "the runner at " << paused.positions[0].z << " against "
                                << straight.positions[0].z;
    EXPECT_GT(paused.positions[0].z, -5.0f) << "it did run";
  }
  Settings::Get() = saved;
}

// A pad unplugged while the player steers with it pauses the round; one that was not in use does not.
TEST(PauseMenu, UnpluggingThePadInUsePausesTheRound) {
  PausedRound r;
  r.round.StepToGo();
  r.Frame([](Input& in) { in.InjectGamepadConnected(3, true, "Idle pad"); });
  r.Frame([](Input& in) { in.InjectKey(Key::W, true); });
  r.Frame([](Input& in) { in.InjectGamepadConnected(3, false); });
  r.Steps(2);
  EXPECT_FALSE(r.Menu().IsOpen()) << "the keys were in use";
  for (int i = 0; i < 10; ++i) r.Frame(HoldForward);
  r.Frame([](Input& in) { in.InjectGamepadConnected(9, false); });
  r.Steps(1);
  EXPECT_TRUE(r.Menu().IsOpen());
  EXPECT_TRUE(r.Scenes().Paused());
}

TEST(PauseMenu, TheFlightTheCountAndTheCeremonyWaitWhilePaused) {
  PausedRound r({.flightSeconds = 2.0f});
  const struct {
    const char* when;
    std::function<void()> reach;
  } moments[] = {
      {"flight", [&] { r.Steps(30); }},
      {"count", [&] { r.round.world.StepUntil([&] { return r.round.Hud().counter->ActiveSelf(); }, 400); }},
      {"ceremony",
       [&] {
         r.round.StepToGo();
         r.round.Qualify(r.round.Me());
         r.round.Qualify(r.round.Bot(0));
         r.Steps(60);
       }},
  };
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.when);
    moment.reach();
    r.Key(Key::Escape);
    ASSERT_TRUE(r.Scenes().Paused());
    const Vec3 camera = r.round.round.camera->GetTransform().Position();
    const std::string count = r.round.Hud().counterText->GetText();
    const int requests = r.round.Levels().LoadRequests();
    const double time = Time::GameTime();
    r.Steps(600);  // ten seconds: longer than the flight, the count or the ceremony
    EXPECT_EQ(r.round.round.camera->GetTransform().Position(), camera);
    EXPECT_EQ(r.round.Hud().counterText->GetText(), count);
    EXPECT_EQ(r.round.Levels().LoadRequests(), requests);
    EXPECT_EQ(Time::GameTime(), time);
    r.Key(Key::Escape);
    EXPECT_FALSE(r.Menu().IsOpen());
  }
  // The ceremony goes on to its end once resumed, and the round can no longer pause after it.
  ASSERT_TRUE(r.round.StepToLevelRequest());
  r.Key(Key::Escape);
  EXPECT_FALSE(r.Menu().IsOpen());
}

TEST(PauseMenu, TheKeysAndAPadAloneGetThroughEveryPageOfIt) {
  const struct {
    const char* name;
    romp::Key keyDown, keyRight, keyChoose, keyBack;
    Gamepad::Button down, right, choose, back;
    bool pad;
  } inputs[] = {
      {"keyboard", Key::Down, Key::Right, Key::Enter, Key::Escape, {}, {}, {}, {}, false},
      {"pad",
       {},
       {},
       {},
       {},
       Gamepad::Button::DpadDown,
       Gamepad::Button::DpadRight,
       Gamepad::Button::South,
       Gamepad::Button::East,
       true},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.name);
    PausedRound r;
    auto down = [&] { in.pad ? r.Pad(in.down) : r.Key(in.keyDown); };
    auto right = [&] { in.pad ? r.Pad(in.right) : r.Key(in.keyRight); };
    auto choose = [&] { in.pad ? r.Pad(in.choose) : r.Key(in.keyChoose); };
    auto back = [&] { in.pad ? r.Pad(in.back) : r.Key(in.keyBack); };
    r.round.StepToGo();
    if (in.pad) {
      r.Pad(Gamepad::Button::Start);
    } else {
      r.Key(Key::Escape);
    }
    ASSERT_TRUE(r.Menu().IsOpen());
    down();  // shows the focus, on resume
    EXPECT_EQ(r.Focused(), "ResumeButton");
    down();
    EXPECT_EQ(r.Focused(), "SettingsButton");
    choose();
    ASSERT_TRUE(r.Menu().settingsPage->Owner().ActiveInHierarchy());
    down();  // from the master volume, where the page starts
    EXPECT_EQ(r.Focused(), "Slider") << "on the settings page";
    right();  // the music a step up, applied
    EXPECT_NEAR(Settings::Get().musicVolume, 0.85f, 1e-4f);
    back();
    EXPECT_TRUE(r.Menu().pausePage->ActiveInHierarchy()) << "back from the settings is the pause page";
    EXPECT_TRUE(r.Menu().IsOpen());
    EXPECT_EQ(r.Focused(), "SettingsButton") << "the focus where it was";
    down();
    EXPECT_EQ(r.Focused(), "LeaveButton");
    choose();
    ASSERT_TRUE(r.Menu().confirmPopUp->ActiveInHierarchy());
    EXPECT_EQ(r.Focused(), "StayButton") << "staying is where the question starts";
    back();
    EXPECT_TRUE(r.Menu().pausePage->ActiveInHierarchy());
    EXPECT_TRUE(r.round.Levels().tournament.LevelResults().empty())
        << "nothing recorded for a question not answered";
    back();
    EXPECT_FALSE(r.Menu().IsOpen()) << "back on the pause page itself resumes";
    r.Steps(1);
    EXPECT_FALSE(r.Scenes().Paused());
    Settings::Get() = Settings();
    Settings::Changed();
  }
}

TEST(PauseMenu, LeavingTheTournamentCountsTheRoundAsNotQualifiedAndPaysItOnTheMenu) {
  PausedRound r;
  r.Scenes().Register("Menu", BuildMenu);
  for (LevelInfo& level : r.round.Levels().levels) {
    if (level.type == LevelInfo::Type::Menu) level.sceneName = "Menu";
  }
  // The first round of the tournament was qualified.
  r.round.Levels().tournament.Record({LevelResult::Result::Win, r.round.Levels().levels[0]});
  SaveData& record = SaveManager::Instance->saveData;
  const SaveData before = record;
  r.round.StepToGo();
  r.round.Qualify(r.round.Me());  // even a runner already in counts as not qualified once they leave
  r.Key(Key::Escape);
  r.Tap(r.Menu().leaveButton->Owner());
  ASSERT_TRUE(r.Menu().confirmPopUp->ActiveInHierarchy());
  EXPECT_TRUE(r.round.Levels().tournament.LevelResults().size() == 1u) << "asked, not yet left";
  r.Tap(r.Menu().confirmLeaveButton->Owner());
  ASSERT_TRUE(r.round.world.StepUntil([&] { return Menu::Instance.Get() != nullptr; }, 300));
  r.Steps(3);
  EXPECT_FALSE(r.Scenes().Paused());
  EXPECT_TRUE(r.round.Levels().tournament.LevelResults().empty()) << "paid out and emptied";
  // A qualified round pays 100 coins, 5 gems and 10 trophies; one not qualified 50, 2 and 5.
  EXPECT_EQ(record.coins, before.coins + 150);
  EXPECT_EQ(record.gems, before.gems + 7);
  EXPECT_EQ(record.trophies, before.trophies + 15);
  EXPECT_EQ(record.crowns, before.crowns);
}

}  // namespace
}  // namespace romp
