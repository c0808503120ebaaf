/*
 * Plays whole rounds in a test world and checks the ceremony that follows them: who is left, what
 * is seen and heard, and which level is asked for next. A test builds a RoundWorld, steps to the
 * start, qualifies some runners and then steps on until the ceremony reaches a given count or
 * requests a level. The ceremony is read through its remaining count, the recorded sounds, the HUD
 * and the tournament. Runners have to be qualified after the start and before the stepping goes
 * on, since that choice decides all that the ceremony does.
 */
#include "game/round/PlayerFilter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/platform/Settings.h"
#include "game/characters/PlayerSkin.h"
#include "game/core/LevelResult.h"
#include "game/round/GameCanvasLayout.h"
#include "game/round/RoundFixture.h"
#include "game/rules/Tournament.h"

namespace romp {
namespace {

using test::RoundWorld;
using Type = LevelInfo::Type;
// The stages a round can lead to, as the tournament runs them.
constexpr Tournament::StageRule kMiddle = Tournament::Rule(Type::Middle);
constexpr Tournament::StageRule kEnd = Tournament::Rule(Type::End);

// Both the runner's object and the first part of its skin must be active in the hierarchy, so a
// runner that is active but has its skin hidden counts as not visible. The skin is tested for null
// before its parts are read, and it must have at least one part.
bool Visible(const Player& runner) {
  const Skin* skin = runner.playerSkin->CurrentSkin();
  return runner.Owner().ActiveInHierarchy() && skin && skin->parts.front()->ActiveInHierarchy();
}

TEST(Ceremony, TheNextLevelFollowsTheRunnersLeftAndWhetherThePlayerQualified) {
  struct Case {
    int bots;
    int target;
    bool playerQualifies;
    Type next;
  };
  // The player runs as well, so a case has bots + 1 runners. The first case starts with
  // kMiddle.runners + 2 and leaves kMiddle.runners, just what a middle stage takes. The fourth
  // leaves four fewer than that and ends at the menu although the player qualified, and the last
  // has the right number left but not the player.
  const Case cases[] = {
      {kMiddle.runners + 1, kMiddle.runners, true, Type::Middle},
      {kEnd.runners + 1, kEnd.runners, true, Type::End},
      {2, 1, true, Type::Menu},
      {kMiddle.runners - 3, kMiddle.runners - 4, true, Type::Menu},
      {kMiddle.runners + 1, kMiddle.runners, false, Type::Menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bots + 1) + " runners, " + std::to_string(c.target) + " qualify" +
                 (c.playerQualifies ? "" : ", not the player"));
    RoundWorld w({.bots = c.bots, .target = c.target, .flightSeconds = 0.2f});
    w.StepToGo();
    std::vector<Player*> winners;
    if (c.playerQualifies) winners.push_back(&w.Me());
    // Bots fill the places the player has not taken, from bot 0 up. With 2 bots, a target of 1 and
    // the player qualified the list is full already and no bot is added; without the player, bots
    // 0 to target - 1 win.
    for (int i = 0; static_cast<int>(winners.size()) < c.target; ++i) winners.push_back(&w.Bot(size_t(i)));
    for (Player* p : winners) ASSERT_TRUE(w.Qualify(*p));
    // Copied before the ceremony runs, because the tournament's own list is expected to be shorter
    // afterwards.
    const std::vector<Profile> profiles = w.Levels().tournament.Profiles();
    ASSERT_TRUE(w.StepToLevelRequest());

    EXPECT_EQ(w.Ceremony().Remaining(), c.target);
    EXPECT_EQ(w.Ceremony().NextLevel(), c.next);
    EXPECT_EQ(w.Levels().currentLevel.type, c.next) << "the level sequence was asked for it";
    ASSERT_EQ(w.Levels().tournament.LevelResults().size(), 1u);
    EXPECT_EQ(w.Levels().tournament.LevelResults()[0].result,
              c.playerQualifies ? LevelResult::Result::Win : LevelResult::Result::Lose);
    EXPECT_EQ(w.Levels().tournament.LevelResults()[0].levelInfo.name, "Meadow Dash");

    // One puff of smoke per eliminated runner; the qualified bots keep their profiles, in order.
    const int eliminated = c.bots + 1 - c.target;
    // With 2 bots and a target of 1 there are 3 runners, so 3 - 1 = 2 puffs are expected.
    const auto smokes = w.audio->PlaysOf("smoke");
    ASSERT_EQ(static_cast<int>(smokes.size()), eliminated);
    for (const PlayRecord& r : smokes) EXPECT_FLOAT_EQ(r.volumeScale, 0.35f);
    std::vector<Profile> kept;
    // Profile i belongs to bot i, so one index serves both lists. The player is not in this loop,
    // and the expected list therefore holds bots only.
    for (size_t i = 0; i < w.round.bots.size(); ++i) {
      if (w.Bot(i).IsQualified()) kept.push_back(profiles[i]);
    }
    EXPECT_EQ(w.Levels().tournament.Profiles(), kept);

    // Winners stand on their pedestals with their skins; the others are gone with theirs.
    for (size_t i = 0; i < w.Ceremony().hexagons.size() && i <= w.round.bots.size(); ++i) {
      // The player comes after the last bot: with 2 bots, indices 0 and 1 are bots and 2 is the
      // player. That is why the loop runs up to and including the number of bots, unless the
      // pedestals run out first.
      const Player& runner = i < w.round.bots.size() ? static_cast<Player&>(w.Bot(i)) : w.Me();
      SceneObject& pedestal = *w.Ceremony().hexagons[i];
      EXPECT_EQ(Visible(runner), runner.IsQualified()) << "runner " << i;
      EXPECT_EQ(pedestal.ActiveSelf(), runner.IsQualified()) << "pedestal " << i;
      if (runner.IsQualified()) {
        // A winner's origin belongs 0.7 above that of its pedestal, not at the same point.
        EXPECT_NEAR(glm::distance(runner.GetTransform().Position(),
                                  pedestal.GetTransform().Position() + Vec3(0.0f, 0.7f, 0.0f)),
                    0.0f, 1e-3f);
      }
    }
    EXPECT_EQ(w.audio->PlaysOf("confetti").size(), 1u);
    EXPECT_EQ(w.Hud().remainingText->GetText(),
              c.target == 1 ? "Winner!" : std::to_string(c.target) + " remaining");
    EXPECT_FALSE(w.Hud().gameplayUI->ActiveSelf());
  }
}

TEST(Ceremony, ASingleWinnerGetsTheWinnerTextAndTheCameraClosesInOnThem) {
  RoundWorld w({.bots = 3, .target = 1, .flightSeconds = 0.2f});
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(2)));
  // The ceremony takes over the camera at its point, then moves it towards the winner.
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Ceremony().Remaining() == 1; }, RoundWorld::Frames(10.0f)));
  // Read once the ceremony has begun, so that the winner's place and the camera's distance are
  // those from which the closing move starts.
  const Vec3 target = w.Bot(2).GetTransform().Position() + w.Ceremony().winnerOffset;
  const float before = glm::distance(w.round.orbit->GetTransform().Position(), target);
  ASSERT_TRUE(w.StepToLevelRequest());
  EXPECT_FALSE(w.round.orbit->Enabled());
  // Checked as a share of the starting distance: from 10 units away the camera has to end less
  // than 0.5 from its target.
  EXPECT_LT(glm::distance(w.round.orbit->GetTransform().Position(), target), 0.05f * before);
  EXPECT_EQ(w.Hud().remainingText->GetText(), "Winner!");
  // A single winner ends the tournament even when it is a bot, and the player's own result is
  // still a loss.
  EXPECT_EQ(w.Ceremony().NextLevel(), Type::Menu);
  EXPECT_EQ(w.Levels().tournament.LevelResults().at(0).result, LevelResult::Result::Lose);
}

