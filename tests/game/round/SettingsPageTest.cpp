// The settings page, headless, as the SettingsCheck scene shows it: every control applies its setting
// at once and the file keeps it, the volumes are heard as they move, the keys and a pad alone reach every
// control, and the page follows the language and changes made elsewhere.
#include "game/round/SettingsPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Settings.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiModule.h"
#include "game/menu/Scenes.h"
#include "game/menu/SettingsCheckScene.h"
#include "game/menu/MenuFixture.h"
#include "game/round/MenuNavigator.h"
#include "game/session/LanguageManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Runs the SettingsCheck scene on a temporary settings file and feeds it input one frame at a
// time. Settings, input, audio and the device store are shared by the whole process, so the
// constructor sets them up before the scene loads and the destructor puts settings, input and
// store back. Tests act through Frame, Key and Pad, then compare the settings in memory with those
// in the file.
class SettingsWorld {
 public:
  SettingsWorld() {
    Input::Get().Reset();
    Settings::Get() = Settings();
    // Stated outright, since the language rows and the comparison after moving the focus both
    // start from this choice.
    Settings::Get().language = Settings::Language::Default;
    Settings::SetFile(file.string());
    DeviceStore::Set(&store);
    audio = &RecordingAudioBackend::Install();
    world.platform.SetScreen({1280, 720, 60, 1.0f});
    // Runs at the start of each step. The pending action is taken out of next_ before it is
    // called, so it acts in one frame only and later plain steps repeat nothing.
    world.loop.AddInputHook([this] {
      Input::Get().SyncFrame();
      if (next_) std::exchange(next_, nullptr)(Input::Get());
    });
    events = UiModule::Install(world.loop);
    RegisterGameScenes(world.scenes);
    world.scenes.LoadScene("SettingsCheck");
    // A few frames for the page and its navigator to start before the tests use them.
    world.Step(3);
    page = world.Active().FindAll<SettingsPage>(true).front();
    nav = world.Active().FindAll<MenuNavigator>(true).front();
  }
  // The body runs before the members are destroyed: the world can still react to Changed(), and
  // the store is detached before it goes away.
  ~SettingsWorld() {
    Settings::SetFile("");
    Settings::Get() = Settings();
    Settings::Changed();
    DeviceStore::Set(nullptr);
    Input::Get().Reset();
  }

  // Leaves the action for the input hook and steps once. Without an argument it is a plain frame.
  void Frame(std::function<void(Input&)> act = {}) {
    next_ = std::move(act);
    world.Step();
  }
  // Press and release take a frame each, so the same key given twice in a row counts as two
  // presses.
  void Key(romp::Key key) {
    Frame([key](Input& in) { in.InjectKey(key, true); });
    Frame([key](Input& in) { in.InjectKey(key, false); });
  }
  // Press and release must name the same pad, here 4, or the button would stay down.
  void Pad(Gamepad::Button button) {
    Frame([button](Input& in) { in.InjectGamepadButton(4, button, true); });
    Frame([button](Input& in) { in.InjectGamepadButton(4, button, false); });
  }
  // Gives the parent's name and the control's own, as in "Panel/ResetButton". The controls in the
  // rows share names such as "Slider", so the parent is what tells them apart. A dash means that
  // nothing has the focus.
  std::string Focused() const {
    const Selectable* s = nav->Focused();
    return s ? s->Owner().GetTransform().Parent()->Owner().name + "/" + s->Owner().name : "-";
  }
  // What the settings file holds now.
  Settings Stored() const {
    // Read afresh from the disk at each call. A file that cannot be read gives the defaults, which
    // look the same as a change that was not saved.
    const Result<std::string> data = ReadDataFile(file);
    return data ? Settings::Parse(*data, file.string()) : Settings();
  }
  bool Shown() const { return page->Owner().ActiveInHierarchy(); }

