// The menu's store: the confirmation pop-up, the random skin purchases with their gift reveal, the
// advertisement offers and the turning preview of every skin on sale.
#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/menu/AdmobManager.h"
#include "game/menu/Menu.h"
#include "game/rules/Economy.h"
#include "game/session/SaveManager.h"

namespace romp {

void Menu::OpenPopUp(const std::string& title, const std::string& content, const std::string& confirmText,
                     PopUpType popUpType, std::function<void()> action) {
  if (popUp) popUp->SetActive(true);
  if (popUpTitle) popUpTitle->SetText(title);
  if (popUpContent) popUpContent->SetText(content);
  if (popUpType != PopUpType::Regular) {
    if (popUpConfirmText) popUpConfirmText->Owner().SetActive(false);
    if (popUpConfirmPriceText) {
      popUpConfirmPriceText->Owner().SetActive(true);
      popUpConfirmPriceText->SetText(confirmText);
    }
    if (popUpCoin) popUpCoin->SetActive(popUpType == PopUpType::Coins);
    if (popUpGem) popUpGem->SetActive(popUpType == PopUpType::Gems);
  } else {
    if (popUpConfirmText) {
      popUpConfirmText->Owner().SetActive(true);
      popUpConfirmText->SetText(confirmText);
    }
    if (popUpConfirmPriceText) popUpConfirmPriceText->Owner().SetActive(false);
  }
  if (popUpConfirm) popUpConfirm->onClick.AddListener(std::move(action));
}

void Menu::ClosePopUp() {
  if (popUp) popUp->SetActive(false);
  if (popUpConfirm) popUpConfirm->onClick.RemoveAllListeners();
}

void Menu::BuyCommonSkin() {
  OpenPopUp(Localised("confirm"), Localised("unlockcommonskin"),
            std::to_string(Economy::PriceOf(Economy::Item::CommonSkin).amount), PopUpType::Coins,
            [this] { ConfirmPurchase(Skin::Type::Common); });
}

void Menu::BuyLegendarySkin() {
  OpenPopUp(Localised("confirm"), Localised("unlocklegendaryskin"),
            std::to_string(Economy::PriceOf(Economy::Item::LegendarySkin).amount), PopUpType::Gems,
            [this] { ConfirmPurchase(Skin::Type::Legendary); });
}

// The offers stay open while the ad plays; the reward handler closes them.
void Menu::BuyCoins() {
  OpenPopUp(Localised("freecoins"), Localised("watchadcoins"), Localised("yes"), PopUpType::Regular, [] {
    if (AdmobManager* ads = AdmobManager::Instance.Get()) ads->ShowStoreCoins();
  });
}

void Menu::BuyGems() {
  OpenPopUp(Localised("freegems"), Localised("watchadgems"), Localised("yes"), PopUpType::Regular, [] {
    if (AdmobManager* ads = AdmobManager::Instance.Get()) ads->ShowStoreGems();
  });
}

void Menu::BuyPoison() {
  OpenPopUp(Localised("comingsoon"), Localised("rememberupdate"), Localised("ok"), PopUpType::Regular,
            [this] { ClosePopUp(); });
}

void Menu::ConfirmPurchase(Skin::Type type) {
  const bool coins = type == Skin::Type::Common;
  const Economy::Item item = coins ? Economy::Item::CommonSkin : Economy::Item::LegendarySkin;
  ClosePopUp();
  SaveManager* saves = SaveManager::Instance.Get();
  if (!saves) return;
  // Funds first: a player who owns every skin of the kind but cannot pay is offered the ad.
  if (!Economy::CanAfford(saves->saveData, item)) {
    OpenPopUp(Localised("funds"), Localised(coins ? "watchadcoins" : "watchadgems"), Localised("yes"),
              PopUpType::Regular,
              coins ? std::function<void()>([] {
                if (AdmobManager* ads = AdmobManager::Instance.Get()) ads->ShowFreeCoins();
              })
                    : std::function<void()>([] {
                        if (AdmobManager* ads = AdmobManager::Instance.Get()) ads->ShowFreeGemsAD();
                      }));
    return;
  }
  const Skin* drawn = GetLockedSkin(type);
  if (!drawn) {
    OpenPopUp(Localised("congrat"), Localised(coins ? "allcommonskins" : "alllegendaryskins"),
              Localised("ok"), PopUpType::Regular, [this] { ClosePopUp(); });
    return;
  }
  // The price and the skin go into one write, before anything is shown: a crash at any point of the
  // reveal keeps both, and no moment exists in which the price is stored without the skin.
  if (Economy::Apply(*saves, Economy::Purchase(item, drawn->id)).status == Economy::Status::Short) return;
  UpdateStatsUI();
  gift_ = StartRoutine(OpenGift(*drawn));
}

const Skin* Menu::GetLockedSkin(Skin::Type type) const {
  if (!giftPagePlayer) return nullptr;
  std::vector<const Skin*> candidates;
  for (const Skin& skin : giftPagePlayer->skins) {
    if (skin.type == type && !skin.IsUnlocked()) candidates.push_back(&skin);
  }
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

Routine Menu::OpenGift(Skin skin) {
  PlayMoneyClip();
  if (player) player->Owner().SetActive(false);
  if (giftAnimator) giftAnimator->Owner().SetActive(true);
  if (storePage) storePage->SetActive(false);
  if (giftPage) giftPage->SetActive(true);
  if (giftPagePlayer) giftPagePlayer->SetSkin(giftPagePlayer->GetSkinByID(skin.id));
  // The name waits for the box to open.
  if (giftSkinNameText) {
    giftSkinNameText->SetText(skin.name);
    giftSkinNameText->Owner().SetActive(false);
  }
  if (giftTapHint) giftTapHint->SetActive(true);

  // The skin is owned already (saved with its price); its tile heads the grid of owned skins.
  const Skin* own = player ? player->GetSkinByID(skin.id) : nullptr;
  if (unlockedHolder) {
    if (SkinButton* tile = MakeTile(own ? *own : skin, *unlockedHolder)) {
      tile->GetTransform().SetAsFirstSibling();
      giftSkinButton = tile;
    }
  }

  // A finger or the mouse held down opens the box, also one held since before the page appeared. The
  // keyboard and the pad count from the next frame, so the key that confirmed the purchase does not.
  const int64_t shownAt = Time::FrameCount();
  const auto opened = [shownAt] {
    const Input& input = Input::Get();
    if (input.PointerHeld()) return true;
    return Time::FrameCount() > shownAt && (input.GetButtonDown("Submit") || input.GetButtonDown("Jump"));
  };
  while (!opened()) co_await WaitNextFrame{};
  if (giftAnimator) giftAnimator->SetTrigger("Open");
  if (giftTapHint) giftTapHint->SetActive(false);
  co_await WaitSeconds{0.4f};

  if (musicSource && confettiClip) musicSource->PlayOneShot(confettiClip, 0.5f);
  if (giftConfetti) giftConfetti->Play();
  if (giftSkinNameText) giftSkinNameText->Owner().SetActive(true);
  if (giftPagePlayer && giftPagePlayer->animator) giftPagePlayer->animator->SetTrigger("Celebrate");
  co_await WaitSeconds{1.0f};

  if (useButton) useButton->Owner().SetActive(true);
  if (giftBackButton) giftBackButton->SetActive(true);
}

Routine Menu::StoreUI() {
  int c = -1, l = -1;
  for (;;) {
    while (!(storePage && storePage->ActiveSelf())) co_await WaitNextFrame{};
    if (!commonSkins.empty()) {
      c = (c + 1) % static_cast<int>(commonSkins.size());
      if (common) common->sprite = commonSkins[static_cast<size_t>(c)].sprite;
    }
    if (!legendarySkins.empty()) {
      l = (l + 1) % static_cast<int>(legendarySkins.size());
      if (legendary) legendary->sprite = legendarySkins[static_cast<size_t>(l)].sprite;
    }
    const auto apply = [this](float width, float alpha) {
      for (Image* picture : {common.Get(), legendary.Get()}) {
        if (picture) picture->GetTransform().localScale = Vec3(width, 1.0f, 1.0f);
      }
      for (Image* star : {star1.Get(), star2.Get()}) {
        if (star) star->color = Color(1.0f, 1.0f, 1.0f, alpha);
      }
    };
    float t = 0.0f;
    // Turn in: the pictures widen from nothing in about a third of a second and the sparkles fade in.
    while (t < 1.0f) {
      t += Time::DeltaTime() * 3.0f;
      apply(std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f), std::clamp(t, 0.0f, 1.0f));
      co_await WaitNextFrame{};
    }
    co_await WaitSeconds{0.25f};
    // Turn out.
    t = 0.0f;
    do {
      t += Time::DeltaTime() * 3.0f;
      apply(1.0f - std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f), 1.0f - std::clamp(t, 0.0f, 1.0f));
      co_await WaitNextFrame{};
    } while (t < 1.0f);
    co_await WaitNextFrame{};
  }
}

}  // namespace romp
