/*
 * Checks how the level sequence draws a level of the asked type, waits out a delay and perhaps an
 * interstitial, and then loads the level's scene. LoadNextLevel settles currentLevel before it
 * returns, while the waiting and loading happen in later frames, so the tests step a TestWorld and
 * watch whether its scenes are loading. Advertisements and the menu's reward are reached through
 * static Instance pointers, which lets fakes take their place by setting themselves in OnCreate.
 * The fixture puts in the advertisement provider before a test builds its menu.
 */
#include "game/session/LevelManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/menu/AdmobManager.h"
#include "game/session/Interstitials.h"
#include "game/session/MenuRewardTarget.h"
#include "support/FileText.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using Type = LevelInfo::Type;

// Stands in for the menu: counts reward calls and notes whether its own scene was in place by then.
class FakeMenu : public MenuRewardTarget {
 public:
  // Static because loading the menu again makes a new FakeMenu: the counts must outlive the
  // object. They are shared by all tests for the same reason, and SetUp sets them back.
  static inline int rewards = 0;
  static inline bool rewardedInItsOwnScene = false;
  void OnCreate() override { Instance = this; }
  void Reward() override {
    ++rewards;
    // Compares the scenes by address. A reward given before the switch would find the old scene
    // still active and leave this false.
    rewardedInItsOwnScene = &GetScene() == GetScene().Manager().ActiveScene();
  }
};

// The order matters to tests further down: entry 0 is B1, also the first Beginning level, and
// entry 2 is the only Middle one. Two Beginning levels make that the one type with a real choice.
std::vector<LevelInfo> Catalogue() {
  return {
      {Type::Beginning, "Spin", "B1"}, {Type::Beginning, "Slide", "B2"}, {Type::Middle, "Doors", "M1"},
      {Type::End, "Top", "E1"},        {Type::Menu, "Menu", "Menu"},
  };
}

struct MenuSetup {
  bool withAds = true;
};

// The session objects of a menu scene plus the fake menu, and empty round scenes.
void Prepare(test::TestWorld& world, MenuSetup setup = {}) {
  // Every scene name in the catalogue needs a builder before a draw can load it; "Menu" gets its
  // own below.
  for (const char* round : {"B1", "B2", "M1", "E1"}) {
    world.scenes.Register(round, [](Scene& s) { s.CreateObject("Course"); });
  }
  // The setup is captured by value because this function runs again whenever a test loads the menu
  // anew, after Prepare has returned.
  world.Load("Menu", [setup](Scene& s) {
    s.CreateObject("LevelManager").AddComponent<LevelManager>().levels = Catalogue();
    if (setup.withAds) s.CreateObject("AdmobManager").AddComponent<AdmobManager>();
    s.CreateObject("Menu").AddComponent<FakeMenu>();
  });
  // One frame for the new objects to begin their work. With a load delay of 0 and advertisements
  // on, the interstitial is ready after it.
  world.Step();
}

class LevelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this an advertisement would still be loading when a test asks for one right after
    // Prepare.
    ads.loadDelay = 0.0f;
    AdProvider::Set(&ads);
    FakeMenu::rewards = 0;
    FakeMenu::rewardedInItsOwnScene = false;
  }
  // The provider points at a member of this fixture, so it is taken out before the fixture is
  // destroyed. By then the test's own world, a local of its body, is already gone.
  void TearDown() override { AdProvider::Set(nullptr); }

  LocalAdProvider ads;
};

TEST_F(LevelManagerTest, PicksUniformlyAmongTheLevelsOfTheAskedType) {
  const std::map<Type, std::set<std::string>> scenesOf = {
      {Type::Beginning, {"B1", "B2"}}, {Type::Middle, {"M1"}}, {Type::End, {"E1"}}, {Type::Menu, {"Menu"}}};
  // A fixed seed makes the counts the same on each run, so the limits below cannot fail by chance.
  Random::Seed(11);
  for (const auto& [type, expected] : scenesOf) {
    test::TestWorld world;
    Prepare(world);
    LevelManager& levels = *LevelManager::Instance;
    std::map<std::string, int> drawn;
    int repeats = 0;
    std::string previous;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
      // No frame is stepped between requests, so nothing loads during these 400 draws; only the
      // choice is tested.
      levels.LoadNextLevel(type, 1.0f, false);
      EXPECT_EQ(levels.currentLevel.type, type);
      ++drawn[levels.currentLevel.sceneName];
      // Adds 1 when a level comes twice running. The first draw cannot count, as no name came
      // before it.
      repeats += levels.currentLevel.sceneName == previous;
      previous = levels.currentLevel.sceneName;
    }
    std::set<std::string> names;
    for (const auto& [name, count] : drawn) names.insert(name);
    EXPECT_EQ(names, expected);
    for (const auto& [name, count] : drawn) {
      // Far from an even share would be a biased draw (for two levels: 200 expected, sd 10).
      EXPECT_NEAR(count, kDraws / static_cast<int>(expected.size()), 50) << name;
    }
    // Earlier draws do not rule a level out.
    if (expected.size() > 1) {
      // Independent draws between two levels repeat about half the time, near 200. A draw that
      // avoided the last level would give 0, well below the limit of 100.
      EXPECT_GT(repeats, kDraws / 4);
    }
  }
}

