// Keyboard and pad focus: a small fixture of a page with a grid of buttons under a pop-up, and the
// game's own menu driven by keys only.
#include "game/round/MenuNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/menu/MenuFixture.h"

namespace romp {
namespace {

// A page with buttons in three rows, A B C / D E F / G H I, and a pop-up with Yes and No.
class GridWorld {
 public:
  GridWorld() {
    Input::Get().Reset();
    world.platform.SetScreen({1280, 720, 60, 1.0f});
    world.loop.AddInputHook([this] {
      Input::Get().SyncFrame();
      if (next_) std::exchange(next_, nullptr)(Input::Get());
    });
    events = UiModule::Install(world.loop);
    world.Load("Grid", [this](Scene& s) {
      s.Manager().Build([&] {
        Canvas& canvas = UiBuilder::CreateCanvas(s, "Canvas");
        SceneObject& page = UiBuilder::CreateStretched(canvas.Owner(), "Page").Owner();
        const char* names = "ABCDEFGHI";
        for (int i = 0; i < 9; ++i) {
          const std::string name(1, names[i]);
          Button& b = UiBuilder::CreateButton(
              page, name, name, Color::White, Vec2(0.0f),
              Vec2(400.0f + 400.0f * float(i % 3), 200.0f + 250.0f * float(i / 3)), Vec2(200.0f, 120.0f));
          b.onClick.AddListener([this, name] { pressed += name; });
          buttons.push_back(&b);
        }
        popUp = &UiBuilder::CreateStretched(canvas.Owner(), "PopUp").Owner();
        Button& yes = UiBuilder::CreateButton(*popUp, "Yes", "Yes", Color::White, Vec2(0.5f),
                                              Vec2(-200.0f, 0.0f), Vec2(200.0f, 120.0f));
        Button& no = UiBuilder::CreateButton(*popUp, "No", "No", Color::White, Vec2(0.5f), Vec2(200.0f, 0.0f),
                                             Vec2(200.0f, 120.0f));
        yes.onClick.AddListener([this] { pressed += "yes"; });
        no.onClick.AddListener([this] { popUp->SetActive(false); });
        this->yes = &yes;
        this->no = &no;
        popUp->SetActive(false);
        Image& ring = UiBuilder::CreateImage(canvas.Owner(), "Ring", nullptr, Color::White, Vec2(0.0f),
                                             Vec2(0.0f), Vec2(10.0f));
        ring.raycastTarget = false;
        nav = &canvas.Owner().AddComponent<MenuNavigator>();
        nav->focusRing = &ring.Rect();
        nav->layers = {{popUp, &no, &yes}, {&page, nullptr, buttons[4]}};
      });
    });
    world.Step();
  }
  ~GridWorld() { Input::Get().Reset(); }

  void Frame(std::function<void(Input&)> act = {}) {
    next_ = std::move(act);
    world.Step();
  }
  void Key(romp::Key key) {
    Frame([key](Input& in) { in.InjectKey(key, true); });
    Frame([key](Input& in) { in.InjectKey(key, false); });
  }
  std::string FocusedName() { return nav->Focused() ? nav->Focused()->Owner().name : std::string("-"); }

  test::TestWorld world;
  std::shared_ptr<EventSystem> events;
  std::vector<Button*> buttons;
  SceneObject* popUp = nullptr;
  Button* yes = nullptr;
  Button* no = nullptr;
  MenuNavigator* nav = nullptr;
  std::string pressed;

