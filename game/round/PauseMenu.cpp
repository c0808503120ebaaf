/*
 * Runs the pause state of a round and builds the objects that show it. PauseMenu holds the state:
 * open_ says whether the menu is up, left_ bars any further pause once the player has left, and
 * ShowOnly keeps at most one page visible. Input reaches it by two ways, polled keys and pad
 * buttons in OnUpdate and the listeners that PauseBuilder puts on the buttons, and both end in the
 * same public methods. PauseBuilder creates the canvas and pages first and the focus last, because
 * the focus refers to controls the pages have made.
 */
#include "game/round/PauseMenu.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/MobileController.h"
#include "game/art/GameSounds.h"
#include "game/art/MenuSprites.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelResult.h"
#include "game/effects/UIOutline.h"
#include "game/round/MenuNavigator.h"
#include "game/round/NavigationHints.h"
#include "game/round/PressFeedback.h"
#include "game/round/SettingsPage.h"
#include "game/round/PlayerFilter.h"
#include "game/session/LevelManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

const Vec2 kTop(0.5f, 0.0f), kCentre(0.5f), kTopRight(1.0f, 0.0f);
const Color kPanel = Color::FromHex(0xFFFFFFFF);
const Color kInk = Color::FromHex(0x3B2C6EFF);
const Color kGrape = Color::FromHex(0x5B2A9EFF);
const Color kHeader = Color::FromHex(0x8C5CF2FF);
const Color kGreen = Color::FromHex(0x3CCB7BFF);
const Color kViolet = Color::FromHex(0x8C5CF2FF);
const Color kPink = Color::FromHex(0xFF6F9CFF);
const Color kDim = Color::FromHex(0x1E1038B0);
const Color kFocus = Color::FromHex(0xFFE14DFF);
const Color kGlass = Color::FromHex(0x2E2260B4);

}  // namespace

Ref<PauseMenu> PauseMenu::Instance;

void PauseMenu::OnStart() {
  // CanPause compares against this count later, so it has to be taken before the round asks for
  // its next level.
  if (const LevelManager* levels = LevelManager::Instance.Get()) loadsAtStart_ = levels->LoadRequests();
  ShowOnly(nullptr);
  UpdatePauseButton();
}

// Both Pause and the visibility of the touch button depend on this answer. If the count of load
// requests was 3 at the start and reads 4 now, a level has been asked for and the pause is
// refused. Without a LevelManager that test is skipped.
bool PauseMenu::CanPause() const {
  if (left_ || GetScene().Manager().IsLoading()) return false;
  // Once the ceremony has asked for the next level, the round is over.
  if (const LevelManager* levels = LevelManager::Instance.Get();
      levels && levels->LoadRequests() != loadsAtStart_) {
    return false;
  }
  // Instance is not cleared between scenes, so the ceremony counts only if it belongs to this
  // menu's scene. A ceremony still running does not stop a pause; a finished one does.
  const PlayerFilter* ceremony = PlayerFilter::Instance.Get();
  return !(ceremony && &ceremony->GetScene() == &GetScene() && ceremony->Finished());
}

// Passing null hides every page. SetActive is called just for pages whose state has to change, so
// asking for the page already shown does nothing.
void PauseMenu::ShowOnly(SceneObject* page) {
  for (SceneObject* p : {pausePage.Get(), confirmPopUp.Get(),
                         settingsPage ? &settingsPage->Owner() : static_cast<SceneObject*>(nullptr)}) {
    if (p && p->ActiveSelf() != (p == page)) p->SetActive(p == page);
  }
}

void PauseMenu::UpdatePauseButton() {
  SceneObject* button = pauseButton.Get();
  if (!button) return;
  // Worked out afresh from the current state, so callers change open_ or left_ first and call this
  // afterwards. OnUpdate repeats it each frame to catch changes made elsewhere, such as a switch
  // of touch mode or the end of the ceremony.
  const bool shown = !open_ && Settings::Get().touchMode && CanPause();
  if (button->ActiveSelf() != shown) button->SetActive(shown);
}

void PauseMenu::Pause() {
  if (open_ || !CanPause()) return;
  open_ = true;
  GetScene().Manager().SetPaused(true);
  Input& input = Input::Get();
  // Read before the capture is released on the next line, otherwise Resume would have nothing to
  // restore.
  mouseWasCaptured_ = input.MouseCaptured();
  input.SetMouseCaptured(false);
  ShowOnly(pausePage.Get());
  UpdatePauseButton();
}