TEST_F(LevelManagerTest, LoadsAfterTheDelayAndNeverInTheAskingFrame) {
  struct Case {
    float delay;
    float frameTime;
    int frames;  // frame in which the load is asked for
  };
  // The load begins in the first frame at which the delay is used up: 1.0 at 0.25 a frame takes 4
  // frames, 0.45 at 0.1 takes 5 because four reach only 0.4, and 0.05 is over within the first. A
  // delay of 0 still takes one frame.
  const Case cases[] = {{0.0f, 1.0f / 60.0f, 1}, {1.0f, 0.25f, 4}, {0.45f, 0.1f, 5}, {0.05f, 0.1f, 1}};
  for (const Case& c : cases) {
    test::TestWorld world(c.frameTime);
    Prepare(world, {.withAds = false});
    LevelManager::Instance->LoadNextLevel(Type::Middle, c.delay, false);
    EXPECT_FALSE(world.scenes.IsLoading());
    int frames = 0;
    // The limit turns a load that never comes into a wrong count instead of a test that hangs.
    while (!world.scenes.IsLoading() && frames < 1000) {
      world.Step();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "delay " << c.delay;
    // The frame that starts the load still has the menu active; the switch comes with the next
    // step.
    EXPECT_EQ(world.Active().Name(), "Menu");
    world.Step();
    EXPECT_EQ(world.Active().Name(), "M1");
  }
}

TEST_F(LevelManagerTest, GoesOnAtOnceWhenNoInterstitialIsToBeShown) {
  struct Case {
    const char* name;
    bool withAds;
    bool fill;
    bool showAD;
  };
  // Three separate reasons to go on without a break: no one to ask, nothing ready to show, and a
  // caller who wants none.
  const Case cases[] = {
      {"no advertisement manager", false, true, true},
      {"no interstitial loaded", true, false, true},
      {"none asked for", true, true, false},
  };
  for (const Case& c : cases) {
    // Has to be set before Prepare, whose menu asks for its interstitial as it is built.
    ads.fill = c.fill;
    test::TestWorld world;
    Prepare(world, {.withAds = c.withAds});
    LevelManager::Instance->LoadNextLevel(Type::End, 0.0f, c.showAD);
    world.Step();
    EXPECT_TRUE(world.scenes.IsLoading()) << c.name;
    EXPECT_FALSE(ads.ShowingCard()) << c.name;
    // Instance is empty in the case without a manager, so the checks on it apply to the other two.
    // In the last case the advertisement must still be loaded, ready for a later break.
    if (AdmobManager* admob = AdmobManager::Instance.Get()) {
      EXPECT_FALSE(admob->IsIntertitialShowing) << c.name;
      EXPECT_EQ(admob->InterstitialAd()->IsLoaded(), c.fill) << c.name;  // not used up
    }
  }
}

TEST_F(LevelManagerTest, ALoadedInterstitialIsShownAndTheLoadWaitsForItsClose) {
  // Not a multiple of the 0.1 frame: four frames after the show 0.4 has passed and the card is
  // still up, the fifth passes 0.45 and closes it. That is the 5 expected below.
  ads.showDuration = 0.45f;
  test::TestWorld world(0.1f);
  Prepare(world);
  AdmobManager& admob = *AdmobManager::Instance;
  ASSERT_TRUE(admob.InterstitialAd()->IsLoaded());
  // Kept only as an address to compare with later. It is not read through again, since the closed
  // handler puts another placement in its stead.
  AdPlacement* shown = admob.InterstitialAd();

  LevelManager::Instance->LoadNextLevel(Type::Middle, 0.0f, true);
  world.Step();
  // The frame of the show.
  EXPECT_TRUE(admob.IsIntertitialShowing);
  ASSERT_TRUE(ads.ShowingCard());
  EXPECT_EQ(ads.ShowingCard()->format, AdPlacement::Format::Interstitial);
  EXPECT_FALSE(world.scenes.IsLoading());

  int frames = 0;
  while (!world.scenes.IsLoading() && frames < 100) {
    world.Step();
    ++frames;
    // Never loading while the card is up or the flag still set.
    EXPECT_EQ(world.scenes.IsLoading(), !admob.IsIntertitialShowing);
    EXPECT_EQ(world.scenes.IsLoading(), !ads.ShowingCard());
  }
  EXPECT_EQ(frames, 5);
  // The closed handler put a fresh interstitial in place, loading for the next time.
  EXPECT_NE(admob.InterstitialAd(), shown);
  // One frame does two things: the drawn scene becomes active, and the new interstitial finishes
  // loading.
  world.Step();
  EXPECT_EQ(world.Active().Name(), "M1");
  EXPECT_TRUE(admob.InterstitialAd()->IsLoaded());
}

TEST_F(LevelManagerTest, AnInterstitialThatNeverClosesIsGivenUpAfterTheTimeOut) {
  // Far longer than the time-out, so the card cannot close by itself during the test.
  ads.showDuration = 1.0e6f;
  test::TestWorld world(0.5f);
  Prepare(world);
  AdmobManager& admob = *AdmobManager::Instance;
  LevelManager& levels = *LevelManager::Instance;
  ASSERT_FLOAT_EQ(levels.interstitialTimeout, 60.0f);
  levels.LoadNextLevel(Type::End, 0.0f, true);
  world.Step();
  ASSERT_TRUE(admob.IsIntertitialShowing);
  // Taken in unscaled time, right after the frame of the show, as the starting point for the
  // time-out.
  const double shownAt = Time::UnscaledTime();

  while (!world.scenes.IsLoading() && Time::UnscaledTime() < shownAt + 120.0) world.Step();
  ASSERT_TRUE(world.scenes.IsLoading());
  // The two limits are one frame of 0.5 apart: the wait may not end before 60 seconds and must end
  // in the first frame after that.
  EXPECT_GE(Time::UnscaledTime() - shownAt, 60.0);
  EXPECT_LE(Time::UnscaledTime() - shownAt, 60.5);
  // Giving up has to clear the flag as well, or the advertisement would still count as showing in
  // the next scene.
  EXPECT_FALSE(admob.IsIntertitialShowing);
  world.Step();
  EXPECT_EQ(world.Active().Name(), "E1");
}

// An interstitial that shows at once and closes only when the test says so.
class HeldAd : public AdPlacement {
 public:
  HeldAd() : AdPlacement(Format::Interstitial, "held") {}
  bool loaded = true;
  int shows = 0;
  void Load() override { loaded = true; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    // A shown placement is used up, but nothing here reports a close. The test has to end the
    // break itself by clearing the flag on HeldBreak.
    loaded = false;
  }
};

// Advertisements that are not the advertisement manager: the level sequence uses whichever has set itself.
class HeldBreak : public Interstitials {
 public:
  HeldAd ad;
  bool waitingForClose = false;
  void OnCreate() override { Instance = this; }
  // The interface is const but hands out a placement that will be shown, which changes it. The
  // cast is allowed because the HeldBreak itself is not a const object.
  AdPlacement* InterstitialAd() const override { return const_cast<HeldAd*>(&ad); }
  bool WaitsForClose() const override { return waitingForClose; }
};

TEST_F(LevelManagerTest, TheBreakHoldsTheLoadTillItClosesAndTimeWaitingForTheCloseIsNotCounted) {
  test::TestWorld world(0.5f);
  Prepare(world, {.withAds = false});
  // Made in a menu without the advertisement manager, so nothing else has claimed Instance. The
  // local name hides the fixture's provider of the same name.
  HeldBreak& ads = world.Active().CreateObject("Ads").AddComponent<HeldBreak>();
  ads.waitingForClose = true;
  LevelManager& levels = *LevelManager::Instance;
  levels.LoadNextLevel(Type::End, 0.0f, true);
  world.Step();
  ASSERT_EQ(ads.ad.shows, 1);
  // Neither fake sets this flag, so seeing it true shows that it was set when the advertisement
  // was put up.
  ASSERT_TRUE(ads.IsIntertitialShowing);
  // With the time-out at 60 this is 140 frames of 0.5, or 70 seconds. Were the waiting counted,
  // the sequence would have given up and loaded by now.
  world.Step(2 * static_cast<int>(levels.interstitialTimeout) + 20);  // longer than the time-out, all the player's
  EXPECT_FALSE(world.scenes.IsLoading());
  ads.waitingForClose = false;
  ads.IsIntertitialShowing = false;  // as the closed handler does
  // A single frame is enough: the load follows as soon as the flag is seen cleared.
  world.Step();
  EXPECT_TRUE(world.scenes.IsLoading());
  world.Step();
  EXPECT_EQ(world.Active().Name(), "E1");
}

TEST_F(LevelManagerTest, OnlyTheMenuLevelCallsTheRewardOnceItHasLoaded) {
  const std::pair<Type, int> cases[] = {
      {Type::Beginning, 0}, {Type::Middle, 0}, {Type::End, 0}, {Type::Menu, 1}};
  for (const auto& [type, expected] : cases) {
    // The counts are shared between passes, so each type starts from zero.
    FakeMenu::rewards = 0;
    FakeMenu::rewardedInItsOwnScene = false;
    test::TestWorld world;
    Prepare(world);
    LevelManager::Instance->LoadNextLevel(type, 0.0f, false);
    world.Step(10);
    EXPECT_EQ(FakeMenu::rewards, expected) << static_cast<int>(type);
    // For the three round types this must be false simply because no reward was called; for the
    // menu it must be true, meaning the new menu was already the active scene.
    EXPECT_EQ(FakeMenu::rewardedInItsOwnScene, expected == 1) << static_cast<int>(type);
    EXPECT_EQ(world.Active().Name(), LevelManager::Instance->currentLevel.sceneName);
  }
}

TEST_F(LevelManagerTest, ASecondCopyInAReloadedMenuLeavesTheTournamentAlone) {
  test::TestWorld world;
  Prepare(world);
  LevelManager* first = LevelManager::Instance.Get();
  // A copy, so the check after the reload compares against the profile as it was and not against
  // the roster's own entry.
  const Profile bot = first->tournament.Enter("Rolo", 3);
  first->tournament.Record({LevelResult::Result::Win, Catalogue()[0]});

  // Loading the menu again runs Prepare's builder once more, and with it comes a second
  // LevelManager with an empty tournament.
  first->LoadNextLevel(Type::Menu, 0.0f, false);
  world.Step(3);
  EXPECT_EQ(world.Active().Name(), "Menu");
  EXPECT_EQ(LevelManager::Instance.Get(), first);
  ASSERT_EQ(first->tournament.Profiles().size(), 1u);
  EXPECT_EQ(first->tournament.Profiles()[0], bot);
  ASSERT_EQ(first->tournament.LevelResults().size(), 1u);
  EXPECT_EQ(first->tournament.LevelResults()[0].levelInfo.sceneName, "B1");
  // The first one survives in the persistent scene and the copy is gone, so the roster and results
  // that later rounds need are still those of the running tournament.
  EXPECT_EQ(world.scenes.PersistentScene().FindAll<LevelManager>().size(), 1u);
  EXPECT_EQ(world.Active().FindAll<LevelManager>().size(), 0u);
}

TEST_F(LevelManagerTest, AnEmptyTypeInTheCatalogueLoadsNothing) {
  test::TestWorld world;
  Prepare(world);
  LevelManager& levels = *LevelManager::Instance;
  levels.levels.erase(levels.levels.begin() + 2);  // the only Middle level
  testing::internal::CaptureStderr();
  levels.LoadNextLevel(Type::Middle, 0.0f, false);
  const std::string log = testing::internal::GetCapturedStderr();
  // The message gives the type as a number, and Middle is 1.
  EXPECT_NE(log.find("no level of type 1"), std::string::npos) << log;
  world.Step(3);
  // The frames before this would have been enough for a load with no delay, so the menu still
  // being active shows that none was asked for.
  EXPECT_EQ(world.Active().Name(), "Menu");
}

// A course the check finds fault with is never loaded: it is asked about once in the run, left out of
// every later draw, and another of its stage plays; sound ones are asked about once each and drawn as
// before.
TEST_F(LevelManagerTest, ACourseWithProblemsIsAskedAboutOnceAndNeverDrawnWhileTheOthersOfItsStagePlay) {
  test::TestWorld world;
  world.scenes.Register("B3", [](Scene& s) { s.CreateObject("Course"); });
  Prepare(world);
  LevelManager& levels = *LevelManager::Instance;
  // A third Beginning course, so that two sound ones are left to draw from once B2 is out.
  levels.levels.push_back({Type::Beginning, "Loop", "B3"});
  std::map<std::string, int> asked;
  // An empty list means that the course is sound; any entry keeps it out of the draw. The counter
  // records each question, so asking again on a later draw would show.
  levels.courseProblems = [&](const LevelInfo& level) {
    ++asked[level.sceneName];
    return level.sceneName == "B2" ? std::vector<std::string>{"B2.json: piece 'Goal': never reached [goal.unreachable]"}
                                   : std::vector<std::string>{};
  };
  Random::Seed(5);
  testing::internal::CaptureStderr();
  std::map<std::string, int> drawn;
  for (int i = 0; i < 60; ++i) {
    levels.LoadNextLevel(Type::Beginning, 1.0f, false);
    EXPECT_TRUE(levels.LastRequestFound());
    ++drawn[levels.currentLevel.sceneName];
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(drawn.count("B2"), 0u);
  // Sixty draws over two courses give about 30 each. More than 15 shows that B2's share went to
  // both and not to one neighbour alone.
  EXPECT_GT(drawn["B1"], 15);
  EXPECT_GT(drawn["B3"], 15);
  // Compares the whole map, so it also fails if a course of another stage was asked about.
  EXPECT_EQ(asked, (std::map<std::string, int>{{"B1", 1}, {"B2", 1}, {"B3", 1}}));
  EXPECT_EQ(test::Count(log, "B2.json: piece 'Goal': never reached [goal.unreachable]; left out of the draw"), 1u)
      << log;
  world.Step(90);
  EXPECT_NE(world.Active().Name(), "B2");
}

// Asking about sound courses takes nothing from the draw: the same seed draws the same levels, and
// leaves the random source in the same place, as a level sequence that asks nothing.
TEST_F(LevelManagerTest, AskingAboutSoundCoursesDrawsTheSameLevelsAsNotAsking) {
  const auto draws = [](bool ask) {
    test::TestWorld world;
    Prepare(world);
    LevelManager& levels = *LevelManager::Instance;
    if (ask) levels.courseProblems = [](const LevelInfo&) { return std::vector<std::string>{}; };
    // Seeded after the menu is built, so random numbers used during the building cannot shift the
    // draws.
    Random::Seed(21);
    std::vector<std::string> drawn;
    for (int i = 0; i < 20; ++i) {
      // Every third request, starting with the first, is for Middle, which has one level; the rest
      // choose between B1 and B2. Both kinds of draw are thus compared.
      levels.LoadNextLevel(i % 3 == 0 ? Type::Middle : Type::Beginning, 1.0f, false);
      drawn.push_back(levels.currentLevel.sceneName);
    }
    // The next value of the random source goes in as a last entry. Two runs could name the same
    // levels and yet have taken a different number of values; this entry would then differ.
    drawn.push_back(std::to_string(Random::Global().NextBits()));
    return drawn;
  };
  EXPECT_EQ(draws(true), draws(false));
}

// With every course of a stage at fault the tournament still goes on: the stage's first course plays.
TEST_F(LevelManagerTest, WhenNoCourseOfAStageIsSoundItsFirstIsPlayedAndSaidSo) {
  test::TestWorld world;
  Prepare(world);
  LevelManager& levels = *LevelManager::Instance;
  levels.courseProblems = [](const LevelInfo& level) {
    return std::vector<std::string>{level.sceneName + ".json: the course has no goal [goal.missing]"};
  };
  testing::internal::CaptureStderr();
  // The faults are found once and remembered, so B1 and B2 give two lines in all, while the line
  // about the fallback comes with each of the three requests. The fallback is the first in
  // catalogue order, not a draw, so it is B1 each time.
  for (int i = 0; i < 3; ++i) {
    levels.LoadNextLevel(Type::Beginning, 0.0f, false);
    EXPECT_TRUE(levels.LastRequestFound());
    EXPECT_EQ(levels.currentLevel.sceneName, "B1");
  }
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(test::Count(log, "[goal.missing]; left out of the draw"), 2u) << log;
  EXPECT_EQ(test::Count(log, "no course of the beginning stage is sound; playing B1"), 3u) << log;
  world.Step(3);
  // The course is really loaded and not just named: although B1 has a fault, the tournament moves
  // on from the menu.
  EXPECT_EQ(world.Active().Name(), "B1");
}

}  // namespace
}  // namespace romp
