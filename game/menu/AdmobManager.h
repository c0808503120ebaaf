#pragma once
// The advertisement placements of the whole run, on the engine's advertising provider: four rewarded
// placements (free coins and gems, offered when a skin is out of reach; store coins and gems, offered by
// the store's buttons) that pay 100 coins or 5 gems when watched to the end, and the interstitial that
// the level sequence shows between rounds. Every shown ad is followed by a new request for the next one.
// The provider's events are handled on the main thread, in this manager's per-frame step. The page that
// shows our own provider's ads (AdCardPage) sits on a child of this object, so it lives as long.
#include <memory>
#include <string>

#include "engine/ads/AdPlacement.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/rules/Economy.h"
#include "game/session/Interstitials.h"

namespace romp {

class AdmobManager : public Interstitials {
 public:
  // The one advertisement manager; set by the first copy at creation, never cleared.
  static Ref<AdmobManager> Instance;

  // The ad unit identifiers the game ships with ("account/unit"), one per placement.
  static constexpr const char* kShippedFreeCoinsID = "romp-local/1001";
  static constexpr const char* kShippedFreeGemsID = "romp-local/1002";
  static constexpr const char* kShippedStoreCoinsID = "romp-local/1003";
  static constexpr const char* kShippedStoreGemsID = "romp-local/1004";
  static constexpr const char* kShippedInterstitialID = "romp-local/1005";

  // Ad unit identifiers of the five placements, settings of the build: the settings file's "adUnits"
  // entry of the same name ("freeCoins", "freeGems", "storeCoins", "storeGems", "interstitial") when it
  // gives one, else the shipped one.
  std::string freeCoinsID = Settings::Get().AdUnitId("freeCoins", kShippedFreeCoinsID);
  std::string freeGemsID = Settings::Get().AdUnitId("freeGems", kShippedFreeGemsID);
  std::string storeCoinsID = Settings::Get().AdUnitId("storeCoins", kShippedStoreCoinsID);
  std::string storeGemsID = Settings::Get().AdUnitId("storeGems", kShippedStoreGemsID);
  std::string interstitialID = Settings::Get().AdUnitId("interstitial", kShippedInterstitialID);

  // The current placements (null before start); each is replaced by a fresh one after every close.
  AdPlacement* InterstitialAd() const override { return interstitialAd_.get(); }
  // True while our own provider's card waits for its close control.
  bool WaitsForClose() const override;
  AdPlacement* FreeCoinsAD() const { return freeCoinsAD_.get(); }
  AdPlacement* FreeGemsAD() const { return freeGemsAD_.get(); }
  AdPlacement* StoreCoinsAD() const { return storeCoinsAD_.get(); }
  AdPlacement* StoreGemsAD() const { return storeGemsAD_.get(); }

  // Each shows its placement's ad when one is loaded, and does nothing otherwise.
  void ShowFreeCoins();
  void ShowFreeGemsAD();
  void ShowStoreCoins();
  void ShowStoreGems();

  void OnCreate() override;
  // Initialises the provider and creates and loads the five placements.
  void OnStart() override;
  // Drives the provider: its events are handled here, on the main thread.
  void OnUpdate() override;

 private:
  using Handler = void (AdmobManager::*)();

  std::unique_ptr<AdPlacement> CreateAndLoadRewardedAd(const std::string& adUnitId, Handler onReward,
                                                       Handler onClosed);
  std::unique_ptr<AdPlacement> CreateAndLoadIntertitialAd(const std::string& adUnitId, Handler onClosed);
  void Show(AdPlacement* ad);
  void OnFreeCoinsReward();
  void OnFreeGemsReward();
  void OnFreeCoinsClosed();
  void OnFreeGemsClosed();
  void OnStoreCoinsClosed();
  void OnStoreGemsClosed();
  void OnIntertitalClosed();
  // Adds to one balance, saves and tells the menu (closes the offer, refreshes the counts, money sound).
  void Pay(Economy::Currency currency);
  bool IsInstance() const { return Instance.Get() == this; }

  std::unique_ptr<AdPlacement> freeCoinsAD_;
  std::unique_ptr<AdPlacement> freeGemsAD_;
  std::unique_ptr<AdPlacement> storeCoinsAD_;
  std::unique_ptr<AdPlacement> storeGemsAD_;
  std::unique_ptr<AdPlacement> interstitialAd_;
};

}  // namespace romp
