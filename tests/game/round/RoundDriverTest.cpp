/*
 * Plays whole rounds headless, one fixed frame at a time, and checks what the round driver does
 * with the HUD, the sounds, the camera and the tournament from the opening flight to the next
 * level. Nearly every test builds a RoundWorld, steps it to the go, puts runners into the goal and
 * reads the outcome. The bots stand still, so a test alone decides who qualifies and in which
 * order. Timing matters throughout: some results are checked in the very frame that caused them,
 * others only after a banner has hidden itself. The last test needs no round and calls the
 * waypoint search on a bare driver.
 */
#include "game/round/Minigame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "game/characters/PlayerSkin.h"
#include "game/art/HudSprites.h"
#include "game/round/GameCanvasLayout.h"
#include "game/round/RoundFixture.h"
#include "game/session/LanguageManager.h"

namespace romp {
namespace {

using test::RoundWorld;

// Input is one object for the whole process, so a key held at the end of a test would still be
// down in the next. Declare this before the RoundWorld: locals are destroyed in reverse order, so
// the second reset then comes after the world is gone.
struct InputReset {
  InputReset() { Input::Get().Reset(); }
  ~InputReset() { Input::Get().Reset(); }
};

// Holds movement and jump input through the flight and the count, and checks in each frame before
// the go that neither has an effect. The camera flight is timed on the way, so the length of the
// count can be measured from where the flight ended.
TEST(RoundDriver, TheCounterShowsFromTheFirstFrameAndNobodyMovesBeforeGo) {
  InputReset input;
  RoundWorld w({.bots = 3, .target = 2, .flightSeconds = 1.0f});
  // The up arrow held from the start, the jump key pressed every other frame.
  w.world.loop.AddInputHook([] {
    // Injected once and never released, so the key is still down after the go, where the end of
    // the test relies on it.
    if (Time::FrameCount() == 1) Input::Get().InjectKey(Key::Up, true);
    // Down on even frames and up on odd ones, which gives a fresh press every second frame. A key
    // simply held would offer only one press to ignore.
    Input::Get().InjectKey(Key::Space, Time::FrameCount() % 2 == 0);
  });
  w.world.Step();
  EXPECT_EQ(w.Hud().qualifiedText->GetText(), "0/2");
  EXPECT_FALSE(w.Hud().gameplayUI->ActiveSelf());
  EXPECT_TRUE(w.Hud().mapName->ActiveSelf());
  EXPECT_EQ(w.Hud().mapNameText->GetText(), "Meadow Dash");
  ASSERT_NE(w.Me().playerSkin->CurrentSkin(), nullptr);
  EXPECT_EQ(w.Me().playerSkin->CurrentSkin()->id, SaveManager::Instance->saveData.currentSkin);

  const Vec3 start = w.Me().rb->Position();
  // The flight ends in the last frame that moves the camera before the orbit camera takes over.
  Vec3 camera = w.round.orbit->GetTransform().Position();
  // These two are overwritten in each frame in which the camera moves while the orbit camera is
  // off, so after the loop they hold the last frame of the flight.
  Vec3 landed(0.0f);
  double flightEndedAt = -1.0, goAt = -1.0;
  std::vector<std::string> counts;
  for (int frame = 0; frame < RoundWorld::Frames(6.0f) && goAt < 0.0; ++frame) {
    w.world.Step();
    const Vec3 now = w.round.orbit->GetTransform().Position();
    if (!w.round.orbit->Enabled() && now != camera) {
      flightEndedAt = Time::GameTime();
      landed = now;
    }
    camera = now;
    // The text is stored only when it differs from the last one stored, so a number that stays up
    // for many frames gives one entry and the list can be compared with the exact sequence.
    if (w.Hud().counter->ActiveSelf() &&
        (counts.empty() || counts.back() != w.Hud().counterText->GetText())) {
      counts.push_back(w.Hud().counterText->GetText());
    }
    if (w.Driver().IsGameStarted()) {
      goAt = Time::GameTime();
    } else {
      const Vec3 now = w.Me().rb->Position();
      // Only x and z are compared, so a runner settling onto the ground does not count as having
      // moved.
      ASSERT_LT(glm::length(Vec3(now.x - start.x, 0.0f, now.z - start.z)), 1e-3f) << "moved before go";
      ASSERT_FALSE(w.Me().IsJumping()) << "jumped before go";
      ASSERT_EQ(w.Hud().qualifiedText->GetText(), "0/2");
    }
  }
  ASSERT_GT(flightEndedAt, 0.0);
  ASSERT_GT(goAt, 0.0);
  EXPECT_NEAR(glm::distance(landed, w.Driver().endCinematicCameraPoint->Position()), 0.0f, 1e-3f);
  // From the end of the flight to the go is 3.5 seconds. Time advances in whole frames, so one and
  // a half frames, 0.025 seconds, are allowed either way.
  EXPECT_NEAR(goAt - flightEndedAt, 3.5, 1.5 * RoundWorld::kFrame);
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "GO!"}));
  EXPECT_TRUE(w.Hud().gameplayUI->ActiveSelf());
  EXPECT_FALSE(w.Hud().mapName->ActiveSelf());
  EXPECT_TRUE(w.round.orbit->Enabled());

  w.StepSeconds(0.5f);
  const Vec3 now = w.Me().rb->Position();
  EXPECT_GT(now.z - start.z, 1.0f) << "the held key moves the runner after go";
  // Together with the half second above this is 1.1 seconds after the go, just past the second for
  // which the text stays.
  w.StepSeconds(0.6f);
  EXPECT_FALSE(w.Hud().counter->ActiveSelf()) << "the go stays for a second";
}