  // Must stay ahead of the path below: members are initialised in the order of their declaration,
  // and the path is built from this directory.
  testing_support::TempDir dir;
  std::filesystem::path file = dir / "settings.json";
  // Declared before the world, so it is destroyed after it.
  MemoryStore store;
  RecordingAudioBackend* audio = nullptr;
  test::TestWorld world;
  std::shared_ptr<EventSystem> events;
  SettingsPage* page = nullptr;
  MenuNavigator* nav = nullptr;

 private:
  std::function<void(Input&)> next_;
};

// Walks down the page by keyboard alone, changing one setting per row, then resets everything. All
// the rows share one world, so they must stand in the order of the page and each change is still
// in force when the next is made.
TEST(SettingsPage, EveryControlAppliesItsSettingAtOnceAndTheFileKeepsIt) {
  SettingsWorld w;
  Mixer& mixer = Audio::Get().GetMixer();
  w.Key(Key::Down);  // the first press shows the focus, on the master volume
  // The values follow from the defaults and the step of each slider. The volumes move by 0.05:
  // master goes from 1.0 down two steps to 0.9, and effects goes down two and up one to 0.95. The
  // sensitivities move by 0.1, so two presses on the stick give 1.2. The choices start again after
  // their last option, which the name tags show with four presses on three options. Rows whose
  // last function just returns true are checked in memory and in the file only.
  const struct {
    const char* name;
    std::vector<romp::Key> keys;                 // after moving down to the row
    std::function<bool(const Settings&)> holds;  // the setting, in memory and in the file
    std::function<bool()> applied;               // what the change did at once
  } rows[] = {
      {"master",
       {Key::Left, Key::Left},
       [](const Settings& s) { return std::abs(s.masterVolume - 0.9f) < 1e-4f; },
       [&] { return std::abs(mixer.MasterVolume() - 0.9f) < 1e-4f; }},
      {"music",
       {Key::Left},
       [](const Settings& s) { return std::abs(s.musicVolume - 0.75f) < 1e-4f; },
       [&] { return std::abs(mixer.GroupVolume(Mixer::Group::Music) - 0.75f) < 1e-4f; }},
      {"effects",
       {Key::Left, Key::Left, Key::Right},
       [](const Settings& s) { return std::abs(s.effectsVolume - 0.95f) < 1e-4f; },
       [&] { return std::abs(mixer.GroupVolume(Mixer::Group::Effects) - 0.95f) < 1e-4f; }},
      {"mouse",
       {Key::Right},
       [](const Settings& s) { return std::abs(s.mouseSensitivity - 1.1f) < 1e-4f; },
       [] { return true; }},
      {"stick",
       {Key::Right, Key::Right},
       [](const Settings& s) { return std::abs(s.stickSensitivity - 1.2f) < 1e-4f; },
       [] { return true; }},
      {"swipe",
       {Key::Left},
       [](const Settings& s) { return std::abs(s.touchSensitivity - 0.9f) < 1e-4f; },
       [] { return true; }},
      {"invert", {Key::Enter}, [](const Settings& s) { return s.invertY; }, [] { return true; }},
      {"fullscreen",
       {Key::Right},
       [](const Settings& s) { return s.fullscreen; },
       [&] { return w.world.platform.Fullscreen(); }},
      {"frame rate",
       {Key::Left},
       [](const Settings& s) { return s.frameRateCap == Settings::kUnlimitedFrameRate; },
       [&] { return w.page->frameRate->Index() == 5; }},
      {"language",
       {Key::Right, Key::Right},
       [](const Settings& s) { return s.language == Settings::Language::Spanish; },
       [&] { return LanguageManager::Instance->Text("settings") == "Ajustes"; }},
      {"touch", {Key::Enter}, [](const Settings& s) { return s.touchMode; }, [] { return true; }},
      {"reduce motion", {Key::Enter}, [](const Settings& s) { return s.reduceMotion; }, [] { return true; }},
      {"name tags",
       {Key::Right, Key::Right, Key::Right, Key::Right},  // all, nearby, off, all, nearby
       [](const Settings& s) { return s.nameTags == Settings::NameTags::Nearby; },
       [&] { return w.page->nameTags->Index() == 1; }},
  };
  // The press before the table has already put the focus on the first row, so only the later rows
  // move down.
  bool first = true;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!first) w.Key(Key::Down);
    first = false;
    for (romp::Key key : row.keys) w.Key(key);
    EXPECT_TRUE(row.holds(Settings::Get()));
    EXPECT_TRUE(row.applied());
    EXPECT_TRUE(row.holds(w.Stored())) << "saved as soon as the change is complete";
    // rfind with position 0 finds the prefix only at the very start, so this asks whether the
    // focused control still sits in a row.
    EXPECT_EQ(w.Focused().rfind("Row", 0), 0u)
        << w.Focused() << ": left and right change the value, not the focus";
  }
  // The language took every text with it: the page's title, and the choices' own option texts.
  w.world.Step();
  const auto* title = w.page->Owner().Find("Panel/Header/Title")->GetComponent<Text>();
  EXPECT_EQ(title->GetText(), "Ajustes");
  EXPECT_EQ(w.page->frameRate->options[5], "Sin límite");
  EXPECT_EQ(w.page->language->options[0], "Igual que el sistema");
  EXPECT_EQ(w.page->nameTags->options[1], "Cercanos");

  // Reset: every offered setting back to its default, applied and saved; the rest left alone.
  Settings::Get().windowWidth = 1000;
  w.Key(Key::Down);
  EXPECT_EQ(w.Focused(), "Panel/ResetButton");
  w.Key(Key::Enter);
  // The window width is not among the controls on the page, so it must survive the reset. It was
  // changed in memory only and never announced; finding it in the file shows that the reset saved
  // the settings as a whole.
  Settings expected;
  expected.windowWidth = 1000;
  EXPECT_EQ(Settings::Get(), expected);
  EXPECT_EQ(w.Stored(), expected);
  // Memory and file are right by now; these lines check that the mixer, the window and the
  // controls followed too.
  EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
  EXPECT_FALSE(w.world.platform.Fullscreen());
  EXPECT_FLOAT_EQ(w.page->masterVolume->Value(), 1.0f);
  EXPECT_FALSE(w.page->touchControls->IsOn());
}

