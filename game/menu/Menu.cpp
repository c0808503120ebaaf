/*
 * Runs the menu by switching page objects on and off, while keeping the character, the name and
 * the saved counts in step. OnStart fills the pages from the save; after that the page methods
 * only set yaw_, and OnUpdate turns the character toward it. There is no stack of pages: Back
 * looks at which page is active, and skinPageOpened remembers that the skin page is still open
 * under the store.
 */
#include "game/menu/Menu.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/menu/CountUpText.h"
#include "game/session/LanguageManager.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

// Tests the page's own switch; a page that is not set counts as closed.
bool Shown(const Ref<SceneObject>& page) {
  return page && page->ActiveSelf();
}

void SetShown(const Ref<SceneObject>& page, bool shown) {
  if (page) page->SetActive(shown);
}

}  // namespace

Ref<Menu> Menu::Instance;

void Menu::OnCreate() {
  Instance = this;
  // Also published under the base type, so a caller that knows only MenuRewardTarget can reach
  // Reward.
  MenuRewardTarget::Instance = this;
}

void Menu::OnStart() {
  // The menu's character stands close to the camera: a short shadow range keeps its shadow crisp.
  RenderSettings::Get().shadowDistance = 5.0f;
  if (player) {
    yaw_ = kMainYaw;
    // Set directly, so the menu doesn't open with the character still turning.
    player->Owner().GetTransform().localRotation = Euler(0.0f, yaw_, 0.0f);
  }
  if (SaveManager* saves = SaveManager::Instance.Get()) {
    if (nameInput) nameInput->SetText(saves->saveData.playerName);
  }
  // The field keeps to its character limit, so the shown and remembered name is the field's.
  const std::string name = nameInput ? nameInput->GetText() : std::string();
  if (nameText) nameText->SetText(name);
  Player::PlayerName = name;
  UpdateStatsUI();
  if (useButton) SetLabel(*useButton, "use");
  SetupSkin();
  StartRoutine(StoreUI());
}

void Menu::OnUpdate() {
  if (player) {
    Transform& t = player->Owner().GetTransform();
    // The exponential makes the turn independent of frame rate: at a sharpness of 10, a 0.1 s
    // frame covers 1 - 1/e, about 63% of the remaining angle, and two 0.05 s frames cover the
    // same.
    t.localRotation =
        Slerp(t.localRotation, Euler(0.0f, yaw_, 0.0f), 1.0f - std::exp(-turnSharpness * Time::DeltaTime()));
  }
  if (wallet) {
    // Derived from the pages each frame, so no page method has to switch the wallet itself.
    const bool show = Shown(mainPage) || Shown(skinPage) || Shown(storePage);
    if (wallet->ActiveSelf() != show) wallet->SetActive(show);
  }
}

void Menu::TurnCharacter(float yaw) {
  yaw_ = yaw;
}

std::string Menu::Localised(const std::string& key) const {
  const LanguageManager* languages = LanguageManager::Instance.Get();
  return languages ? languages->Text(key) : std::string(LanguageManager::kErrorText);
}

void Menu::SetLabel(Button& button, const std::string& key) {
  if (romp::Text* label = button.Owner().GetComponentInChildren<romp::Text>(true))
    TranslateText::Show(*label, key);
}

void Menu::SetCount(romp::Text* text, int32_t value, bool roll) {
  if (!text) return;
  if (CountUpText* counter = text->Owner().GetComponent<CountUpText>()) {
    if (roll) {
      counter->RollTo(value);
    } else {
      counter->Show(value);
    }
    // The counter writes the text itself; falling through would put the final number up before the
    // roll.
    return;
  }
  text->SetText(std::to_string(value));
}

void Menu::UpdateStatsUI() {
  const SaveManager* saves = SaveManager::Instance.Get();
  // Leaving here keeps statsShown_ false, so the first counts really written still appear without
  // a roll.
  if (!saves) return;
  const SaveData& r = saves->saveData;
  // The first counts appear as they are; later changes roll up (or down) to the new value.
  const bool roll = statsShown_;
  SetCount(coinsText.Get(), r.coins, roll);
  SetCount(gemsText.Get(), r.gems, roll);
  SetCount(trophiesText.Get(), r.trophies, roll);
  SetCount(profileTrophiesText.Get(), r.trophies, roll);
  SetCount(crownText.Get(), r.crowns, roll);
  SetCount(profileCrownText.Get(), r.crowns, roll);
  statsShown_ = true;
}