// Golden stars over a single winner with a call of its own, and a ring of light unless the player
// asked for reduced motion; a round that ends with two has neither.
TEST(Ceremony, ASingleWinnerHasItsOwnMomentAndSound) {
  const struct Case {
    const char* name;
    int target;
    bool reduceMotion;
    bool moment, ring;
  } cases[] = {
      {"one winner", 1, false, true, true},
      {"one winner, reduce motion", 1, true, true, false},
      {"two qualified", 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the world is built, so that the round runs with the option from its first frame.
    Settings::Get().reduceMotion = c.reduceMotion;
    RoundWorld w({.bots = 3, .target = c.target, .flightSeconds = 0.2f});
    w.StepToGo();
    ASSERT_TRUE(w.Qualify(w.Bot(1)));
    // As many runners must qualify as the target asks for, so the case with two needs a second
    // one.
    if (c.target == 2) {
      ASSERT_TRUE(w.Qualify(w.Bot(2)));
    }
    bool moment = false, ring = false;
    Vec3 at(0.0f);
    // The scene is looked at after each frame instead of once at the end, so an object that
    // appears for only part of the ceremony is still noticed. The 12 seconds are a limit in case
    // the ceremony does not finish.
    for (int i = 0; i < RoundWorld::Frames(12.0f) && !w.Ceremony().Finished(); ++i) {
      w.world.Step();
      for (SceneObject* o : w.world.Active().RootObjects()) {
        if (o->name != "WinnerMoment") continue;
        moment = true;
        at = o->GetTransform().Position();
        // Once seen, the ring stays noted, even if a later frame no longer has it.
        ring |= o->GetTransform().Find("WinnerRing") != nullptr;
      }
    }
    EXPECT_EQ(moment, c.moment);
    EXPECT_EQ(ring, c.ring);
    EXPECT_EQ(w.TimesOf("fanfare").size(), c.moment ? 1u : 0u);
    if (c.moment) {
      // The position is the one from the last frame in which the object was seen, and bot 1 is the
      // winner in both cases that expect it.
      EXPECT_LT(glm::distance(at, w.Bot(1).GetTransform().Position()), 0.5f);
    }
    Settings::Get().reduceMotion = false;
  }
}

TEST(Ceremony, ItsPartsFollowTheirTimesAndSounds) {
  // 4 runners, 2 eliminated: 1 s of set-up, 0.3 s per elimination and once more, the celebration,
  // then 3 s before the level is asked for.
  RoundWorld w({.bots = 3, .target = 2, .flightSeconds = 0.2f});
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(0)));
  ASSERT_TRUE(w.Qualify(w.Bot(1)));
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Ceremony().Remaining() == 4; }, RoundWorld::Frames(10.0f)));
  // All four runners still count here, before the first elimination, so this frame is the zero
  // point for the times below.
  const double start = Time::GameTime();
  const auto background = w.audio->PlaysOf("ceremony_music");
  ASSERT_EQ(background.size(), 1u);
  EXPECT_FALSE(background[0].oneShot);
  EXPECT_TRUE(background[0].loop);
  EXPECT_EQ(w.Hud().remainingText->GetText(), "4 remaining");
  EXPECT_TRUE(w.Hud().remainingText->Owner().ActiveInHierarchy()) << "the count is on screen";
  EXPECT_FALSE(w.Hud().gameplayUI->ActiveSelf());
  EXPECT_NEAR(glm::distance(w.round.orbit->GetTransform().Position(), w.Ceremony().cameraPoint->Position()),
              0.0f, 1e-4f);

  ASSERT_TRUE(w.StepToLevelRequest());
  // Events can only fall on whole frames, so each time is allowed to be off by one and a half of
  // them.
  const double frame = RoundWorld::kFrame;
  const auto smokes = w.TimesOf("smoke");
  ASSERT_EQ(smokes.size(), 2u);
  // Counted from the start, the puffs are due at 1.0 and 1.3 s, the confetti at 1.9 s and the
  // level request at 4.9 s.
  EXPECT_NEAR(smokes[0] - start, 1.0, 1.5 * frame);
  EXPECT_NEAR(smokes[1] - smokes[0], 0.3, 1.5 * frame);
  const auto confetti = w.TimesOf("confetti");
  ASSERT_EQ(confetti.size(), 1u);
  // The 0.6 s is made of two waits of 0.3 s: the one that follows the second elimination and the
  // extra one before the celebration.
  EXPECT_NEAR(confetti[0] - smokes[1], 0.6, 1.5 * frame);
  EXPECT_NEAR(Time::GameTime() - confetti[0], 3.0, 1.5 * frame);
  // The bots dance; the player and the other eliminated bot were the ones to go.
  EXPECT_TRUE(w.Bot(0).Owner().ActiveSelf());
  EXPECT_FALSE(w.Bot(2).Owner().ActiveSelf());
  EXPECT_FALSE(w.Me().Owner().ActiveSelf());
}

