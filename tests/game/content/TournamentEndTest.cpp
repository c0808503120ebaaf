// The stand-in for the menu at a tournament's end: reached through the level sequence, it says the
// tournament is over in the player's language and starts a new tournament on Play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/Scenes.h"
#include "game/core/Profile.h"
#include "game/session/LanguageManager.h"
#include "game/session/LevelManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Brings a world to the tournament's end by way of the level manager and holds it there for a
// test. The store is declared before the world, so it is destroyed after it, and the destructor
// detaches it from DeviceStore before either goes.
struct EndWorld {
  explicit EndWorld(SystemLanguage language) {
    DeviceStore::Set(&store);
    Input::Get().Reset();
    RegisterGameScenes(world.scenes);
    // Each run of the hook injects the key's state and then clears the request, so setting
    // pressEnter once gives a single press followed by a release.
    world.loop.AddInputHook([this] {
      Input::Get().InjectKey(Key::Enter, pressEnter);
      pressEnter = false;
    });
    // The session's managers, as the menu scene brings them, then a round whose ceremony asks for the
    // menu level.
    world.scenes.LoadScene("TournamentEnd");
    // Leaving for another scene makes the later arrival a real one: the wait below would otherwise
    // be satisfied at once by the scene already open. The managers outlive the change.
    world.scenes.LoadScene("Empty");
    world.Step();
    // Set before the scene is loaded again, so its texts are made in the language under test.
    LanguageManager::Instance->languageOverride = language;
    levels = LevelManager::Instance.Get();
    // Two profiles and three results give the Play test something to tell apart: the profiles must
    // be dropped and the results kept.
    levels->profiles = {std::make_shared<Profile>(), std::make_shared<Profile>()};
    levels->levelResults.resize(3);
    levels->LoadNextLevel(LevelInfo::Type::Menu, 0.0f, true);
    world.StepUntil([&] { return world.Active().Name() == "TournamentEnd"; }, 10);
    // Counted on arrival, before two more steps, so a scene that moved on by itself would show up
    // as an extra request.
    requestsBefore = levels->LoadRequests();
    world.Step(2);
  }
  ~EndWorld() {
    Input::Get().Reset();
    DeviceStore::Set(nullptr);
  }
  // Gives a marker text when the object or its Text is missing, so the comparison fails with a
  // readable message and no null pointer is followed.
  std::string TextOf(const std::string& name) {
    SceneObject* o = world.Active().Find(name);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }

  MemoryStore store;
  test::TestWorld world;
  LevelManager* levels = nullptr;
  bool pressEnter = false;
  int requestsBefore = 0;
};

TEST(TournamentEnd, AMenuLevelOpensThePlaceholderThatSaysTheTournamentIsOverInEitherLanguage) {
  struct Case {
    SystemLanguage language;
    const char* title;
    const char* play;
  };
  for (const Case& c : {Case{SystemLanguage::English, "The tournament is over!", "Play"},
                        Case{SystemLanguage::Spanish, "¡El torneo ha terminado!", "Jugar"}}) {
    EndWorld w(c.language);
    EXPECT_EQ(w.TextOf("Canvas/Card/Title"), c.title);
    EXPECT_EQ(w.TextOf("Canvas/Card/Play/Label"), c.play);
    EXPECT_EQ(w.world.Active().Name(), "TournamentEnd");
    EXPECT_EQ(w.levels->LoadRequests(), w.requestsBefore) << "it waits for the player";
  }
}

TEST(TournamentEnd, PlayStartsANewTournamentOnceWithFreshBots) {
  for (const bool byKey : {false, true}) {
    EndWorld w(SystemLanguage::English);
    if (byKey) {
      // The key is only seen when the world steps, whereas Press on the button acts directly.
      w.pressEnter = true;
      w.world.Step();
    } else {
      w.world.Active().Find("Canvas/Card/Play")->GetComponent<Button>()->Press();
    }
    w.world.Active()
        .Find("Canvas/Card/Play")
        ->GetComponent<Button>()
        ->Press();  // a second press changes nothing
    // Two presses were made by now, yet only one request may have been added.
    EXPECT_EQ(w.levels->LoadRequests(), w.requestsBefore + 1);
    EXPECT_EQ(w.levels->LastRequestedType(), LevelInfo::Type::Beginning);
    EXPECT_TRUE(w.levels->profiles.empty()) << "the new tournament's first round draws its own bots";
    EXPECT_EQ(w.levels->levelResults.size(), 3u) << "the results stay for the payout";
    // One of the catalogue's Beginning courses.
    auto beginning = [&] {
      // Any Beginning course will do, since the test does not fix which one is drawn.
      for (const LevelInfo& level : w.levels->levels) {
        if (level.type == LevelInfo::Type::Beginning && level.sceneName == w.world.Active().Name())
          return true;
      }
      return false;
    };
    w.world.StepUntil(beginning, 120);
    EXPECT_TRUE(beginning()) << w.world.Active().Name();
  }
}

}  // namespace
}  // namespace romp