TEST(RoundDriver, AQualifiedPlayerGetsOneCheerAndOneBannerThenSpectatesTheFirstBotStillRacing) {
  // With a target of three, bot 0 and the player leave one place open. The round therefore goes on
  // and there is still somebody to spectate.
  RoundWorld w({.bots = 3, .target = 3, .touch = true});
  w.StepToGo();
  EXPECT_TRUE(w.Hud().joystick->ActiveSelf());
  ASSERT_TRUE(w.Qualify(w.Bot(0)));
  ASSERT_TRUE(w.Qualify(w.Me()));
  w.world.Step();
  EXPECT_TRUE(w.BannerShown());
  EXPECT_EQ(w.Hud().bannerText->GetText(), "Qualified!");
  EXPECT_EQ(w.Hud().banner->sprite, HudSprites::GreenBanner());
  EXPECT_TRUE(w.Hud().star->ActiveSelf());
  EXPECT_EQ(w.Hud().qualifiedText->GetText(), "2/3");
  EXPECT_FALSE(w.Hud().spectating->ActiveSelf()) << "not while the banner shows";
  // The camera stays on the player for as long as the banner is up.
  EXPECT_EQ(w.Followed(), &w.Me().GetTransform());

  ASSERT_TRUE(w.world.StepUntil([&] { return !w.BannerShown(); }, RoundWorld::Frames(kBannerSeconds + 0.2f)));
  // The loop above stops in the frame that first shows the banner hidden. The driver gets one more
  // frame to start spectating.
  w.world.Step();
  EXPECT_TRUE(w.Driver().isSpetating);
  EXPECT_TRUE(w.Hud().spectating->ActiveSelf());
  EXPECT_FALSE(w.Hud().joystick->ActiveSelf());
  EXPECT_FALSE(w.Hud().jumpButton->ActiveSelf());
  EXPECT_EQ(w.Followed(), &w.Bot(1).GetTransform()) << "bot 0 had qualified";

  // Long enough for a second cheer or banner to turn up if qualifying were handled again in later
  // frames.
  w.StepSeconds(3.0f);
  const auto cheers = w.audio->PlaysOf("cheer");
  ASSERT_EQ(cheers.size(), 1u);
  EXPECT_FLOAT_EQ(cheers[0].volumeScale, 0.5f);
  EXPECT_FALSE(w.BannerShown()) << "the banner is shown once";
  EXPECT_TRUE(w.audio->PlaysOf("whistle").empty());
}