TEST(Ceremony, EveryoneQualifiedMeansASinglePauseBeforeTheCelebration) {
  RoundWorld w({.bots = 2, .target = 3, .flightSeconds = 0.2f});
  w.StepToGo();
  // The casts give the list a single element type, which a braced list in a range-based for needs.
  for (Player* p : {static_cast<Player*>(&w.Bot(0)), static_cast<Player*>(&w.Bot(1)), &w.Me()}) {
    ASSERT_TRUE(w.Qualify(*p));
  }
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Ceremony().Remaining() == 3; }, RoundWorld::Frames(10.0f)));
  const double start = Time::GameTime();
  ASSERT_TRUE(
      w.world.StepUntil([&] { return !w.audio->PlaysOf("confetti").empty(); }, RoundWorld::Frames(5.0f)));
  // With nobody to eliminate, the 1 s of set-up is followed by just one wait of 0.3 s, hence 1.3
  // s.
  EXPECT_NEAR(Time::GameTime() - start, 1.3, 1.5 * RoundWorld::kFrame);
  EXPECT_TRUE(w.audio->PlaysOf("smoke").empty());
  for (const Player* p : {static_cast<Player*>(&w.Bot(0)), static_cast<Player*>(&w.Bot(1)), &w.Me()}) {
    EXPECT_TRUE(Visible(*p)) << "qualified runners show again on their pedestals";
  }
}