void Menu::OpenProfile(bool value) {
  SetShown(profilePopUp, value);
}

void Menu::SkinPage() {
  SetShown(mainPage, false);
  SetShown(skinPage, true);
  skinPageOpened = true;
  TurnCharacter(kSkinPageYaw);
}

void Menu::StorePage() {
  SetShown(mainPage, false);
  SetShown(storePage, true);
}

void Menu::Play() {
  LevelManager* levels = LevelManager::Instance.Get();
  // Checked before any page changes, so a failed start leaves the main page usable.
  if (!levels) {
    Log::Error("no level sequence in the menu scene; the tournament cannot start");
    return;
  }
  SetShown(mainPage, false);
  SetShown(loadPage, true);
  levels->LoadNextLevel(LevelInfo::Type::Beginning, 1.0f, false);
  if (player && player->animator) player->animator->SetFloat("Move", 1.0f);
  TurnCharacter(kPlayYaw);
}

void Menu::ChangeName() {
  if (!nameInput) return;
  // The default goes into the field itself, so the field, the label, Player::PlayerName and the
  // save all get the same name.
  if (nameInput->GetText().empty()) nameInput->SetText(kDefaultName);
  const std::string& name = nameInput->GetText();
  Player::PlayerName = name;
  if (SaveManager* saves = SaveManager::Instance.Get()) {
    saves->saveData.playerName = name;
    saves->Save();
  }
  if (nameText) nameText->SetText(name);
}

void Menu::Back() {
  // The store is tested first because the skin page may still be active beneath it; the other
  // order would close the lower page and leave the store up.
  if (Shown(storePage)) {
    SetShown(storePage, false);
    // Coming from the skin page, that page was never hidden, so this leaves it as it was and the
    // main page stays hidden.
    SetShown(skinPageOpened ? skinPage : mainPage, true);
    return;
  }
  if (Shown(skinPage)) {
    SetShown(skinPage, false);
    skinPageOpened = false;
    SetShown(mainPage, true);
    TurnCharacter(kMainYaw);
    // An unconfirmed preview is dropped: the worn skin goes back on and the marker back to its tile.
    if (SkinButton* worn = currentSkinButton.Get()) {
      if (player) player->SetSkin(player->GetSkinByID(worn->GetSkin().id));
      // The old marker goes off before the worn one goes on. When both are the same tile, this
      // order leaves it marked.
      if (SkinButton* previewed = currentPreviewSkinButton.Get(); previewed && previewed->selector) {
        previewed->selector->SetActive(false);
      }
      currentPreviewSkinButton = worn;
      if (worn->selector) worn->selector->SetActive(true);
    }
    // The worn skin is on show again, so there is nothing to select.
    if (selectButton) {
      selectButton->SetInteractable(false);
      SetLabel(*selectButton, "selected");
    }
    return;
  }
  if (Shown(rewardPage)) {
    SetShown(rewardPage, false);
    SetShown(mainPage, true);
    TurnCharacter(kMainYaw);
    if (player) {
      // Off and on again puts the animator back in its default state, which ends the dance.
      player->Owner().SetActive(false);
      player->Owner().SetActive(true);
    }
    if (musicSource) {
      // ShowRewardPage put the reward music on this source, so the menu track has to be set again
      // before playing.
      musicSource->track = menuClip;
      musicSource->Play();
    }
    return;
  }
  if (Shown(giftPage)) {
    SetShown(storePage, true);
    SetShown(giftPage, false);
    if (player) player->Owner().SetActive(true);
    if (giftAnimator) giftAnimator->Owner().SetActive(false);
    if (useButton) {
      // Hidden and reset to its starting label, ready for the next gift.
      useButton->Owner().SetActive(false);
      useButton->SetInteractable(true);
      SetLabel(*useButton, "use");
    }
    SetShown(giftBackButton, false);
    return;
  }
}

void Menu::PlayMoneyClip() {
  if (musicSource && moneyClip) musicSource->PlayOneShot(moneyClip, 1.0f);
}

}  // namespace romp