void PauseMenu::Resume() {
  // Without this guard a call while no pause is open would lift a pause that this menu did not set
  // and restore a stale mouse state.
  if (!open_) return;
  open_ = false;
  ShowOnly(nullptr);
  GetScene().Manager().SetPaused(false);
  // The mouse goes back to steering the camera, unless the player switched to touch meanwhile.
  if (mouseWasCaptured_ && !Settings::Get().touchMode) Input::Get().SetMouseCaptured(true);
  UpdatePauseButton();
}

void PauseMenu::OpenSettings() {
  // The page methods act only while the menu is open, so a late callback cannot bring up a page
  // over a running round.
  if (open_) ShowOnly(settingsPage ? &settingsPage->Owner() : nullptr);
}

void PauseMenu::CloseSettings() {
  if (open_) ShowOnly(pausePage.Get());
}

void PauseMenu::AskToLeave() {
  if (open_) ShowOnly(confirmPopUp.Get());
}

void PauseMenu::CancelLeave() {
  if (open_) ShowOnly(pausePage.Get());
}

void PauseMenu::LeaveTournament() {
  if (left_ || !open_) return;
  // Set before the button is updated: CanPause now answers false, so the touch button stays hidden
  // and no key can open the menu again while the next scene loads. SetPaused(false) is
  // deliberately not called here.
  left_ = true;
  open_ = false;
  ShowOnly(nullptr);
  UpdatePauseButton();
  // Loading ends the pause; until then nothing of the round moves on.
  if (LevelManager* levels = LevelManager::Instance.Get()) {
    // The loss is recorded against the current level before the menu is requested, so the result
    // is already in the tournament when loading begins.
    LevelResult result;
    result.result = LevelResult::Result::Lose;
    result.levelInfo = levels->currentLevel;
    levels->tournament.Record(result);
    // The level sequence runs through the pause to load the menu, which pays out what was played.
    levels->Owner().SetRunsWhilePaused(true);
    levels->LoadNextLevel(LevelInfo::Type::Menu, 0.0f, false);
  } else {
    // With no level sequence there is no tournament to record in, so the manager's first scene is
    // loaded directly.
    SceneManager& scenes = GetScene().Manager();
    scenes.LoadSceneAsync(scenes.FirstScene());
  }
}

void PauseMenu::OnUpdate() {
  const Input& input = Input::Get();
  UpdatePauseButton();
  // Read once and used in a single if-else chain, so one press of Start either opens or closes the
  // menu and cannot do both in the same frame.
  const bool start = input.GetGamepadButtonDown(Gamepad::Button::Start);
  if (!open_) {
    // Unplugging the pad the player was holding stops the round rather than leaving the runner adrift.
    const bool padLost = input.GamepadRemoved() && padInUse_;
    if (input.GetKeyDown(Key::Escape) || start || input.FocusLost() || padLost) Pause();
  } else if (start) {
    // This branch does not look at which page is up, whereas the next one requires the pause page.
    // Escape on the settings page or the question is therefore not handled here.
    Resume();
  } else if (pausePage && pausePage->ActiveSelf() &&
             (input.GetKeyDown(Key::Escape) || input.GetGamepadButtonDown(Gamepad::Button::East))) {
    // On the menu itself, back means back to the round; the other pages' back controls return here.
    Resume();
  }
  // Updated after the test above, so padLost sees the device of the previous frame. On the frame a
  // pad is removed the last device may already read differently.
  padInUse_ = input.LastDevice() == InputDevice::Gamepad;
}

namespace {

// Builds one pause menu and is then discarded. The methods share root_, the canvas object that the
// pages hang from, and menu_, whose refs they fill in; Build must set both before it calls any of
// them.
class PauseBuilder {
 public:
  explicit PauseBuilder(Scene& scene) : scene_(scene) {}