 private:
  std::function<void(Input&)> next_;
};

TEST(MenuNavigator, ArrowsMoveToTheNearestControlThatWayAndTheFirstPressOnlyShowsTheFocus) {
  GridWorld g;
  EXPECT_FALSE(g.nav->FocusVisible());
  g.Key(Key::Right);
  EXPECT_TRUE(g.nav->FocusVisible());
  EXPECT_EQ(g.FocusedName(), "E");  // the layer's first control, not moved yet
  struct Step {
    romp::Key key;
    const char* to;
  };
  const Step steps[] = {{Key::Right, "F"}, {Key::Right, "F"}, {Key::Up, "C"},   {Key::Left, "B"},
                        {Key::Left, "A"},  {Key::Down, "D"},  {Key::Down, "G"}, {Key::Down, "G"},
                        {Key::Right, "H"}, {Key::Up, "E"}};
  for (const Step& s : steps) {
    g.Key(s.key);
    EXPECT_EQ(g.FocusedName(), s.to);
  }
  // The ring sits round the focused control.
  g.world.Step();
  const UiRect ring = g.nav->focusRing->ScreenRect(),
               control = g.buttons[4]->Owner().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_TRUE(g.nav->focusRing->Owner().ActiveSelf());
  EXPECT_NEAR(ring.Center().x, control.Center().x, 1.0f);
  EXPECT_NEAR(ring.Center().y, control.Center().y, 1.0f);
  EXPECT_GT(ring.size.x, control.size.x);
  // Enter presses it.
  g.Key(Key::Enter);
  EXPECT_EQ(g.pressed, "E");
  // The mouse takes over: the ring goes.
  g.Frame([](Input& in) { in.InjectMouseMove(Vec2(5.0f, 5.0f)); });
  g.Frame([](Input& in) { in.InjectMouseMove(Vec2(9.0f, 5.0f)); });
  EXPECT_FALSE(g.nav->FocusVisible());
  EXPECT_FALSE(g.nav->focusRing->Owner().ActiveSelf());
}

TEST(MenuNavigator, AShownPopUpKeepsTheFocusAndEscapePressesItsBackControl) {
  GridWorld g;
  g.Key(Key::Down);
  g.popUp->SetActive(true);
  g.world.Step();
  g.Key(Key::Left);
  EXPECT_EQ(g.FocusedName(), "Yes");
  for (romp::Key key : {Key::Up, Key::Down, Key::Left}) {
    g.Key(key);
    EXPECT_EQ(g.FocusedName(), "Yes");  // nothing of the page beneath
  }
  g.Key(Key::Right);
  EXPECT_EQ(g.FocusedName(), "No");
  g.Key(Key::Escape);
  EXPECT_FALSE(g.popUp->ActiveSelf());
  g.world.Step();
  // Back on the page, the focus is where it was.
  g.Key(Key::Up);
  EXPECT_EQ(g.FocusedName(), "B");
  EXPECT_EQ(g.pressed, "");
}

TEST(MenuNavigator, ThePadMovesWithItsDirectionalButtonsAndStickAndRepeatsWhileHeld) {
  GridWorld g;
  const auto pad = [&](Gamepad::Button b) {
    g.Frame([b](Input& in) { in.InjectGamepadButton(1, b, true); });
    g.Frame([b](Input& in) { in.InjectGamepadButton(1, b, false); });
  };
  pad(Gamepad::Button::DpadLeft);  // shows the focus
  pad(Gamepad::Button::DpadLeft);
  EXPECT_EQ(g.FocusedName(), "D");
  // The stick held to the right: one step at once, then repeats after a pause.
  g.Frame([](Input& in) { in.InjectGamepadAxis(1, Gamepad::Axis::LeftX, 1.0f); });
  EXPECT_EQ(g.FocusedName(), "E");
  for (int i = 0; i < 20; ++i) g.Frame();  // a third of a second: still waiting to repeat
  EXPECT_EQ(g.FocusedName(), "E");
  for (int i = 0; i < 15; ++i) g.Frame();
  EXPECT_EQ(g.FocusedName(), "F");
  g.Frame([](Input& in) { in.InjectGamepadAxis(1, Gamepad::Axis::LeftX, 0.0f); });
  pad(Gamepad::Button::South);
  EXPECT_EQ(g.pressed, "F");
}

TEST(MenuNavigator, TheMenuCanBePlayedFromTheKeysAlone) {
  test::MenuWorld w(test::Record(1000, 0));
  Menu& m = w.menu();
  MenuNavigator& nav = *w.Find("MenuCanvas")->GetComponent<MenuNavigator>();
  w.PressKey(Key::Down);
  EXPECT_EQ(nav.Focused(), w.Find("MenuCanvas/MainPage/PlayButton")->GetComponent<Selectable>());
  w.PressKey(Key::Left);
  EXPECT_EQ(nav.Focused()->Owner().name, "StoreButton");
  w.PressKey(Key::Enter);
  ASSERT_TRUE(w.Shown(m.storePage));
  w.Settle();
  w.PressKey(Key::Enter);  // the common skin's buy button comes first
  ASSERT_TRUE(w.Shown(m.popUp));
  w.Settle();
  w.PressKey(Key::Enter);  // confirm
  ASSERT_TRUE(w.Shown(m.giftPage));
  w.PressKey(Key::Escape);  // no way back in the middle of the reveal
  EXPECT_TRUE(w.Shown(m.giftPage));
  w.PressKey(Key::Enter);  // opens the box
  ASSERT_TRUE(w.StepUntil([&] { return !m.IsRevealingGift(); }, 200));
  w.PressKey(Key::Enter);  // use
  EXPECT_EQ(w.Stored().currentSkin, m.giftSkinButton->GetSkin().id);
  w.PressKey(Key::Escape);
  EXPECT_TRUE(w.Shown(m.storePage));
  w.PressKey(Key::Escape);
  EXPECT_TRUE(w.Shown(m.mainPage));
  // The name: up to the profile card, Enter opens it, Enter edits, type, Enter ends; Escape closes.
  w.PressKey(Key::Up);
  EXPECT_EQ(nav.Focused()->Owner().name, "ProfileButton");
  w.PressKey(Key::Enter);
  ASSERT_TRUE(w.Shown(m.profilePopUp));
  w.Settle();
  w.PressKey(Key::Enter);
  ASSERT_TRUE(m.nameInput->IsFocused());
  w.PressKey(Key::End);
  w.Type("ia");
  w.PressKey(Key::Enter);
  EXPECT_FALSE(m.nameInput->IsFocused());  // the Enter that ended the edit started no new one
  EXPECT_EQ(w.Stored().playerName, "Anaia");
  w.PressKey(Key::Escape);
  EXPECT_FALSE(w.Shown(m.profilePopUp));
}

// A player with only a pad: the pay-out after a tournament, a purchase and its gift, an ad for coins,
// a skin chosen and worn, the profile card, and the next tournament, without a key or a pointer.
TEST(MenuNavigator, EveryPageOfTheMenuCanBeUsedWithAPadAlone) {
  using B = Gamepad::Button;
  test::MenuWorld w(test::Record(1000, 0));
  w.world.scenes.Register("Round", [](Scene& s) { s.CreateObject("Course"); });
  w.world.scenes.LoadSceneAsync("Round");
  w.Step(2);
  ASSERT_EQ(w.world.Active().Name(), "Round");
  auto round = [](LevelResult::Result result, LevelInfo::Type type) {
    return LevelResult{result, {type, "Level", "Scene"}};
  };
  w.levels().tournament.Record(round(LevelResult::Result::Win, LevelInfo::Type::Beginning));
  w.levels().tournament.Record(round(LevelResult::Result::Lose, LevelInfo::Type::Middle));
  w.levels().LoadNextLevel(LevelInfo::Type::Menu, 0.0f, true);
  ASSERT_TRUE(w.StepUntil([&] { return w.world.Active().Name() == "Menu" && Menu::Instance; }, 300));
  w.Step();
  Menu& m = w.menu();
  MenuNavigator& nav = *w.Find("MenuCanvas")->GetComponent<MenuNavigator>();
  auto focused = [&] { return nav.Focused() ? nav.Focused()->Owner().name : std::string("nothing"); };
  // Presses one direction until the named control has the focus.
  auto moveTo = [&](const std::string& name, B direction) {
    for (int i = 0; i < 12 && focused() != name; ++i) w.Pad(direction);
    return focused() == name;
  };

  ASSERT_TRUE(w.Shown(m.rewardPage));
  w.Settle();
  w.Pad(B::DpadDown);  // shows the focus
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.mainPage)) << "focus was on " << focused();
  EXPECT_EQ(w.Stored().coins, 1150);

