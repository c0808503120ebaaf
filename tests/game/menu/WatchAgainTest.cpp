// "Watch again" on the reward page: a round of the tournament just played runs again as it ran, from
// the player's view and on the recorded controls, then the reward page comes back as it was; nothing is
// paid, no result is added and the record is not written. The round is the small RoundCheck course
// (8 runners, 4 qualify, then the reward page), with the player held forward by the keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/WatchAgain.h"
#include "game/opponents/AI.h"
#include "game/round/Minigame.h"

namespace romp {
namespace {

using test::MenuWorld;
using test::Record;

// Every runner's place, tallies and body at the end of the round, and the frames the round took: two
// runs of a round with the same start and input end with the same string.
std::string EndOfRound(const Minigame& round, int frames) {
  std::string out = "frames " + std::to_string(frames);
  auto add = [&out](const Player* p) {
    if (!p) return;
    char line[200];
    const Vec3 at = p->rb ? p->rb->Position() : Vec3(0.0f);
    std::snprintf(line, sizeof(line), "\n%d %d %d %d %a %a %a", p->QualifiedPlace(), p->Jumps(), p->Falls(),
                  p->KnockDowns(), at.x, at.y, at.z);
    out += line;
  };
  for (const Ref<AI>& bot : round.AIPlayers) add(bot.Get());
  add(round.player.Get());
  return out;
}

// Steps until the round on screen has ended, with the keys held as given; the round's end as above.
std::string PlayToTheEnd(MenuWorld& w, bool holdKeys) {
  const Minigame* round = nullptr;
  int frames = 0;
  EXPECT_TRUE(w.StepUntil([&] { return (round = Minigame::Instance.Get()) != nullptr; }, 600));
  if (!round) return {};
  const Ref<Minigame> started = Minigame::Instance;
  for (int i = 0; i < 60 * 120 && started && !started->IsGameEnded(); ++i, ++frames) {
    w.Frame([holdKeys, i](Input& in) {
      in.InjectKey(Key::W, holdKeys);
      in.InjectKey(Key::D, holdKeys && i % 200 < 30);
      in.InjectKey(Key::Space, holdKeys && i % 45 == 0);
    });
  }
  EXPECT_TRUE(started && started->IsGameEnded()) << "the round never ended";
  return started ? EndOfRound(*started, frames) : std::string();
}

TEST(WatchAgain, ARoundWatchedAgainRunsAsItRanAndTheRewardPageComesBackWithNothingPaid) {
  MenuWorld w(Record(40, 3));
  w.levels().levels = {{LevelInfo::Type::Menu, "Menu", "Menu"},
                       {LevelInfo::Type::Beginning, "Check", "RoundCheck"}};
  w.menu().Play();
  const std::string played = PlayToTheEnd(w, true);
  ASSERT_TRUE(w.StepUntil([&] { return Menu::Instance && w.Shown(w.menu().rewardPage); }, 60 * 60));
  Menu* page = &w.menu();
  w.Settle();  // the counts rolled up
  const std::string coins = page->rewardCoinsText->GetText();
  const SaveData paid = w.record();
  ASSERT_EQ(paid.coins, 40 + (coins == "100" ? 100 : 50)) << "the tournament paid once";
  const auto stored = w.store.Snapshot();
  const size_t saves = w.store.SavedCount();

  ASSERT_EQ(page->watchAgainButtons.size(), 3u);
  EXPECT_TRUE(page->watchAgainButtons[0]->Owner().ActiveSelf());
  EXPECT_FALSE(page->watchAgainButtons[1]->Owner().ActiveSelf()) << "one round was played";
  EXPECT_EQ(w.Label(*page->watchAgainButtons[0]), w.Text("watchround1"));
  w.Tap("MenuCanvas/RewardPage/WatchRound1");

  // The keys say nothing now: the runner goes where the recording says.
  const std::string watched = PlayToTheEnd(w, false);
  EXPECT_EQ(watched, played);
  ASSERT_TRUE(w.StepUntil(
      [&] { return Menu::Instance && Menu::Instance.Get() != page && w.Shown(w.menu().rewardPage); },
      60 * 60))
      << "back on the reward page";
  w.Settle();
  EXPECT_EQ(w.menu().rewardCoinsText->GetText(), coins) << "the same page";
  EXPECT_TRUE(w.menu().watchAgainButtons[0]->Owner().ActiveSelf()) << "and it can be watched again";
  EXPECT_EQ(w.record(), paid);
  EXPECT_EQ(w.store.Snapshot(), stored);
  EXPECT_EQ(w.store.SavedCount(), saves) << "nothing written";
  EXPECT_TRUE(w.levels().tournament.LevelResults().empty());
  EXPECT_TRUE(w.levels().tournament.Profiles().empty());
}

}  // namespace
}  // namespace romp
