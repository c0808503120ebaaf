/*
 * Checks how a label receives a looked-up word and keeps in step with the language. The tests load
 * a small scene with a language manager holding a few lines of id, English and Spanish text, step
 * the world frame by frame, and compare what the label ended up with. Some fix the language on the
 * manager itself; those that go through the shared Settings copy them first and write them back at
 * the end. The last test compares drawn vertices instead of strings.
 */
#include "game/session/TranslateText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ScopedEnv.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/TextTarget.h"
#include "game/session/LanguageManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Stands in for the UI text component: remembers every text it was given.
class FakeLabel : public Component, public TextTarget {
 public:
  // Appends instead of overwriting, so the same text given twice shows up as two entries.
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Records what its label showed when its own first frame came.
class FirstFrameProbe : public Behaviour {
 public:
  FakeLabel* label = nullptr;
  // Copies the label's history on the first update only, so a text arriving in a later frame
  // cannot pass as early. The label pointer must be set by then, as it is used unchecked.
  void OnUpdate() override {
    if (!sampled) seen = label->texts;
    sampled = true;
  }
  bool sampled = false;
  std::vector<std::string> seen;
};

// The override fixes the language on this manager, so callers need not touch Settings or the
// locale.
void AddLanguageManager(Scene& s, SystemLanguage language) {
  auto& manager = s.CreateObject("LanguageManager").AddComponent<LanguageManager>();
  manager.fileContent = "go,GO!,¡YA!\nselect,Select,Seleccionar\n";
  manager.languageOverride = language;
}

TEST(TranslateText, SetsItsLabelOnceBeforeTheFirstFrame) {
  struct Case {
    const char* id;
    SystemLanguage language;
    std::string expected;
  };
  // Other has no column of its own and gets the English word; an unknown id gives the error text,
  // not an empty label.
  const Case cases[] = {
      {"go", SystemLanguage::English, "GO!"},
      {"go", SystemLanguage::Spanish, "¡YA!"},
      {"select", SystemLanguage::Other, "Select"},
      {"nothere", SystemLanguage::Spanish, LanguageManager::kErrorText},
  };
  for (const Case& c : cases) {
    test::TestWorld world;
    FakeLabel* label = nullptr;
    FirstFrameProbe* probe = nullptr;
    world.Load("Menu", [&](Scene& s) {
      AddLanguageManager(s, c.language);
      SceneObject& o = s.CreateObject("Title");
      probe = &o.AddComponent<FirstFrameProbe>();
      o.AddComponent<TranslateText>().id = c.id;
      // Added after the translator, which therefore cannot find its label at the moment it is
      // added itself.
      label = &o.AddComponent<FakeLabel>();
      probe->label = label;
    });
    world.Step(4);
    // One entry here means the text was in place by the first update; one entry below, after four
    // frames, means it was not set again.
    EXPECT_EQ(probe->seen, std::vector<std::string>{c.expected}) << c.id;
    EXPECT_EQ(label->texts, std::vector<std::string>{c.expected}) << c.id;
  }
}

TEST(TranslateText, AnExplicitLabelIsUsedInsteadOfTheOneOnItsObject) {
  test::TestWorld world;
  FakeLabel* own = nullptr;
  FakeLabel* other = nullptr;
  world.Load("Menu", [&](Scene& s) {
    AddLanguageManager(s, SystemLanguage::Spanish);
    other = &s.CreateObject("Elsewhere").AddComponent<FakeLabel>();
    SceneObject& o = s.CreateObject("Button");
    own = &o.AddComponent<FakeLabel>();
    auto& translate = o.AddComponent<TranslateText>();
    translate.id = "select";
    // Both labels exist, so the translator has to prefer this pointer over the label beside it.
    translate.text = other;
  });
  world.Step();
  EXPECT_TRUE(own->texts.empty());
  EXPECT_EQ(other->texts, std::vector<std::string>{"Seleccionar"});
}

// The player picks the language on the settings page: every label follows in the next frame, once.
TEST(TranslateText, FollowsTheLanguageSettingAtOnce) {
  // Pins the locale variables to Spanish so that the System choice gives the same answer on any
  // machine.
  testing_support::ScopedEnv all("LC_ALL", "es_MX.UTF-8");
  testing_support::ScopedEnv messages("LC_MESSAGES", "es_MX.UTF-8");
  testing_support::ScopedEnv lang("LANG", "es_MX.UTF-8");
  testing_support::ScopedEnv language("LANGUAGE", std::nullopt);
  // A copy, not a reference, since the next line changes the shared object. EXPECT checks do not
  // leave the test when they fail, so the restore at the end is still reached.
  const Settings saved = Settings::Get();
  Settings::Get().language = Settings::Language::Default;
  test::TestWorld world;
  FakeLabel* label = nullptr;
  world.Load("Menu", [&](Scene& s) {
    s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent =
        "select,Select,Seleccionar\n";
    SceneObject& o = s.CreateObject("Button");
    label = &o.AddComponent<FakeLabel>();
    o.AddComponent<TranslateText>().id = "select";
  });
  world.Step(3);
  // The order matters, as each row holds the whole history up to its step. Spanish adds
  // "Seleccionar"; System resolves to the same word and adds nothing; Default adds "Select" even
  // on a Spanish machine; System then adds "Seleccionar" again.
  const struct {
    Settings::Language choice;
    std::vector<std::string> shown;  // everything the label was given so far
  } steps[] = {
      {Settings::Language::Spanish, {"Select", "Seleccionar"}},
      {Settings::Language::System, {"Select", "Seleccionar"}},  // this machine speaks Spanish: no change
      {Settings::Language::Default, {"Select", "Seleccionar", "Select"}},
      {Settings::Language::System, {"Select", "Seleccionar", "Select", "Seleccionar"}},
  };
  for (const auto& step : steps) {
    Settings::Get().language = step.choice;
    Settings::Changed();
    // Running more than one frame exposes a label that is set again every frame, as a repeated
    // entry.
    world.Step(3);
    EXPECT_EQ(label->texts, step.shown) << Settings::LanguageName(step.choice);
  }
  Settings::Get() = saved;
}

// Texts a round or the menu sets as it runs: a looked-up word with a count or a mark around it follows a
// later change of language; a plain text put in its place stays as it is.
TEST(TranslateText, AWordShownByTheGameFollowsTheLanguageAndAPlainTextDoesNot) {
  const Settings saved = Settings::Get();
  Settings::Get().language = Settings::Language::Default;
  Settings::Changed();
  test::TestWorld world;
  Text* label = nullptr;
  world.Load("Round", [&](Scene& s) {
    s.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent =
        "remaining,remaining,quedan\nqualified,QUALIFIED,CLASIFICADO\n";
    label = &s.CreateObject("Banner").AddComponent<Text>();
  });
  world.Step();
  // Writing the field is followed by Changed() to announce it, then by frames in which labels can
  // catch up.
  auto setLanguage = [&](Settings::Language language) {
    Settings::Get().language = language;
    Settings::Changed();
    world.Step(2);
  };
  TranslateText::Show(*label, "remaining", "7 ");
  EXPECT_EQ(label->GetText(), "7 remaining") << "shown at once, before the next frame";
  setLanguage(Settings::Language::Spanish);
  EXPECT_EQ(label->GetText(), "7 quedan");
  // The empty prefix must also drop the earlier "7 ", leaving only the word and its mark.
  TranslateText::Show(*label, "qualified", {}, "!");
  EXPECT_EQ(label->GetText(), "CLASIFICADO!") << "a second word replaces the first, prefix and all";
  setLanguage(Settings::Language::Default);
  EXPECT_EQ(label->GetText(), "QUALIFIED!");
  // Ends the link to "qualified": the switch to Spanish below would otherwise turn the label into
  // "CLASIFICADO!".
  TranslateText::ShowPlain(*label, "3");
  setLanguage(Settings::Language::Spanish);
  EXPECT_EQ(label->GetText(), "3");
  TranslateText::Show(*label, "qualified");
  EXPECT_EQ(label->GetText(), "CLASIFICADO") << "a word after a plain text is followed again";
  Settings::Get() = saved;
  Settings::Changed();
}

// The canvas keeps drawn texts until they change: a language switch must show in the very frame the
// label is given its new words, exactly as a label built in that language draws.
TEST(TranslateText, ADrawnLabelShowsTheNewLanguageInTheFrameItChanges) {
  // The inner lambda captures the language by value, because it runs after build has returned.
  auto build = [](SystemLanguage language) {
    return [language](Scene& s) {
      AddLanguageManager(s, language);
      Canvas& canvas = UiBuilder::CreateCanvas(s, "Canvas");
      Text& label = UiBuilder::CreateText(canvas.Owner(), "Label", "", 40, Color::Black, Vec2(0.5f), Vec2(0.0f),
                                          Vec2(600, 100));
      label.Owner().AddComponent<TranslateText>().id = "select";
    };
  };
  // Draws into an emptied renderer and returns a byte copy of the vertices, which stays valid when
  // the next call clears them.
  auto drawn = [] {
    Renderer2D::Get().Clear();
    Canvas::DrawAll();
    const auto& v = Renderer2D::Get().Vertices();
    return std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(v.data()),
                                      reinterpret_cast<const unsigned char*>(v.data() + v.size()));
  };
  std::vector<unsigned char> english, switched, spanish;
  {
    test::TestWorld world;
    world.Load("Menu", build(SystemLanguage::English));
    world.Step(2);
    // This draw also gives the canvas a kept English text, which the switch below has to displace
    // within a single frame.
    english = drawn();
    LanguageManager::Instance->languageOverride = SystemLanguage::Spanish;
    world.Step();
    switched = drawn();
  }
  {
    test::TestWorld world;
    world.Load("Menu", build(SystemLanguage::Spanish));
    world.Step(2);
    spanish = drawn();
  }
  // Without this check the next one would prove nothing if both languages drew alike, for example
  // if no text was drawn.
  EXPECT_NE(english, spanish);
  EXPECT_EQ(switched, spanish);
}

}  // namespace
}  // namespace romp
