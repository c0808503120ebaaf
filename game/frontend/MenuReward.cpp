// The reward page: a finished tournament's rounds turned into coins, gems, trophies and a crown.
#include <cstdint>
#include <string>

#include "game/frontend/CountUpText.h"
#include "game/frontend/Menu.h"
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
  LevelManager* levels = LevelManager::Instance.Get();
  // Only a finished tournament pays: a second call, or a menu reached without one, shows nothing.
  if (!levels || levels->tournament.LevelResults().empty()) return;

  const Economy::Change total = Economy::TournamentReward(levels->tournament);
  const bool won = total.crowns > 0;
  levels->tournament.Clear();

  // Paid and stored, the crown with the three totals in one write, before anything is shown.
  if (SaveManager* saves = SaveManager::Instance.Get()) Economy::Apply(*saves, total);

  if (musicSource) {
    musicSource->track = rewardClip;
    musicSource->Play();
  }
  if (player && player->animator) player->animator->SetTrigger("Dance");
  TurnCharacter(kPlayYaw);
  if (mainPage) mainPage->SetActive(false);
  if (rewardPage) rewardPage->SetActive(true);
  if (won && crown) crown->SetActive(true);
  ShowTotal(rewardCoinsText.Get(), Economy::AddToBalance(0, total.coins));
  ShowTotal(rewardGemsText.Get(), Economy::AddToBalance(0, total.gems));
  ShowTotal(rewardTrophiesText.Get(), Economy::AddToBalance(0, total.trophies));
  // The counts beneath the page already show the new balances.
  UpdateStatsUI();
}

}  // namespace romp