TEST(RoundDriver, SpectatingCyclesTheBotsStillRacingAndFallsBackToThePlayer) {
  InputReset input;
  // The target equals the number of runners, three bots and the player, so the round cannot end
  // before the last bot is in and spectating can be followed down to an empty list.
  RoundWorld w({.bots = 3, .target = 4});
  bool tab = false;
  // The flag is cleared as soon as it is injected, so the key is down for one frame and up in the
  // next. Without the second step in press() two presses in a row would merge into one long one.
  w.world.loop.AddInputHook([&] {
    Input::Get().InjectKey(Key::Tab, tab);
    tab = false;
  });
  auto press = [&] {
    tab = true;
    w.world.Step();
    w.world.Step();  // the key comes up again
  };
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(0)));
  ASSERT_TRUE(w.Qualify(w.Me()));
  ASSERT_TRUE(
      w.world.StepUntil([&] { return w.Driver().isSpetating; }, RoundWorld::Frames(kBannerSeconds + 0.5f)));
  EXPECT_EQ(w.Followed(), &w.Bot(1).GetTransform());
  press();
  EXPECT_EQ(w.Followed(), &w.Bot(2).GetTransform());
  press();
  EXPECT_EQ(w.Followed(), &w.Bot(1).GetTransform()) << "wraps to the first";
  ASSERT_TRUE(w.Qualify(w.Bot(1)));
  // Called directly, it moves the camera at once, with no step in between. Bot 1 is the one being
  // followed here although it has just qualified, so the search must also cope with a current
  // target that is no longer in the race.
  w.Hud().SpectateNextPlayer();  // the HUD control does what the key does
  EXPECT_EQ(w.Followed(), &w.Bot(2).GetTransform()) << "a bot that qualified drops out";
  ASSERT_TRUE(w.Qualify(w.Bot(2)));
  press();
  EXPECT_EQ(w.Followed(), &w.Me().GetTransform()) << "nobody left to watch";
  EXPECT_TRUE(w.Driver().playersToSpectate.empty());
  // A further press with an empty list must leave the camera on the player.
  press();
  EXPECT_EQ(w.Followed(), &w.Me().GetTransform());
}

TEST(RoundDriver, ThePlayerAsTheLastQualifierHearsTheWhistleAQuarterSecondAfterTheBannerAndNeverSpectates) {
  // Bot 2 takes the first of two places and the player the second, so the same moment qualifies
  // the player and fills the target. The player's own banner has to come first and the end of the
  // round has to wait for it.
  RoundWorld w({.bots = 3, .target = 2});
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(2)));
  ASSERT_TRUE(w.Qualify(w.Me()));
  w.world.Step();
  EXPECT_TRUE(w.BannerShown());
  EXPECT_EQ(w.Hud().bannerText->GetText(), "Qualified!");
  ASSERT_TRUE(w.world.StepUntil(
      [&] {
        // Checked in each frame of the wait, since spectating that began and stopped again would
        // not show at the end.
        EXPECT_FALSE(w.Driver().isSpetating);
        return !w.BannerShown();
      },
      RoundWorld::Frames(kBannerSeconds + 0.2f)));
  const double hidden = Time::GameTime();
  ASSERT_TRUE(
      w.world.StepUntil([&] { return !w.audio->PlaysOf("whistle").empty(); }, RoundWorld::Frames(1.0f)));
  const auto whistles = w.audio->PlaysOf("whistle");
  ASSERT_EQ(whistles.size(), 1u);
  // Measured from the first frame in which the banner was seen hidden, with one and a half frames
  // of slack.
  EXPECT_NEAR(whistles[0].time - hidden, 0.25, 1.5 * RoundWorld::kFrame);
  EXPECT_FLOAT_EQ(whistles[0].volumeScale, 1.0f);
  EXPECT_TRUE(w.BannerShown());
  EXPECT_EQ(w.Hud().bannerText->GetText(), "Round over!");
  EXPECT_EQ(w.Hud().banner->sprite, w.Hud().orangeBanner);
  EXPECT_FALSE(w.Hud().star->ActiveSelf());
  EXPECT_EQ(w.audio->PlaysOf("cheer").size(), 1u);

  // The ceremony starts once the round-over banner has hidden itself.
  EXPECT_TRUE(w.audio->PlaysOf("ceremony_music").empty());
  ASSERT_TRUE(w.world.StepUntil([&] { return !w.BannerShown(); }, RoundWorld::Frames(kBannerSeconds + 0.2f)));
  w.world.Step();
  EXPECT_EQ(w.audio->PlaysOf("ceremony_music").size(), 1u);
  EXPECT_FALSE(w.Driver().isSpetating);
  EXPECT_FALSE(w.Hud().spectating->ActiveSelf());
}

