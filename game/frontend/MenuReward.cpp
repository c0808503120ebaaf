// The reward page: a finished tournament's rounds turned into coins, gems, trophies and a crown.
#include <cstdint>

#include "game/frontend/Balance.h"
#include "game/frontend/CountUpText.h"
#include "game/frontend/Menu.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"

namespace romp {
namespace {

struct Totals {
  int64_t coins = 0, gems = 0, trophies = 0;
};

// What one round pays, whatever its level: a qualified round twice what an eliminating one does.
Totals RoundReward(LevelResult::Result result) {
  return result == LevelResult::Result::Win ? Totals{100, 5, 10} : Totals{50, 2, 5};
}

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
  if (!levels || levels->levelResults.empty()) return;

  Totals total;
  for (const LevelResult& round : levels->levelResults) {
    const Totals r = RoundReward(round.result);
    total.coins += r.coins;
    total.gems += r.gems;
    total.trophies += r.trophies;
  }
  const LevelResult& last = levels->levelResults.back();
  const bool won = last.result == LevelResult::Result::Win && last.levelInfo.type == LevelInfo::Type::End;
  levels->levelResults.clear();
  levels->profiles.clear();

  // Paid and stored, the crown with the three totals in one write, before anything is shown.
  if (SaveManager* saves = SaveManager::Instance.Get()) {
    SaveData& record = saves->saveData;
    if (won) record.crowns = AddToBalance(record.crowns, 1);
    record.coins = AddToBalance(record.coins, total.coins);
    record.gems = AddToBalance(record.gems, total.gems);
    record.trophies = AddToBalance(record.trophies, total.trophies);
    saves->Save();
  }

  if (musicSource) {
    musicSource->track = rewardClip;
    musicSource->Play();
  }
  if (player && player->animator) player->animator->SetTrigger("Dance");
  TurnCharacter(kPlayYaw);
  if (mainPage) mainPage->SetActive(false);
  if (rewardPage) rewardPage->SetActive(true);
  if (won && crown) crown->SetActive(true);
  ShowTotal(rewardCoinsText.Get(), AddToBalance(0, total.coins));
  ShowTotal(rewardGemsText.Get(), AddToBalance(0, total.gems));
  ShowTotal(rewardTrophiesText.Get(), AddToBalance(0, total.trophies));
  // The counts beneath the page already show the new balances.
  UpdateStatsUI();
}

}  // namespace romp