TEST(SettingsPage, AVolumeIsHeardInItsOwnGroupAsItsSliderMovesAndSavedWhenLetGo) {
  SettingsWorld w;
  const RectTransform& area = *w.page->musicVolume->Owner().GetComponent<RectTransform>();
  const UiRect track = area.ScreenRect();
  const float y = track.Center().y;
  // Forgets whatever sounded while the scene started, so the counts below cover the drag alone.
  w.audio->Clear();
  w.Frame([&](Input& in) {
    in.InjectMouseMove(Vec2(track.min.x + track.size.x * 0.5f, y));
    in.InjectMouseButton(MouseButton::Left, true);
  });
  // Dragged left over a second, a little every frame.
  for (int i = 1; i <= 60; ++i) {
    // Goes from 0.5 of the track's width down to 0.1: after 30 frames the pointer is at 0.3, after
    // 60 at 0.1.
    const float x = track.min.x + track.size.x * (0.5f - 0.4f * float(i) / 60.0f);
    w.Frame([&, x](Input& in) { in.InjectMouseMove(Vec2(x, y)); });
  }
  // The tolerance leaves room for the slider's value not matching the pointer's place on the track
  // exactly.
  EXPECT_NEAR(Settings::Get().musicVolume, 0.1f, 0.02f);
  EXPECT_NEAR(Audio::Get().GetMixer().GroupVolume(Mixer::Group::Music), Settings::Get().musicVolume, 1e-6f);
  // The file must still have the default here. It takes the new volume only when the button is let
  // go, further down.
  EXPECT_FLOAT_EQ(w.Stored().musicVolume, Settings().musicVolume) << "not saved while held";
  const std::vector<PlayRecord> samples = w.audio->PlaysOf("coin");
  // Heard all along the drag, in the music group, and never more often than the interval allows.
  EXPECT_GE(samples.size(), 6u);
  // The drag lasts about a second. The lower bound catches a sample that sounds only at the start
  // or the end, the upper one a sample that sounds in each frame.
  EXPECT_LE(samples.size(), 10u);
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].group, Mixer::Group::Music);
    if (i > 0) {
      EXPECT_GE(samples[i].time - samples[i - 1].time, SettingsPage::kSampleInterval - 1e-6);
    }
  }
  EXPECT_TRUE(w.audio->PlaysOf("pop").empty()) << "the effects sample belongs to the other sliders";
  w.Frame([](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  EXPECT_NEAR(w.Stored().musicVolume, Settings::Get().musicVolume, 1e-6f);
  // The effects slider plays its own sample in the effects group.
  w.audio->Clear();
  // Set from code, without pointer or frame, the slider still plays its sample, once and at once.
  w.page->effectsVolume->SetValue(0.3f);
  ASSERT_EQ(w.audio->PlaysOf("pop").size(), 1u);
  EXPECT_EQ(w.audio->PlaysOf("pop")[0].group, Mixer::Group::Effects);
}

TEST(SettingsPage, TheKeysAndAPadAloneReachEveryControlAndGoBack) {
  // The focus order from top to bottom, each entry the parent's name and the control's own run
  // together, as name() below returns them. A control added to the page needs its entry here at
  // the right place.
  const std::vector<std::string> order = {
      "RowvolumemasterSlider", "RowvolumemusicSlider", "RowvolumeeffectsSlider", "RowsensmouseSlider",
      "RowsensstickSlider",    "RowsensswipeSlider",   "RowinvertlookSwitch",    "RowfullscreenSwitch",
      "RowframerateChoice",    "RowlanguageChoice",    "RowtouchcontrolsSwitch", "RowreducemotionSwitch",
      "RownametagsChoice",     "PanelResetButton"};
  const struct {
    const char* name;
    std::function<void(SettingsWorld&)> down, up, back;
  } inputs[] = {
      {"keyboard", [](SettingsWorld& w) { w.Key(Key::Down); }, [](SettingsWorld& w) { w.Key(Key::Up); },
       [](SettingsWorld& w) { w.Key(Key::Escape); }},
      {"pad", [](SettingsWorld& w) { w.Pad(Gamepad::Button::DpadDown); },
       [](SettingsWorld& w) { w.Pad(Gamepad::Button::DpadUp); },
       [](SettingsWorld& w) { w.Pad(Gamepad::Button::East); }},
  };
  // Each kind of input gets a world of its own, so the focus is hidden again and no setting is
  // carried over from the one before.
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.name);
    SettingsWorld w;
    auto name = [&] {
      std::string n = w.Focused();
      // Drops the slash, so that "Panel/ResetButton" becomes "PanelResetButton" as in the list.
      n.erase(std::remove(n.begin(), n.end(), '/'), n.end());
      return n;
    };
    input.down(w);  // shows the focus
    std::vector<std::string> seen{name()};
    // The first press only showed the focus, so 13 more reach the last of the 14 controls. The
    // loop presses 14 times, and the extra one shows that the focus stops at the end and does not
    // wrap.
    for (size_t i = 1; i < order.size() + 1; ++i) {
      input.down(w);
      seen.push_back(name());
    }
    std::vector<std::string> expected = order;
    expected.push_back(order.back());  // the last control keeps the focus
    EXPECT_EQ(seen, expected);
    input.up(w);
    // One up from the reset button is the row of the name tags.
    EXPECT_EQ(name(), order[order.size() - 2]);
    EXPECT_EQ(Settings::Get(), [] {
      Settings s;
      s.language = Settings::Language::Default;
      return s;
    }()) << "moving the focus changes nothing";
    // Back closes the page within the press itself, but the focus is read only after one more
    // step.
    input.back(w);
    EXPECT_FALSE(w.Shown());
    w.world.Step();
    EXPECT_EQ(name(), "SettingsCheckCanvasOpenSettings") << "the focus goes back to what opened the page";
    // And opens it again.
    if (std::string(input.name) == "keyboard")
      w.Key(Key::Enter);
    else
      w.Pad(Gamepad::Button::South);
    EXPECT_TRUE(w.Shown());
  }
}