  PauseMenu& Build() {
    Canvas& canvas = UiBuilder::CreateCanvas(scene_, "PauseCanvas", 20);
    root_ = &canvas.Owner();
    // The pages and their buttons live below this object and have to respond while the rest of the
    // game stands still.
    root_->SetRunsWhilePaused(true);
    menu_ = &root_->AddComponent<PauseMenu>();
    PauseButton();
    MainPage();
    ConfirmPopUp();
    // Listeners hold a Ref and test it before use, so a click or callback arriving after the menu
    // is destroyed does nothing.
    const Ref<PauseMenu> self(menu_);
    menu_->settingsPage = &BuildSettingsPage(*root_, [self] {
      if (self) self->CloseSettings();
    });
    // Has to come after the pages: it dereferences settingsPage and copies the button refs, which
    // are empty until then.
    Focus();
    return *menu_;
  }

 private:
  Button& BigButton(SceneObject& parent, const char* name, const char* key, Color color, Vec2 position,
                    Vec2 size) {
    Button& b = UiBuilder::CreateButton(parent, name, "", color, kTop, position, size, 52.0f);
    // Relies on CreateButton giving the button a child named Label. The text is created empty, and
    // the translation key supplies the words.
    b.Owner().Find("Label")->AddComponent<TranslateText>().id = key;
    b.Owner().AddComponent<PressFeedback>();
    // The clip is looked up once, while building, and kept in the listener. The action listener of
    // the button is added later by the caller.
    b.onClick.AddListener([clip = GameSounds::Clip("click")] { Audio::Get().PlayClip(clip, 0.7f); });
    return b;
  }

  Text& Title(SceneObject& panel, const char* key, float width) {
    Image& band = UiBuilder::CreateImage(panel, "Header", Sprites::Get().Panel(), kHeader, kTop, Vec2(0.0f),
                                         Vec2(width, 112.0f));
    band.type = Image::Type::Sliced;
    band.raycastTarget = false;
    // The text is 60 narrower than the band, 30 on either side. A long translation shrinks from 68
    // down to 36 on a single line instead of wrapping.
    Text& title = UiBuilder::CreateText(band.Owner(), "Title", "", 68.0f, Color::White, kCentre,
                                        Vec2(0.0f, 2.0f), Vec2(width - 60.0f, 100.0f));
    title.bold = true;
    title.wrap = false;
    title.bestFit = true;
    title.maxSize = 68.0f;
    title.minSize = 36.0f;
    UIOutline& outline = title.Owner().AddComponent<UIOutline>();
    outline.effectColor = kGrape;
    outline.m_size = 5.0f;
    title.Owner().AddComponent<TranslateText>().id = key;
    return title;
  }

  // Makes a full-screen page with a dimming image behind whatever the caller adds next. It starts
  // inactive, so nothing shows until ShowOnly selects it.
  SceneObject& Layer(const char* name) {
    SceneObject& layer = UiBuilder::CreateStretched(*root_, name).Owner();
    UiBuilder::CreateImage(layer, "Dim", nullptr, kDim, kCentre, Vec2(0.0f), Vec2(0.0f)).Rect().Stretch(0.0f);
    layer.SetActive(false);
    return layer;
  }

  // Two bars on a round glass button at the top right, clear of the HUD's counter.
  void PauseButton() {
    Image& face = UiBuilder::CreateImage(*root_, "PauseButton", Sprites::Get().Circle(), kGlass, kTopRight,
                                         Vec2(-36.0f, 36.0f), Vec2(120.0f));
    Button& button = face.Owner().AddComponent<Button>();
    button.targetGraphic = &face;
    // Each bar is 20 wide, so they cover -26 to -6 and 6 to 26, with a gap of 12 between them.
    // They take no raycasts, which leaves presses to the round face that carries the button.
    for (float x : {-16.0f, 16.0f}) {
      UiBuilder::CreatePanel(face.Owner(), "Bar", Color::White, kCentre, Vec2(x, 0.0f), Vec2(20.0f, 56.0f),
                             false)
          .raycastTarget = false;
    }
    const Ref<PauseMenu> self(menu_);
    button.onClick.AddListener([self] {
      if (self) self->Pause();
    });
    menu_->pauseButton = &face.Owner();
  }

