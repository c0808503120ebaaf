// The input field: focus by press, typed text from the input system, the character limit, editing
// keys, and the end-of-edit actions on Enter and on losing focus.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "UiTestWorld.h"

namespace romp {
namespace {

class Field : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.Load([&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      field = &UiBuilder::CreateInputField(canvas.Owner(), "Name", "Your name", Vec2(0.5f), Vec2(0.0f),
                                           Vec2(600, 100));  // 660..1260 x 490..590
      UiBuilder::CreateImage(canvas.Owner(), "Elsewhere", nullptr, Color::White, Vec2(0.0f), Vec2(0.0f),
                             Vec2(200, 200));
    });
    field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
  }
  void Type(const std::string& text) {
    ui.Frame([text](Input& in) { in.InjectText(text); });
  }
  void Press(Key key) {
    ui.Frame([key](Input& in) { in.InjectKey(key, true); });
    ui.Frame([key](Input& in) { in.InjectKey(key, false); });
  }
  std::vector<std::string> ended;  // outlives the scene: switching the field off at teardown ends its edit
  test::UiWorld ui;
  InputField* field = nullptr;
  const Vec2 inside{900, 540};
};

TEST_F(Field, APressFocusesItAndTypedTextGoesIn) {
  Type("ignored");
  EXPECT_EQ(field->GetText(), "");
  ui.Click(inside);
  ASSERT_TRUE(field->IsFocused());
  Type("Ana");
  Type(" Peñ");
  EXPECT_EQ(field->GetText(), "Ana Peñ");
  EXPECT_EQ(field->textComponent->GetText(), "Ana Peñ");
  EXPECT_FALSE(field->placeholder->Enabled());
  EXPECT_EQ(field->CaretPosition(), 7);
  Press(Key::Backspace);  // one character, not one byte
  EXPECT_EQ(field->GetText(), "Ana Pe");
  Press(Key::Home);
  Type("¡");
  EXPECT_EQ(field->GetText(), "¡Ana Pe");
  EXPECT_TRUE(ended.empty());
}

TEST_F(Field, TheCharacterLimitCountsCharacters) {
  field->characterLimit = 5;
  ui.Click(inside);
  Type("Pingüino");
  EXPECT_EQ(field->GetText(), "Pingü");
  Type("x");
  EXPECT_EQ(field->GetText(), "Pingü");
  Press(Key::Backspace);
  Type("xyz");
  EXPECT_EQ(field->GetText(), "Pingx");
  // Set from code the text is cut too, without running the end-of-edit actions.
  field->SetText("Supercalifragilistico");
  EXPECT_EQ(field->GetText(), "Super");
  EXPECT_TRUE(ended.empty());
}

TEST_F(Field, EnterEndsTheEditOnceWithTheText) {
  ui.Click(inside);
  Type("Lola");
  Press(Key::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Lola"}));
  Type("more");  // not editing any more
  EXPECT_EQ(field->GetText(), "Lola");
  ui.Frame();
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(Field, LosingFocusEndsTheEdit) {
  ui.Click(inside);
  Type("Kim");
  ui.Click(Vec2(100, 100));  // on another element
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Kim"}));
  ui.Click(inside);
  ui.Click(Vec2(1700, 900));  // on nothing at all
  EXPECT_EQ(ended, (std::vector<std::string>{"Kim", "Kim"}));
  ui.Click(inside);
  field->Owner().SetActive(false);  // a page switched off under the player's fingers
  EXPECT_EQ(ended.size(), 3u);
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(Field, TheCaretShowsAtTheInsertionPointWhileEditing) {
  ui.Click(inside);
  Type("abc");
  ASSERT_TRUE(field->caret->Enabled());  // a fresh edit starts the blink visible
  const float end = field->caret->Rect().ScreenCenter().x;
  Press(Key::Left);
  EXPECT_LT(field->caret->Rect().ScreenCenter().x, end);
  Press(Key::Enter);
  EXPECT_FALSE(field->caret->Enabled());
  EXPECT_EQ(field->CaretPosition(), 2);
}

TEST_F(Field, AFieldThatIsNotInteractableCannotBeEdited) {
  field->SetInteractable(false);
  ui.Click(inside);
  EXPECT_FALSE(field->IsFocused());
  Type("nope");
  EXPECT_EQ(field->GetText(), "");
  EXPECT_TRUE(field->placeholder->Enabled());
}

}  // namespace
}  // namespace romp