TEST(SettingsPage, TheControlsFollowChangesMadeElsewhere) {
  SettingsWorld w;
  // The fullscreen key, or a hand-edited cap that the page does not offer.
  Settings::Get().fullscreen = true;
  // Writing the fields tells nobody. The page follows once Changed() has been called and a frame
  // has passed.
  Settings::Get().frameRateCap = 75;
  Settings::Get().masterVolume = 0.4f;
  Settings::Changed();
  w.world.Step();
  EXPECT_TRUE(w.page->fullscreen->IsOn());
  EXPECT_FLOAT_EQ(w.page->masterVolume->Value(), 0.4f);
  EXPECT_EQ(w.page->valueTexts[0]->GetText(), "40%");
  // The page has to add an option for the 75, so its place is looked up and not assumed. An index
  // below zero would mean that no option matched, and would be no use as a subscript in the next
  // line.
  ASSERT_GE(w.page->frameRate->Index(), 0);
  EXPECT_EQ(w.page->frameRate->options[static_cast<size_t>(w.page->frameRate->Index())], "75");
  // Choosing on from there gives the offered caps back.
  w.page->frameRate->Press();
  // The choice moves on to an offered cap, and the list has its usual first entry again.
  EXPECT_EQ(Settings::Get().frameRateCap, 30);
  EXPECT_EQ(w.page->frameRate->options[0], "Display rate");
  // A sensitivity beyond the slider's reach stays as the file has it until the player moves it.
  Settings::Get().mouseSensitivity = 12.0f;
  Settings::Changed();
  w.world.Step();
  // The slider stops at its own maximum, but showing the value must not write it back: the setting
  // stays at 12, and the text beside the slider gives the setting, not the slider's place.
  EXPECT_FLOAT_EQ(w.page->mouseSensitivity->Value(), SettingsPage::kMaxSensitivity);
  EXPECT_FLOAT_EQ(Settings::Get().mouseSensitivity, 12.0f);
  EXPECT_EQ(w.page->valueTexts[3]->GetText(), "12.0\xC3\x97");
}

