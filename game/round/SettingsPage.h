#pragma once
// The settings page, opened from the menu's main page and from the pause menu: volumes (master, music,
// effects) that play a sample in their group as they move, camera sensitivity for the mouse, the stick
// and swipes, inverted vertical look, fullscreen, the frame-rate cap, the language, touch controls,
// reduced motion (no shakes or flashes), which name tags show, and a reset to the defaults. Every
// change is applied at once (Settings::Changed) and saved in the settings file (Settings::SaveToFile)
// when it is complete: a slider let go or stepped, a switch or a choice turned. The controls show the
// settings again whenever the page opens or something else changed them (the fullscreen key).
//
// The page is built hidden under a canvas; whoever opens it shows its object and puts it first among
// the focus layers, with backButton as the layer's back control:
//
//   SettingsPage& page = BuildSettingsPage(canvasRoot, [] { /* hide the page */ });
//   navigator.layers.insert(navigator.layers.begin(), {&page.Owner(), page.backButton, page.FirstControl()});
//   settingsButton.onClick.AddListener([p = Ref<SettingsPage>(&page)] { if (p) p->Owner().SetActive(true);
//   });
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Choice.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace romp {

class SceneObject;
struct Settings;
struct Sprite;

class SettingsPage : public Behaviour {
 public:
  // The frame-rate caps offered, in the order shown: the display's rate, four rates, no cap.
  static constexpr std::array<int, 6> kFrameRates{0, 30, 60, 120, 144, -1};
  // The sensitivities the sliders reach (the file may hold more; the slider then shows its end).
  static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 4.0f;
  // A volume slider's sample plays at most this often while it moves (seconds).
  static constexpr float kSampleInterval = 0.12f;

  Ref<Slider> masterVolume, musicVolume, effectsVolume;
  Ref<Slider> mouseSensitivity, stickSensitivity, swipeSensitivity;
  Ref<Toggle> invertY, fullscreen, touchControls, reduceMotion;
  Ref<Choice> frameRate, language, nameTags;
  Ref<Button> resetButton;
  Ref<Button> backButton;
  // The value beside each slider, in slider order (master, music, effects, mouse, stick, swipe).
  std::vector<Ref<Text>> valueTexts;
  AudioClipRef effectsSample;  // heard in the effects group as the master or effects volume moves
  AudioClipRef musicSample;    // heard in the music group as the music volume moves

  // A white gear on clear ground, for the buttons that open the page.
  static std::shared_ptr<Sprite> GearIcon();

  // The control the focus starts on.
  Selectable* FirstControl() const { return masterVolume.Get(); }
  // Shows the current settings in every control, without applying anything.
  void Refresh();
  // Every setting the page offers back to its default; applied and saved.
  void ResetToDefaults();

  // Wires the controls' actions to the settings (the builder calls it once the controls exist).
  void Wire();
  void OnEnable() override;
  // Follows the language (the option texts) and changes made elsewhere.
  void OnUpdate() override;

 private:
  // Applies an edit of the settings at once; saves it when the change is complete.
  void Change(const std::function<void(Settings&)>& edit, bool complete);
  void PlaySample(Mixer::Group group);
  void ShowOptionTexts();
  void ShowValues();

  uint64_t settingsSeen_ = 0;
  uint64_t languageSeen_ = ~uint64_t(0);
  std::array<double, Mixer::kGroupCount> lastSample_{-1.0, -1.0};  // per group
};

// Builds the page (hidden) filling parent; onBack runs when its back control is pressed (Escape or the
// pad's back button press it too, through the focus layer).
SettingsPage& BuildSettingsPage(SceneObject& parent, std::function<void()> onBack);

}  // namespace romp
