// The menu's skin collection: the grid of owned and locked tiles, the preview on the character, the
// selection of the worn skin and the wearing of a skin just won.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/menu/Menu.h"
#include "game/session/SaveDataRepair.h"
#include "game/session/SaveManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

// Ids in the menu's lines are shown this far.
constexpr size_t kShownId = 24;

std::string ShownId(const std::string& id) {
  return QuotedForLog(id, kShownId);
}

// One line for every owned id that this game has no skin for, naming the first few.
std::string UnknownSkinsLine(const std::vector<std::string>& ids) {
  constexpr size_t kNamed = 3;
  const std::vector<std::string> first(ids.begin(),
                                       ids.begin() + static_cast<long>(std::min(ids.size(), kNamed)));
  return "the saved record owns " + std::to_string(ids.size()) + (ids.size() == 1 ? " skin" : " skins") +
         " this game does not have (" + NamedFew(first, ids.size(), kShownId) + "); " +
         (ids.size() == 1 ? "it stays" : "they stay") + " saved, without a tile";
}

}  // namespace

void Menu::FillTile(SkinButton& tile, const Skin& skin) const {
  const bool legendaryType = skin.type == Skin::Type::Legendary;
  tile.SetSkin(skin);
  if (tile.typeText) TranslateText::Show(*tile.typeText, legendaryType ? "legendary" : "common");
  if (tile.background) tile.background->sprite = legendaryType ? legendaryColorBox : commonColorBox;
  if (tile.icon) tile.icon->sprite = skin.sprite;
  if (tile.nameText) tile.nameText->SetText(skin.name);
  if (tile.state) tile.state->SetEnabled(false);
  if (tile.selector) tile.selector->SetActive(false);
}

void Menu::MarkWorn(SkinButton& tile) const {
  if (!tile.state) return;
  tile.state->SetEnabled(true);
  tile.state->color = checkmarkColor;
  tile.state->sprite = checkMark;
}

SkinButton* Menu::MakeTile(const Skin& skin, Transform& holder) {
  if (!skinButtonPrefab.Valid()) return nullptr;
  SceneObject& object = skinButtonPrefab.Instantiate(GetScene(), &holder.Owner());
  SkinButton* tile = object.GetComponent<SkinButton>();
  if (!tile) {
    Log::Once(LogLevel::Error, "menu-tile", "the skin tile template has no SkinButton; the grid stays empty");
    Destroy(&object);
    return nullptr;
  }
  FillTile(*tile, skin);
  return tile;
}

void Menu::SetSelectButton(const Skin& skin) {
  if (!selectButton) return;
  const SaveManager* saves = SaveManager::Instance.Get();
  const bool worn = saves && skin.id == saves->saveData.currentSkin;
  selectButton->SetInteractable(!worn);
  SetLabel(*selectButton, worn ? "selected" : skin.IsUnlocked() ? "select" : "gotostore");
  if (previewNameText) previewNameText->SetText(skin.name);
}

void Menu::SetupSkin() {
  commonSkins.clear();
  legendarySkins.clear();
  if (!player) return;
  for (const Skin& skin : player->skins) {
    (skin.type == Skin::Type::Common ? commonSkins : legendarySkins).push_back(skin);
  }
  SaveManager* saves = SaveManager::Instance.Get();
  if (!saves) return;
  const SaveData& record = saves->saveData;

  // Owned tiles, newest first.
  if (unlockedHolder) {
    std::vector<std::string> unknown;
    for (auto id = record.unlockedSkins.rbegin(); id != record.unlockedSkins.rend(); ++id) {
      Skin* skin = player->GetSkinByID(*id);
      if (!skin) {
        // A record from another version of the game; the id stays saved, it just has no tile here.
        unknown.push_back(*id);
        continue;
      }
      SkinButton* tile = MakeTile(*skin, *unlockedHolder);
      if (!tile || *id != record.currentSkin) continue;
      player->SetSkin(skin);
      MarkWorn(*tile);
      if (tile->selector) tile->selector->SetActive(true);
      currentPreviewSkinButton = tile;
      currentSkinButton = tile;
      if (selectButton) {
        selectButton->SetInteractable(false);
        SetLabel(*selectButton, "selected");
      }
      if (previewNameText) previewNameText->SetText(skin->name);
    }
    if (!unknown.empty() && saves->FirstWarning("unknown-skins")) {
      std::reverse(unknown.begin(), unknown.end());  // in the record's order
      Log::Warning(UnknownSkinsLine(unknown));
    }
  }

  if (!currentSkinButton && unlockedHolder) {
    // The worn skin is not among the owned ones: wear the newest owned skin rather than nothing.
    for (Transform* child : unlockedHolder->Children()) {
      SkinButton* tile = child->Owner().GetComponent<SkinButton>();
      if (!tile) continue;
      if (saves->FirstWarning("worn-skin")) {
        Log::Warning("the saved record wears the skin " + ShownId(record.currentSkin) +
                     ", which it does not own; wearing " + ShownId(tile->GetSkin().id));
      }
      currentPreviewSkinButton = tile;
      PreviewSkin(tile);
      SelectSkin();
      break;
    }
  }

  // Tiles of the skins not owned, in list order, under their lock.
  if (lockedHolder) {
    for (const Skin& skin : player->skins) {
      if (skin.IsUnlocked()) continue;
      SkinButton* tile = MakeTile(skin, *lockedHolder);
      if (!tile || !tile->state) continue;
      tile->state->SetEnabled(true);
      tile->state->color = Color::White;
      tile->state->sprite = locked;
    }
  }
}

void Menu::PreviewSkin(SkinButton* skinButton) {
  if (!skinButton) return;
  if (SkinButton* previous = currentPreviewSkinButton.Get(); previous && previous->selector) {
    previous->selector->SetActive(false);
  }
  currentPreviewSkinButton = skinButton;
  if (skinButton->selector) skinButton->selector->SetActive(true);
  if (player) player->SetSkin(player->GetSkinByID(skinButton->GetSkin().id));
  SetSelectButton(skinButton->GetSkin());
}

void Menu::SelectSkin() {
  SkinButton* preview = currentPreviewSkinButton.Get();
  if (!preview) return;
  if (!preview->GetSkin().IsUnlocked()) {
    // The skin page stays open beneath and the character keeps the previewed skin.
    StorePage();
    return;
  }
  if (SkinButton* worn = currentSkinButton.Get(); worn && worn->state) worn->state->SetEnabled(false);
  MarkWorn(*preview);
  currentSkinButton = preview;
  if (selectButton) {
    selectButton->SetInteractable(false);
    SetLabel(*selectButton, "selected");
  }
  if (SaveManager* saves = SaveManager::Instance.Get()) {
    saves->saveData.currentSkin = preview->GetSkin().id;
    saves->Save();
  }
}

void Menu::UseSkin() {
  SkinButton* gift = giftSkinButton.Get();
  if (!gift) return;
  if (SkinButton* previous = currentPreviewSkinButton.Get(); previous && previous->selector) {
    previous->selector->SetActive(false);
  }
  currentPreviewSkinButton = gift;
  if (gift->selector) gift->selector->SetActive(true);
  // The character is hidden on the gift page; it wears the new skin when it comes back.
  if (player) player->SetSkin(player->GetSkinByID(gift->GetSkin().id));
  SelectSkin();
  if (useButton) {
    useButton->SetInteractable(false);
    SetLabel(*useButton, "used");
  }
}

}  // namespace romp