// The menu's main page opens the page, with the keys or with a pad alone, and its back returns there.
TEST(SettingsPage, TheMenusMainPageOpensItFromTheKeysOrAPad) {
  for (bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "pad" : "keys");
    // Built anew for each input, so both passes start on the main page with the focus hidden.
    test::MenuWorld w(test::Record(0, 0));
    MenuNavigator& nav = *w.Find("MenuCanvas")->GetComponent<MenuNavigator>();
    // Each step names its key and its button together, and the pass decides which one is sent.
    auto press = [&](romp::Key key, Gamepad::Button button) { pad ? w.Pad(button) : w.PressKey(key); };
    press(Key::Down, Gamepad::Button::DpadDown);  // shows the focus, on Play
    press(Key::Up, Gamepad::Button::DpadUp);
    ASSERT_NE(nav.Focused(), nullptr);
    EXPECT_EQ(nav.Focused()->Owner().name, "SettingsButton");
    press(Key::Enter, Gamepad::Button::South);
    SettingsPage* page = w.world.Active().FindAll<SettingsPage>(true).front();
    ASSERT_TRUE(page->Owner().ActiveInHierarchy());
    w.Step();
    // The focus moves to the page one step after it opens.
    EXPECT_EQ(nav.Focused(), page->FirstControl());
    press(Key::Escape, Gamepad::Button::East);
    EXPECT_FALSE(page->Owner().ActiveInHierarchy());
    EXPECT_TRUE(w.Shown(w.menu().mainPage));
    w.Step();
    // Closing gives the focus back to the button that opened the page, so a player without a
    // pointer does not lose their place.
    EXPECT_EQ(nav.Focused()->Owner().name, "SettingsButton");
  }
}

}  // namespace
}  // namespace romp
