/*
 * Mirrors the local ad provider's current card on screen, polling it once a frame. The provider
 * owns the countdown and whether the card has finished; the page keeps only its animation clock,
 * the last number shown and whether a card was up the frame before. OnUpdate uses that flag to set
 * the page up when a card appears and to hide it when the card goes. Close merely asks the
 * provider, so the page disappears on a later poll.
 */
#include "game/round/AdCardPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/session/LanguageManager.h"

namespace romp {

Ref<AdCardPage> AdCardPage::Instance;

void AdCardPage::OnCreate() {
  // A page that comes with a later copy of the advertisement manager goes with it.
  if (!Instance) Instance = this;
  if (card) card->SetActive(false);
  if (closeButton) closeButton->onClick.AddListener([this] { Close(); });
}

// Null with any other provider, which the callers treat as no card being up.
LocalAdProvider* AdCardPage::Provider() const {
  return dynamic_cast<LocalAdProvider*>(&AdProvider::Get());
}

bool AdCardPage::IsShown() const {
  return card && card->ActiveSelf();
}

bool AdCardPage::WaitsForClose() const {
  const LocalAdProvider* provider = Provider();
  const std::optional<LocalAdProvider::Card> up = provider ? provider->ShowingCard() : std::nullopt;
  return up && up->finished;
}

void AdCardPage::Close() {
  // Without a card up this does nothing, so repeated calls do not reach the provider.
  if (LocalAdProvider* provider = Provider(); provider && provider->ShowingCard()) provider->CloseCard();
}

void AdCardPage::Localise(bool rewarded) {
  if (rewardText) rewardText->Owner().SetActive(rewarded);
}

void AdCardPage::OnUpdate() {
  // The page of a later copy of the manager lives one frame only; the first page shows the cards.
  if (Instance.Get() != this) return;
  const LocalAdProvider* provider = Provider();
  const std::optional<LocalAdProvider::Card> up = provider ? provider->ShowingCard() : std::nullopt;
  if (!up) {
    if (wasUp_ && card) card->SetActive(false);
    wasUp_ = false;
    return;
  }
  const bool rewarded = up->format == AdPlacement::Format::Rewarded;
  if (!wasUp_) {
    wasUp_ = true;
    shownFor_ = 0.0f;
    // No countdown shows -1, so the texts are written on the card's first frame.
    lastSeconds_ = -1;
    if (card) card->SetActive(true);
    Localise(rewarded);
  }
  // Unscaled time keeps the animation running while the game's time scale is zero.
  const float dt = Time::UnscaledDeltaTime();
  shownFor_ += dt;

  const LanguageManager* words = LanguageManager::Instance.Get();
  const auto text = [words](const char* key) {
    return words ? words->Text(key) : std::string(LanguageManager::kErrorText);
  };
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(up->secondsLeft));
  if (seconds != lastSeconds_) {
    lastSeconds_ = seconds;
    if (countdownText) countdownText->SetText(std::to_string(seconds));
    if (rewardText) {
      rewardText->SetText(up->finished ? text("adrewarded")
                                       : text("adrewardin") + " " + std::to_string(seconds) + " s");
    }
  }
  if (countdown) countdown->SetActive(!up->finished);
  if (closeButton && closeButton->Owner().ActiveSelf() != up->finished)
    closeButton->Owner().SetActive(up->finished);
  // With 5 s left of 20 the bar is 0.75 full; a card without a duration shows a full bar instead
  // of dividing by zero.
  if (progress) progress->fillAmount = up->duration > 0.0f ? 1.0f - up->secondsLeft / up->duration : 1.0f;

  // The card springs in, the title bounces, the icons bob in a wave and the sparkles turn.
  if (panel) {
    const float t = std::clamp(shownFor_ / 0.35f, 0.0f, 1.0f);
    // Starts at 0 (scale 0.7), overshoots to about 1.12 (scale 1.04) near t = 0.35 and settles;
    // from t = 1 the exact 1 replaces the small remainder.
    const float spring = 1.0f - std::exp(-6.0f * t) * std::cos(9.0f * t);
    const float s = 0.7f + 0.3f * (t >= 1.0f ? 1.0f : spring);
    panel->GetTransform().localScale = Vec3(s, s, 1.0f);
  }
  const float clock = shownFor_;
  if (title) {
    const float bounce = 1.0f + 0.05f * std::sin(clock * 5.0f);
    title->localScale = Vec3(bounce, bounce, 1.0f);
  }
  for (size_t i = 0; i < bobbers.size(); ++i) {
    // Each icon trails the one before by 0.8 radians, which makes the wave. y is overwritten, so
    // the icons swing around y = 0 of their parent.
    if (Transform* b = bobbers[i].Get())
      b->localPosition.y = -14.0f * std::sin(clock * 4.0f - 0.8f * float(i));
  }
  for (size_t i = 0; i < spinners.size(); ++i) {
    if (Transform* s = spinners[i].Get()) {
      // Odd sparkles turn the other way and slower; their size swings between 0.5 and 1.
      s->localRotation = Euler(0.0f, 0.0f, clock * (i % 2 ? -70.0f : 90.0f));
      const float twinkle = 0.75f + 0.25f * std::sin(clock * 3.0f + float(i));
      s->localScale = Vec3(twinkle, twinkle, 1.0f);
    }
  }

  // Keys: the back key closes at any time (early: no reward), Enter closes an ad that has ended.
  const Input& input = Input::Get();
  // Submit counts only once the card has finished, so Enter cannot forfeit a reward.
  if (input.GetButtonDown("Cancel") || (up->finished && input.GetButtonDown("Submit"))) Close();
}

}  // namespace romp