TEST(RoundDriver, TheTargetReachedWithoutThePlayerEndsTheRoundAtOnce) {
  RoundWorld w({.bots = 3, .target = 2});
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(0)));
  // IntoGoal and not Qualify, because the loop below must stop in the very frame that ends the
  // round. One frame more and the comparison of the whistle's frame with the current one would
  // fail.
  w.IntoGoal(w.Bot(1));
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Driver().IsGameEnded(); }, 10));
  // The frame that saw the target blew the whistle and showed the banner.
  const auto whistles = w.audio->PlaysOf("whistle");
  ASSERT_EQ(whistles.size(), 1u);
  EXPECT_EQ(whistles[0].frame, Time::FrameCount());
  EXPECT_TRUE(w.BannerShown());
  EXPECT_EQ(w.Hud().bannerText->GetText(), "Game over!");
  EXPECT_EQ(w.Hud().qualifiedText->GetText(), "2/2");
  EXPECT_TRUE(w.audio->PlaysOf("cheer").empty());

  // Nobody qualifies after the target: the player stays on the course, visible and solid.
  w.IntoGoal(w.Me());
  // This is 18 frames, more than the 10 within which Qualify expects a runner in the goal to be
  // counted, so the player had ample time to qualify if that were still possible.
  w.StepSeconds(0.3f);
  EXPECT_FALSE(w.Me().IsQualified());
  EXPECT_EQ(w.Driver().QualifiedCount(), 2);
}

TEST(RoundDriver, ARunnerThatReachesTheGoalAgainIsCountedOnceAndKeepsItsPlace) {
  // Three bots and the player, two to go on: a bot counted twice would end the round on its own and
  // put the player out of a round they never lost.
  RoundWorld w({.bots = 3, .target = 2});
  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Bot(1)));
  // Reports the goal a second time by hand, without relying on the physics to do so.
  w.Bot(1).Qualified();
  w.world.Step();
  EXPECT_EQ(w.Driver().QualifiedCount(), 1);
  EXPECT_FALSE(w.Driver().IsGameEnded());
  EXPECT_EQ(w.Bot(1).QualifiedPlace(), 1);

  ASSERT_TRUE(w.Qualify(w.Me()));
  EXPECT_TRUE(w.Driver().IsGameEnded());
  EXPECT_EQ(w.Me().QualifiedPlace(), 2);
  // The order holds runner indices: the bots are 0 to 2 and the player comes after them as 3.
  EXPECT_EQ(w.Driver().State().QualifiedOrder(), (std::vector<int>{1, 3}));
  ASSERT_TRUE(w.StepToLevelRequest());
  // Four runners started and two qualified, so the ceremony ends with two left.
  EXPECT_EQ(w.Ceremony().Remaining(), 2);
  EXPECT_EQ(w.Levels().tournament.LevelResults().at(0).result, LevelResult::Result::Win);
}

TEST(RoundDriver, TheRoundsTextsComeFromTheTableInThePlayersLanguage) {
  struct Case {
    SystemLanguage language;
    std::string go, gameover, remaining;
  };
  const Case cases[] = {
      {SystemLanguage::English, "GO!", "Game over!", "3 remaining"},
      {SystemLanguage::Spanish, "¡YA!", "¡Fin de la partida!", "3 restantes"},
  };
  for (const Case& c : cases) {
    RoundWorld w({.bots = 2, .target = 1, .flightSeconds = 0.2f});
    // Set before the first step, on the language object of this case's own world.
    LanguageManager::Instance->languageOverride = c.language;
    w.StepToGo();
    EXPECT_EQ(w.Hud().counterText->GetText(), c.go);
    ASSERT_TRUE(w.Qualify(w.Bot(1)));
    // With one place to go for, bot 1 ends the round without the player, and the text is already
    // there in the frame that counted the bot.
    EXPECT_EQ(w.Hud().bannerText->GetText(), c.gameover);
    // Waits for the first count that is not negative. Nobody has been taken off yet, so the text
    // still gives all three runners, the two bots and the player.
    ASSERT_TRUE(w.world.StepUntil([&] { return w.Ceremony().Remaining() >= 0; }, RoundWorld::Frames(4.0f)));
    EXPECT_EQ(w.Hud().remainingText->GetText(), c.remaining);
  }
  // The qualified banner, in Spanish.
  RoundWorld w({.bots = 2, .target = 2, .flightSeconds = 0.2f});
  LanguageManager::Instance->languageOverride = SystemLanguage::Spanish;
  w.StepToGo();
  // The first of two places, so the round goes on and the banner is the player's own, not the one
  // for the end of the round.
  ASSERT_TRUE(w.Qualify(w.Me()));
  w.world.Step();
  EXPECT_EQ(w.Hud().bannerText->GetText(), "¡Clasificado!");
}

