#include "game/session/TranslateText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextTarget.h"
#include "game/session/LanguageManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Stands in for the UI text component: remembers every text it was given.
class FakeLabel : public Component, public TextTarget {
 public:
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

// Records what its label showed when its own first frame came.
class FirstFrameProbe : public Behaviour {
 public:
  FakeLabel* label = nullptr;
  void OnUpdate() override {
    if (!sampled) seen = label->texts;
    sampled = true;
  }
  bool sampled = false;
  std::vector<std::string> seen;
};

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
      label = &o.AddComponent<FakeLabel>();
      probe->label = label;
    });
    world.Step(4);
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
    translate.text = other;
  });
  world.Step();
  EXPECT_TRUE(own->texts.empty());
  EXPECT_EQ(other->texts, std::vector<std::string>{"Seleccionar"});
}

}  // namespace
}  // namespace romp