  // The store: a common skin, its gift box opened and the skin worn.
  ASSERT_TRUE(moveTo("StoreButton", B::DpadLeft));
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.storePage));
  w.Settle();
  EXPECT_EQ(focused(), "BuyButton");
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.popUp));
  w.Settle();
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.giftPage));
  w.Pad(B::South);  // opens the box
  ASSERT_TRUE(w.StepUntil([&] { return !m.IsRevealingGift(); }, 200));
  w.Pad(B::South);  // use
  const std::string won = m.giftSkinButton->GetSkin().id;
  EXPECT_EQ(w.Stored().currentSkin, won);
  w.Pad(B::East);
  ASSERT_TRUE(w.Shown(m.storePage));
  // Free coins for an ad watched to its end.
  const int coins = w.Stored().coins;
  ASSERT_TRUE(moveTo("FreeCoinsButton", B::DpadDown));
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.popUp));
  w.Settle();
  w.Pad(B::South);
  ASSERT_TRUE(w.StepUntil([&] { return w.Stored().coins == coins + 100; }, 400));
  w.Settle();
  w.Pad(B::East);
  ASSERT_TRUE(w.Shown(m.mainPage)) << "focus was on " << focused();

  // The skins: another owned skin previewed, then worn.
  ASSERT_TRUE(moveTo("SkinsButton", B::DpadLeft));
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.skinPage));
  w.Settle();
  std::string previewed;
  for (int i = 0; i < 3 && (previewed.empty() || previewed == won); ++i) {
    w.Pad(i == 0 ? B::DpadDown : B::DpadRight);
    ASSERT_EQ(focused(), "SkinTile");
    w.Pad(B::South);
    previewed = m.player->CurrentSkin()->id;
  }
  ASSERT_NE(previewed, won);
  ASSERT_TRUE(moveTo("SelectButton", B::DpadRight));
  w.Pad(B::South);
  EXPECT_EQ(w.Stored().currentSkin, previewed);
  w.Pad(B::East);
  ASSERT_TRUE(w.Shown(m.mainPage));

  // The profile card: the name typed on the on-screen keys, since a pad has none.
  ASSERT_TRUE(moveTo("ProfileButton", B::DpadUp));
  w.Pad(B::South);
  ASSERT_TRUE(w.Shown(m.profilePopUp));
  w.Settle();
  EXPECT_EQ(focused(), "NameField");
  w.Pad(B::South);
  SceneObject* keys = w.Find("MenuCanvas/NameKeyboard");
  ASSERT_TRUE(keys && keys->ActiveInHierarchy());
  EXPECT_FALSE(m.nameInput->IsFocused()) << "no edit waiting for keys the player does not have";
  w.Step();
  EXPECT_EQ(focused(), "KeyA");
  ASSERT_TRUE(moveTo("DeleteKey", B::DpadRight));
  for (int i = 0; i < 3; ++i) w.Pad(B::South);
  EXPECT_EQ(m.nameInput->GetText(), "");
  ASSERT_TRUE(moveTo("KeyJ", B::DpadLeft));
  w.Pad(B::South);
  w.Pad(B::DpadDown);
  ASSERT_TRUE(moveTo("KeyO", B::DpadLeft));
  w.Pad(B::South);
  EXPECT_EQ(m.nameInput->GetText(), "Jo") << "a capital first, then small letters";
  w.Pad(B::East);  // done
  EXPECT_FALSE(keys->ActiveInHierarchy());
  EXPECT_EQ(w.Stored().playerName, "Jo");
  EXPECT_TRUE(w.Shown(m.profilePopUp));
  w.Step();
  EXPECT_EQ(focused(), "NameField");
  w.Pad(B::East);
  EXPECT_FALSE(w.Shown(m.profilePopUp));

  // And the next tournament.
  ASSERT_TRUE(moveTo("PlayButton", B::DpadDown));
  w.Pad(B::South);
  EXPECT_TRUE(w.Shown(m.loadPage));
  EXPECT_EQ(w.levels().currentLevel.type, LevelInfo::Type::Beginning);
}

}  // namespace
}  // namespace romp
