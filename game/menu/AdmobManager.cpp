/*
 * Owns five ad placements and connects their events to the game's balances and menu. OnStart
 * creates and loads them, the Show methods present one if it has loaded, and OnUpdate drives the
 * provider that delivers the events. A reward event goes through Pay, while a close event replaces
 * the used placement with a newly loading one. Payment therefore depends on the reward event
 * alone, and closing an ad pays nothing. The per-frame work runs only on the copy that holds
 * Instance.
 */
#include "game/menu/AdmobManager.h"

#include "engine/ads/AdProvider.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"
#include "game/round/AdCardPage.h"
#include "game/menu/Menu.h"
#include "game/rules/Economy.h"
#include "game/session/SaveManager.h"

namespace romp {

Ref<AdmobManager> AdmobManager::Instance;

void AdmobManager::OnCreate() {
  // Only the copy that wins the claim is published through the base class as well, so both
  // Instance pointers name the same manager.
  if (ClaimSingleton(*this, Instance)) Interstitials::Instance = this;
}

bool AdmobManager::WaitsForClose() const {
  // Without a card page there is nothing to wait for, so the answer is false.
  const AdCardPage* card = AdCardPage::Instance.Get();
  return card && card->WaitsForClose();
}

void AdmobManager::OnStart() {
  // A copy that gave way at creation still starts in that frame, before its object goes.
  if (!IsInstance()) return;
  AdProvider::Get().Initialize([] {});
  freeCoinsAD_ = CreateAndLoadRewardedAd(freeCoinsID, &AdmobManager::OnFreeCoinsReward,
                                         &AdmobManager::OnFreeCoinsClosed);
  freeGemsAD_ =
      CreateAndLoadRewardedAd(freeGemsID, &AdmobManager::OnFreeGemsReward, &AdmobManager::OnFreeGemsClosed);
  // The store placements share the reward handlers of the free ones, so both pay the same. Their
  // close handlers must differ, because each one refills its own member.
  storeCoinsAD_ = CreateAndLoadRewardedAd(storeCoinsID, &AdmobManager::OnFreeCoinsReward,
                                          &AdmobManager::OnStoreCoinsClosed);
  storeGemsAD_ =
      CreateAndLoadRewardedAd(storeGemsID, &AdmobManager::OnFreeGemsReward, &AdmobManager::OnStoreGemsClosed);
  interstitialAd_ = CreateAndLoadIntertitialAd(interstitialID, &AdmobManager::OnIntertitalClosed);
}

void AdmobManager::OnUpdate() {
  if (!IsInstance()) return;
  // Unscaled time keeps the ads running at normal speed when the game's time scale is changed or
  // set to zero.
  AdProvider::Get().Update(Time::UnscaledDeltaTime());
}

std::unique_ptr<AdPlacement> AdmobManager::CreateAndLoadRewardedAd(const std::string& adUnitId,
                                                                   Handler onReward, Handler onClosed) {
  std::unique_ptr<AdPlacement> ad =
      AdProvider::Get().CreatePlacement(AdPlacement::Format::Rewarded, adUnitId);
  // The placement dies with this manager, and its queued events with it, so `this` is safe here.
  ad->Handlers().rewarded = [this, onReward](const AdReward&) { (this->*onReward)(); };
  ad->Handlers().closed = [this, onClosed] { (this->*onClosed)(); };
  ad->Load();
  return ad;
}

std::unique_ptr<AdPlacement> AdmobManager::CreateAndLoadIntertitialAd(const std::string& adUnitId,
                                                                      Handler onClosed) {
  std::unique_ptr<AdPlacement> ad =
      AdProvider::Get().CreatePlacement(AdPlacement::Format::Interstitial, adUnitId);
  ad->Handlers().closed = [this, onClosed] { (this->*onClosed)(); };
  ad->Load();
  return ad;
}

void AdmobManager::Show(AdPlacement* ad) {
  if (ad && ad->IsLoaded()) ad->Show();
}

void AdmobManager::ShowFreeCoins() {
  Show(freeCoinsAD_.get());
}
void AdmobManager::ShowFreeGemsAD() {
  Show(freeGemsAD_.get());
}
void AdmobManager::ShowStoreCoins() {
  Show(storeCoinsAD_.get());
}
void AdmobManager::ShowStoreGems() {
  Show(storeGemsAD_.get());
}

void AdmobManager::Pay(Economy::Currency currency) {
  // The payout is applied before the menu is touched, so UpdateStatsUI reads the new balance.
  // Saves and menu are tested separately: an ad that pays out while no menu exists is still
  // credited.
  if (SaveManager* saves = SaveManager::Instance.Get()) Economy::Apply(*saves, Economy::AdPayout(currency));
  if (Menu* menu = Menu::Instance.Get()) {
    menu->ClosePopUp();
    menu->UpdateStatsUI();
    menu->PlayMoneyClip();
  }
}

// The amount the provider reports is ignored: the game pays its own fixed amounts.
void AdmobManager::OnFreeCoinsReward() {
  Pay(Economy::Currency::Coins);
}
void AdmobManager::OnFreeGemsReward() {
  Pay(Economy::Currency::Gems);
}

// Replacing a placement inside its own event is safe: the delivery holds its handlers until it returns.
void AdmobManager::OnFreeCoinsClosed() {
  freeCoinsAD_ = CreateAndLoadRewardedAd(freeCoinsID, &AdmobManager::OnFreeCoinsReward,
                                         &AdmobManager::OnFreeCoinsClosed);
}
void AdmobManager::OnFreeGemsClosed() {
  freeGemsAD_ =
      CreateAndLoadRewardedAd(freeGemsID, &AdmobManager::OnFreeGemsReward, &AdmobManager::OnFreeGemsClosed);
}
void AdmobManager::OnStoreCoinsClosed() {
  storeCoinsAD_ = CreateAndLoadRewardedAd(storeCoinsID, &AdmobManager::OnFreeCoinsReward,
                                          &AdmobManager::OnStoreCoinsClosed);
}
void AdmobManager::OnStoreGemsClosed() {
  storeGemsAD_ =
      CreateAndLoadRewardedAd(storeGemsID, &AdmobManager::OnFreeGemsReward, &AdmobManager::OnStoreGemsClosed);
}

void AdmobManager::OnIntertitalClosed() {
  // The replacement is in place before the flag falls, so code that waits for the flag finds the
  // next placement through InterstitialAd(), though it may still be loading.
  interstitialAd_ = CreateAndLoadIntertitialAd(interstitialID, &AdmobManager::OnIntertitalClosed);
  IsIntertitialShowing = false;
}

}  // namespace romp
