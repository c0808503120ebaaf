// The reward page: a finished tournament's rounds turned into coins, gems, trophies and a crown.
#include <cstdint>
#include <string>

#include "game/menu/CountUpText.h"
#include "game/menu/Menu.h"
#include "game/menu/WatchAgain.h"
#include "game/rules/Economy.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"

namespace romp {
namespace {

// The totals roll up from nothing on the reward page.
void ShowTotal(Text* text, int32_t value) {
  if (!text) return;
  if (CountUpText* counter = text->Owner().GetComponent<CountUpText>()) {
    counter->RollFrom(0, value);
  } else {
    text->SetText(std::to_string(value));
  }
}

}  // namespace

void Menu::Reward() {
  WatchAgain* watch = WatchAgain::Instance.Get();
  // Back from a round watched again: the page as it was, and nothing paid.
  if (const auto shown = watch ? watch->TakeReturn() : std::nullopt) {
    ShowRewardPage(shown->coins, shown->gems, shown->trophies, shown->won);
    return;
  }
  LevelManager* levels = LevelManager::Instance.Get();
  // Only a finished tournament pays: a second call, or a menu reached without one, shows nothing.
  if (!levels || levels->tournament.LevelResults().empty()) return;

  const Economy::Change total = Economy::TournamentReward(levels->tournament);
  const bool won = total.crowns > 0;
  levels->tournament.Clear();

  // Paid and stored, the crown with the three totals in one write, before anything is shown.
  if (SaveManager* saves = SaveManager::Instance.Get()) Economy::Apply(*saves, total);
  const int32_t coins = Economy::AddToBalance(0, total.coins), gems = Economy::AddToBalance(0, total.gems),
                trophies = Economy::AddToBalance(0, total.trophies);
  if (watch) watch->Paid({coins, gems, trophies, won});
  ShowRewardPage(coins, gems, trophies, won);
}

void Menu::ShowRewardPage(int32_t coins, int32_t gems, int32_t trophies, bool won) {
  if (musicSource) {
    musicSource->track = rewardClip;
    musicSource->Play();
  }
  if (player && player->animator) player->animator->SetTrigger("Dance");
  TurnCharacter(kPlayYaw);
  if (mainPage) mainPage->SetActive(false);
  if (rewardPage) rewardPage->SetActive(true);
  if (won && crown) crown->SetActive(true);
  ShowTotal(rewardCoinsText.Get(), coins);
  ShowTotal(rewardGemsText.Get(), gems);
  ShowTotal(rewardTrophiesText.Get(), trophies);
  const WatchAgain* watch = WatchAgain::Instance.Get();
  const int rounds = watch ? watch->Rounds() : 0;
  for (size_t i = 0; i < watchAgainButtons.size(); ++i) {
    if (Button* b = watchAgainButtons[i].Get()) b->Owner().SetActive(static_cast<int>(i) < rounds);
  }
  // The counts beneath the page already show the new balances.
  UpdateStatsUI();
}

void Menu::WatchRound(int i) {
  WatchAgain* watch = WatchAgain::Instance.Get();
  if (!watch || !watch->Watch(i)) return;
  // The page stays up, still, until the round's scene replaces the menu.
  for (const Ref<Button>& b : watchAgainButtons) {
    if (b) b->SetInteractable(false);
  }
}

}  // namespace romp