  // The three buttons are 120 high and placed 150 apart, which leaves 30 between them. Their refs
  // go into the menu so that Focus can name the starting control.
  void MainPage() {
    SceneObject& page = Layer("PausePage");
    menu_->pausePage = &page;
    Image& panel =
        UiBuilder::CreatePanel(page, "Panel", kPanel, kCentre, Vec2(0.0f, -30.0f), Vec2(760.0f, 640.0f));
    Title(panel.Owner(), "paused", 760.0f);
    const Ref<PauseMenu> self(menu_);
    Button& resume =
        BigButton(panel.Owner(), "ResumeButton", "resume", kGreen, Vec2(0.0f, 160.0f), Vec2(560.0f, 120.0f));
    resume.onClick.AddListener([self] {
      if (self) self->Resume();
    });
    Button& settings = BigButton(panel.Owner(), "SettingsButton", "settings", kViolet, Vec2(0.0f, 310.0f),
                                 Vec2(560.0f, 120.0f));
    settings.onClick.AddListener([self] {
      if (self) self->OpenSettings();
    });
    Button& leave = BigButton(panel.Owner(), "LeaveButton", "leavetournament", kPink, Vec2(0.0f, 460.0f),
                              Vec2(560.0f, 120.0f));
    leave.onClick.AddListener([self] {
      if (self) self->AskToLeave();
    });
    menu_->resumeButton = &resume;
    menu_->settingsButton = &settings;
    menu_->leaveButton = &leave;
    NavigationHints::Build(page, "hintresume", false);
  }

  // The two buttons are 400 wide and centred at -225 and 225, so 50 lies between them. Leaving
  // ends the round for the player, while staying goes back to the pause page without lifting the
  // pause.
  void ConfirmPopUp() {
    SceneObject& layer = Layer("LeavePopUp");
    menu_->confirmPopUp = &layer;
    Image& panel =
        UiBuilder::CreatePanel(layer, "Panel", kPanel, kCentre, Vec2(0.0f, -30.0f), Vec2(980.0f, 520.0f));
    Title(panel.Owner(), "leavetitle", 980.0f);
    Text& body = UiBuilder::CreateText(panel.Owner(), "Body", "", 42.0f, kInk, kTop, Vec2(0.0f, 150.0f),
                                       Vec2(860.0f, 180.0f));
    body.raycastTarget = false;
    body.Owner().AddComponent<TranslateText>().id = "leavebody";
    const Ref<PauseMenu> self(menu_);
    Button& leave =
        BigButton(panel.Owner(), "LeaveButton", "leave", kPink, Vec2(-225.0f, 360.0f), Vec2(400.0f, 110.0f));
    leave.onClick.AddListener([self] {
      if (self) self->LeaveTournament();
    });
    Button& stay =
        BigButton(panel.Owner(), "StayButton", "stay", kGreen, Vec2(225.0f, 360.0f), Vec2(400.0f, 110.0f));
    stay.onClick.AddListener([self] {
      if (self) self->CancelLeave();
    });
    menu_->confirmLeaveButton = &leave;
    menu_->cancelLeaveButton = &stay;
    NavigationHints::Build(layer, "hintback", false);
  }

  void Focus() {
    Image& ring = UiBuilder::CreateImage(*root_, "FocusRing", MenuSprites::Find("focus-ring"), kFocus,
                                         Vec2(0.0f), Vec2(0.0f), Vec2(100.0f));
    ring.raycastTarget = false;
    // Hidden until the navigator, which receives its rect below, has a control to mark.
    ring.Owner().SetActive(false);
    MenuNavigator& nav = root_->AddComponent<MenuNavigator>();
    nav.focusRing = &ring.Rect();
    SettingsPage& settings = *menu_->settingsPage;
    // Staying is where the question starts: leaving takes a deliberate move.
    nav.layers.push_back({menu_->confirmPopUp, menu_->cancelLeaveButton, menu_->cancelLeaveButton});
    nav.layers.push_back({&settings.Owner(), settings.backButton, settings.FirstControl()});
    // No back control: the pause menu resumes on Escape itself.
    nav.layers.push_back({menu_->pausePage, nullptr, menu_->resumeButton});
    menu_->navigator = &nav;
  }

  Scene& scene_;
  SceneObject* root_ = nullptr;
  PauseMenu* menu_ = nullptr;
};

}  // namespace

// The builder lives just for this call. The listeners capture a Ref to the menu and not the
// builder, so the returned menu does not depend on it afterwards.
PauseMenu& BuildPauseMenu(Scene& scene) {
  return scene.Manager().Build([&]() -> PauseMenu& { return PauseBuilder(scene).Build(); });
}

}  // namespace romp
