#pragma once
// The menu scene's driver: the player's character in the middle of the screen, the display name and the
// coin, gem, trophy and crown counts, and the pages over them (main page, profile pop-up, skin
// collection, store with its confirmation pop-up and gift reveal, the reward page after a tournament and
// the loading page while the first round loads). Its public operations are bound to the pages' controls
// by the scene; the level sequence calls Reward once the menu has loaded after a tournament.
//
// The operations are spread over four sources: Menu.cpp (start, statistics, name, pages, Back, Play),
// MenuSkins.cpp (the skin grid, preview and selection), MenuStore.cpp (pop-ups, purchases, gift, store
// preview) and MenuReward.cpp (the tournament's pay-out).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/PropertyAnimator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerSkin.h"
#include "game/core/Skin.h"
#include "game/menu/SkinButton.h"
#include "game/session/MenuRewardTarget.h"

namespace romp {

class Menu : public MenuRewardTarget {
 public:
  // What the confirm button of the pop-up shows: a plain label, or a price with the coin or gem icon.
  enum class PopUpType : int32_t { Regular = 0, Coins = 1, Gems = 2 };

  // Character turns (degrees about the vertical axis; 180 faces the camera).
  static constexpr float kMainYaw = 180.0f, kSkinPageYaw = 160.0f, kPlayYaw = 200.0f;
  // The name a player who leaves the field empty is given.
  static constexpr const char* kDefaultName = "Player";

  // The menu of the loaded menu scene; set at creation and never cleared.
  static Ref<Menu> Instance;

  // Character
  Ref<PlayerSkin> player;  // the menu character's skin switcher; its object is turned, its animator driven

  // Pages
  Ref<SceneObject> mainPage;      // statistics, name label, play, store, skins and profile buttons
  Ref<SceneObject> profilePopUp;  // name field and profile statistics, over the main page
  Ref<SceneObject> skinPage;      // the skin collection
  Ref<SceneObject> storePage;     // the store
  Ref<SceneObject> loadPage;      // shown while the first round loads

  // Profile
  Ref<InputField> nameInput;  // where the player types the display name
  Ref<Text> nameText;         // the display name on the main page

  // Statistics
  Ref<Text> coinsText;
  Ref<Text> gemsText;
  Ref<Text> trophiesText;
  Ref<Text> profileTrophiesText;
  Ref<Text> crownText;
  Ref<Text> profileCrownText;

  // Audio
  Ref<AudioSource> musicSource;  // the menu music and the menu's one-shot sounds
  AudioTrackRef menuClip;        // menu music; the source starts it by itself when the scene starts
  AudioTrackRef rewardClip;      // music of the reward page
  AudioClipRef moneyClip;        // money received or spent
  AudioClipRef confettiClip;     // a gift opening

  // Reward page
  Ref<SceneObject> rewardPage;
  Ref<SceneObject> crown;  // hidden in the scene; shown when the tournament was won
  Ref<Text> rewardCoinsText;
  Ref<Text> rewardGemsText;
  Ref<Text> rewardTrophiesText;
  // "Watch again", one per round of the tournament just played, in the order played; shown for the rounds
  // there are.
  std::vector<Ref<Button>> watchAgainButtons;

  // Store preview
  Ref<Image> common;              // the common skin on show
  Ref<Image> legendary;           // the legendary skin on show
  AnimationCurve animationCurve;  // shape of the pictures' turn over t in 0..1
  Ref<Image> star1;               // sparkles of the preview
  Ref<Image> star2;

  // Gift page
  Ref<SceneObject> giftPage;
  Ref<Button> useButton;               // wears the revealed skin
  Ref<SceneObject> giftBackButton;     // shown when the reveal is over
  Ref<PlayerSkin> giftPagePlayer;      // wears the revealed skin; its list is what purchases draw from
  Ref<PropertyAnimator> giftAnimator;  // the gift box; opens on the trigger "Open"
  std::vector<Skin> commonSkins;       // the menu character's Common skins, in list order
  std::vector<Skin> legendarySkins;    // its skins of every other type, in list order
  Ref<SkinButton> giftSkinButton;      // the tile made for the last gift

  // Pop-up
  Ref<SceneObject> popUp;
  Ref<Text> popUpTitle;
  Ref<Text> popUpContent;
  Ref<Button> popUpConfirm;
  Ref<Text> popUpConfirmText;       // confirm label without a price
  Ref<Text> popUpConfirmPriceText;  // confirm label with a price
  Ref<SceneObject> popUpCoin;       // coin icon next to the price
  Ref<SceneObject> popUpGem;        // gem icon next to the price