// Lets a test knock a bot down without building a hazard for it.
class KnockableBot : public AI {
 public:
  using Player::KnockDown;
};

TEST(Ceremony, ARunnerKnockedDownAsTheRoundEndsStandsOnItsPedestal) {
  // Each bot is made as a KnockableBot, which is what makes the cast further down valid.
  RoundWorld w({.bots = 3, .target = 1, .flightSeconds = 0.2f, .makeBot = BotsAs<KnockableBot>()});
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(0)));
  // Knocked down a moment before the ceremony, its get-up would still be a second away.
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Hud().banner->Owner().ActiveSelf(); }, 10));
  // Leaves about 0.2 s of the banner, so the bot is still down when the ceremony takes over.
  w.StepSeconds(kBannerSeconds - 0.2f);
  auto& bot = static_cast<KnockableBot&>(w.Bot(1));
  bot.KnockDown();
  ASSERT_TRUE(bot.IsHitted());
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Ceremony().Remaining() >= 0; }, RoundWorld::Frames(1.0f)));
  // Half a second is shorter than the 1 s of set-up before the first elimination, so bot 1, which
  // did not qualify, is still on its pedestal.
  w.StepSeconds(0.5f);
  EXPECT_TRUE(bot.animator->Enabled()) << "posed by its animator again";
  const Skin* skin = bot.playerSkin->CurrentSkin();
  ASSERT_NE(skin, nullptr);
  // Bones and their start positions are parallel lists. A bone that is kinematic and back at its
  // start position is no longer moved by the physics.
  for (size_t i = 0; i < skin->ragdolls.size(); ++i) {
    EXPECT_TRUE(skin->ragdolls[i]->IsKinematic()) << "bone " << i;
    EXPECT_NEAR(glm::distance(skin->ragdolls[i]->GetTransform().localPosition, skin->ragdollsStartPos[i]),
                0.0f, 1e-4f)
        << "bone " << i;
  }
  // Pedestals go by runner index, so hexagons[1] belongs to bot 1.
  const Quat facing = w.Ceremony().hexagons[1]->GetTransform().Rotation();
  EXPECT_LT(Angle(bot.rb->Rotation(), facing), 0.5f) << "upright, facing the camera";
}

}  // namespace
}  // namespace romp