TEST(RoundDriver, TheFirstRoundMakesAProfilePerBotAndTheNextRoundHandsTheSurvivorsOnInOrder) {
  RoundWorld w({.bots = 3, .target = 2});
  w.world.Step();
  // A copy, because the tournament's list shrinks when the ceremony removes the eliminated bots
  // and the old entries are needed for comparison.
  const std::vector<Profile> first = w.Levels().tournament.Profiles();
  ASSERT_EQ(first.size(), 3u);
  const std::set<std::string> pool(w.setup.names.begin(), w.setup.names.end());
  for (size_t i = 0; i < 3; ++i) {
    AI& bot = w.Bot(i);
    EXPECT_EQ(bot.profile, first[i]);
    EXPECT_TRUE(pool.count(first[i].name)) << first[i].name;
    EXPECT_EQ(bot.playerName, first[i].name);
    EXPECT_GE(first[i].skin, 0);
    EXPECT_LT(first[i].skin, static_cast<int>(w.Me().playerSkin->skins.size()));
    EXPECT_EQ(bot.playerSkin->CurrentSkinIndex(), first[i].skin);
  }

  w.StepToGo();
  ASSERT_TRUE(w.Qualify(w.Me()));
  ASSERT_TRUE(w.Qualify(w.Bot(1)));
  ASSERT_TRUE(w.StepToLevelRequest());
  // Bots 0 and 2 were eliminated with their profiles.
  ASSERT_EQ(w.Levels().tournament.Profiles().size(), 1u);
  EXPECT_EQ(w.Levels().tournament.Profiles()[0], first[1]);

  // Build reads the setup each time the scene loads. The change must be made before the next load
  // so that the new round has one bot for the one surviving profile.
  w.setup.bots = 1;
  ASSERT_TRUE(w.world.StepUntil([&] { return w.loads == 2; }, 30));
  w.world.Step();
  ASSERT_EQ(w.Levels().tournament.Profiles().size(), 1u) << "a later round makes no profiles";
  EXPECT_EQ(w.Levels().tournament.Profiles()[0], first[1]);
  // The world now refers to the new round's objects. Its bot 0 carries on as the former bot 1,
  // with the same name and skin.
  EXPECT_EQ(w.Bot(0).profile, first[1]);
  EXPECT_EQ(w.Bot(0).playerName, first[1].name);
  EXPECT_EQ(w.Bot(0).playerSkin->CurrentSkinIndex(), first[1].skin);
  EXPECT_EQ(w.Driver().QualifiedCount(), 0);
}

// The distance is taken in all three axes and ties go to the node listed first. In the "height
// counts" row the first node is about 4.12 away and the second 2, so index 1 wins; measured on the
// ground alone the first would win with 1 against 2. The row with 4.999 against 5 shows that no
// tolerance is applied.
TEST(RoundDriver, TheClosestWaypointIsTheFirstOfEquallyNearOnes) {
  struct Case {
    std::string name;
    std::vector<Vec3> nodes;
    Vec3 from;
    int expected;  // index into nodes, -1 for none
  };
  const std::vector<Case> cases = {
      {"nearest", {{0, 0, 9}, {0, 0, 3}, {0, 0, -4}}, {0, 0, 0}, 1},
      {"tie on the line", {{0, 0, 5}, {0, 0, -5}}, {0, 0, 0}, 0},
      {"tie in three axes", {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}}, {0, 0, 0}, 0},
      {"later node nearer by a hair", {{0, 0, 5}, {0, 0, -4.999f}}, {0, 0, 0}, 1},
      {"height counts", {{0, 4, 1}, {0, 0, 2}}, {0, 0, 0}, 1},
      {"no nodes", {}, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    test::TestWorld world;
    std::vector<Waypoint*> nodes;
    Minigame* driver = nullptr;
    world.Load("Nodes", [&](Scene& s) {
      driver = &s.CreateObject("Driver").AddComponent<Minigame>();
      for (const Vec3& at : c.nodes) {
        SceneObject& o = s.CreateObject("Node");
        o.GetTransform().localPosition = at;
        nodes.push_back(&o.AddComponent<Waypoint>());
        // The driver gets the nodes in the order of the table, which is what decides a tie.
        driver->allWaypoints.emplace_back(nodes.back());
      }
    });
    Waypoint* got = driver->GetClosestWaypoint(c.from);
    EXPECT_EQ(got, c.expected < 0 ? nullptr : nodes[size_t(c.expected)]) << c.name;
  }
}

}  // namespace
}  // namespace romp