  // Skin grid
  Template skinButtonPrefab;      // one tile: an object with a SkinButton whose button calls Select
  Ref<Transform> unlockedHolder;  // parent of the owned skins' tiles
  Ref<Transform> lockedHolder;    // parent of the tiles of skins not owned
  std::shared_ptr<Sprite> commonColorBox;
  std::shared_ptr<Sprite> legendaryColorBox;
  Color checkmarkColor = Color::White;
  std::shared_ptr<Sprite> checkMark;
  std::shared_ptr<Sprite> locked;
  Ref<Button> selectButton;  // select, selected or go-to-store
  bool skinPageOpened = false;
  Ref<SkinButton> currentPreviewSkinButton;
  Ref<SkinButton> currentSkinButton;

  // Beyond the essentials: what makes the pages read well. All optional.
  Ref<SceneObject> wallet;            // the coin and gem counts, shown over the main, skin and store pages
  Ref<Text> previewNameText;          // the previewed skin's name on the skin page
  Ref<Text> giftSkinNameText;         // the revealed skin's name on the gift page
  Ref<SceneObject> giftTapHint;       // "tap to open", shown until the box opens
  Ref<ParticleEmitter> giftConfetti;  // bursts when the box has opened
  float turnSharpness = 10.0f;        // how briskly the character turns to a new facing (1/s)

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Writes the saved counts into the six statistics texts (plain decimal integers).
  void UpdateStatsUI();
  // Shows (true) or hides the profile pop-up.
  void OpenProfile(bool value);
  // Main page -> skin page.
  void SkinPage();
  // -> store page; the skin page, if open, stays open beneath.
  void StorePage();
  // Starts a tournament: the loading page, a random Beginning level after 1 s, the character running.
  void Play();
  // Stores the name field's text (an empty one becomes kDefaultName) and saves.
  void ChangeName();
  // Closes the page on top: store, skin page, reward page or gift page, in that order of testing.
  void Back();
  // The money sound, once, over the music.
  void PlayMoneyClip();
  // Pays out the tournament's results on the reward page; called by the level sequence.
  void Reward() override;
  // Plays round i (from 0) of the tournament on the reward page again; the reward page comes back after.
  void WatchRound(int i);

  // Skin collection.
  void PreviewSkin(SkinButton* skinButton);
  void SelectSkin();
  void UseSkin();

  // Store, pop-ups and gifts.
  void OpenPopUp(const std::string& title, const std::string& content, const std::string& confirmText,
                 PopUpType popUpType, std::function<void()> action);
  void ClosePopUp();
  void BuyCommonSkin();
  void BuyLegendarySkin();
  void BuyCoins();
  void BuyGems();
  void BuyPoison();

  // The facing the character is turning to (degrees).
  float CharacterYaw() const { return yaw_; }
  // True while a gift is being revealed (from the purchase until the use and back controls show).
  bool IsRevealingGift() const { return gift_.IsRunning(); }

 private:
  // The reward page with these totals, the crown when won, and a "Watch again" for each round kept.
  void ShowRewardPage(int32_t coins, int32_t gems, int32_t trophies, bool won);
  void SetupSkin();
  const Skin* GetLockedSkin(Skin::Type type) const;
  Routine OpenGift(Skin skin);
  Routine StoreUI();

  // The confirm steps of the two purchases.
  void ConfirmPurchase(Skin::Type type);
  // Makes a tile for skin under holder (first or last among its siblings) and fills it.
  SkinButton* MakeTile(const Skin& skin, Transform& holder);
  void FillTile(SkinButton& tile, const Skin& skin) const;
  void MarkWorn(SkinButton& tile) const;
  // Sets the select button for the tile's skin (selected, select or go to store).
  void SetSelectButton(const Skin& skin);
  void TurnCharacter(float yaw);
  std::string Localised(const std::string& key) const;
  // Shows the text of key on the button, kept in the player's language.
  static void SetLabel(Button& button, const std::string& key);
  static void SetCount(Text* text, int32_t value, bool roll);

  float yaw_ = kMainYaw;
  bool statsShown_ = false;  // the counts have been written once; later changes roll
  RoutineHandle gift_;
};

}  // namespace romp
