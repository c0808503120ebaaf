#pragma once
// The advertisement placements of the whole run, on the engine's advertising provider. For now it owns
// only the interstitial that the level sequence shows between rounds; the four rewarded placements
// (free and store coins and gems) come with the store, their identifiers are here already.
#include <memory>
#include <string>

#include "engine/ads/AdPlacement.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace romp {

class AdmobManager : public Behaviour {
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

  // True from the moment an interstitial is shown until its close is reported. The level sequence sets
  // it before showing; the interstitial's closed handler clears it.
  bool IsIntertitialShowing = false;

  // The current interstitial placement (null before start); replaced by a fresh one after every close.
  AdPlacement* InterstitialAd() const { return interstitialAd_.get(); }

  void OnCreate() override;
  // Initialises the provider and creates and loads the interstitial.
  void OnStart() override;
  // Drives the provider: its events are handled here, on the main thread.
  void OnUpdate() override;

 private:
  using Handler = void (AdmobManager::*)();

  std::unique_ptr<AdPlacement> CreateAndLoadIntertitialAd(const std::string& adUnitId, Handler onClosed);
  void OnIntertitalClosed();
  bool IsInstance() const { return Instance.Get() == this; }

  std::unique_ptr<AdPlacement> interstitialAd_;
};

}  // namespace romp
