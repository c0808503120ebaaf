#include "game/frontend/AdmobManager.h"

#include "engine/ads/AdProvider.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"

namespace romp {

Ref<AdmobManager> AdmobManager::Instance;

void AdmobManager::OnCreate() {
  ClaimSingleton(*this, Instance);
}

void AdmobManager::OnStart() {
  // A copy that gave way at creation still starts in that frame, before its object goes.
  if (!IsInstance()) return;
  AdProvider::Get().Initialize([] {});
  interstitialAd_ = CreateAndLoadIntertitialAd(interstitialID, &AdmobManager::OnIntertitalClosed);
}

void AdmobManager::OnUpdate() {
  if (!IsInstance()) return;
  AdProvider::Get().Update(Time::UnscaledDeltaTime());
}

std::unique_ptr<AdPlacement> AdmobManager::CreateAndLoadIntertitialAd(const std::string& adUnitId,
                                                                      Handler onClosed) {
  std::unique_ptr<AdPlacement> ad =
      AdProvider::Get().CreatePlacement(AdPlacement::Format::Interstitial, adUnitId);
  // The placement dies with this manager, and its queued events with it, so `this` is safe here.
  ad->Handlers().closed = [this, onClosed] { (this->*onClosed)(); };
  ad->Load();
  return ad;
}

void AdmobManager::OnIntertitalClosed() {
  // Replacing the placement inside its own event is safe: the delivery holds its handlers until it returns.
  interstitialAd_ = CreateAndLoadIntertitialAd(interstitialID, &AdmobManager::OnIntertitalClosed);
  // Cleared last, so code that waits on this flag finds the fresh placement already in its slot.
  IsIntertitialShowing = false;
}

}  // namespace romp
