/*
 * Builds the settings page in code and keeps its controls and the shared Settings in step.
 * PageBuilder creates the rows, stores the controls in the page, has Wire attach the listeners and
 * leaves the page inactive. An edit by the player goes from a control through Change into
 * Settings, which also renews the printed values and, for switches and choices, saves at once. The
 * other direction is Refresh, which copies Settings into the controls when the page is enabled or
 * when a revision counter shows a change made elsewhere. Refresh sets the control indices before
 * ShowOptionTexts, which reads one of them.
 */
#include "game/round/SettingsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiBuilder.h"
#include "game/art/GameSounds.h"
#include "game/effects/UIOutline.h"
#include "game/round/NavigationHints.h"
#include "game/round/PressFeedback.h"
#include "game/session/LanguageManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

// Fractions of the parent, with y counted from the top: (0, 0) is the upper left corner and (1,
// 0.5) the middle of the right edge.
const Vec2 kTopLeft(0.0f, 0.0f), kTop(0.5f, 0.0f), kLeft(0.0f, 0.5f), kCentre(0.5f), kRight(1.0f, 0.5f);
const Color kInk = Color::FromHex(0x3B2C6EFF);
const Color kPanel = Color::FromHex(0xFFFFFFFF);
const Color kStripe = Color::FromHex(0xF3EEFFFF);
const Color kHeader = Color::FromHex(0x8C5CF2FF);
const Color kGrape = Color::FromHex(0x5B2A9EFF);
const Color kTrack = Color::FromHex(0xE2D8FFFF);
const Color kFill = Color::FromHex(0x8C5CF2FF);
const Color kOff = Color::FromHex(0xD5CFE6FF);
const Color kOn = Color::FromHex(0x3CCB7BFF);
const Color kPink = Color::FromHex(0xFF6F9CFF);
const Color kDim = Color::FromHex(0x1E1038A6);

constexpr float kPanelWidth = 1240.0f, kPanelHeight = 1000.0f;
// Thirteen rows from 136 at a pitch of 58 end at 890, and the reset button takes 904 to 980 of the
// panel's 1000. A fourteenth row would push its lower edge to 1038, so adding one means tightening
// the pitch or growing the panel.
constexpr float kFirstRow = 136.0f, kRowPitch = 58.0f, kRowHeight = 54.0f;
constexpr float kBoxHeight = 50.0f;  // a switch's or a choice's box
// Every control has the same width and place, so the focus goes straight up and down the rows.
constexpr float kControlX = 620.0f, kControlWidth = 430.0f, kValueWidth = 120.0f;

// Without a language manager the result is its error text, so callers get a string in either case.
std::string Localised(const char* key) {
  const LanguageManager* words = LanguageManager::Instance.Get();
  return words ? words->Text(key) : std::string(LanguageManager::kErrorText);
}

// The position of a cap among the offered rates, or -1 for a cap that is not offered, such as one
// written into the file by hand. Callers must handle the -1 before they use it as an index.
int FrameRateIndex(int cap) {
  const auto& rates = SettingsPage::kFrameRates;
  const auto it = std::find(rates.begin(), rates.end(), cap);
  return it == rates.end() ? -1 : static_cast<int>(it - rates.begin());
}

// A 0..1 volume as a whole percentage; a sensitivity with one decimal.
std::string Percent(float v) {
  // Rounded, not cut off: a step such as 0.35 has no exact binary form, and cutting could print
  // one percent too little.
  return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
}
std::string Factor(float v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f\xC3\x97", static_cast<double>(v));  // "1.0×"
  return text;
}

// Used for a single Build and then dropped. It keeps a plain reference to the parent, so it must
// not outlive it; what lasts is the object tree and the references stored in the page.
class PageBuilder {
 public:
  PageBuilder(SceneObject& parent, std::function<void()> onBack)
      : parent_(parent), onBack_(std::move(onBack)) {}

  // The page component and the panel come first because the helpers below write to page_ and hang
  // their elements on panel_.
  SettingsPage& Build() {
    SceneObject& root = UiBuilder::CreateStretched(parent_, "SettingsPage").Owner();
    page_ = &root.AddComponent<SettingsPage>();
    // Over whatever is beneath (the menu's stage, a paused round), and taking every press meant for it.
    UiBuilder::CreateImage(root, "Dim", nullptr, kDim, kCentre, Vec2(0.0f), Vec2(0.0f)).Rect().Stretch(0.0f);
    // High on the screen, clear of the hints along the bottom.
    Image& panel = UiBuilder::CreatePanel(root, "Panel", kPanel, kCentre, Vec2(0.0f, -36.0f),
                                          Vec2(kPanelWidth, kPanelHeight));
    panel_ = &panel.Owner();
    Header();
    Back(root);

    // The six sliders must be built in this order. Each adds its number text to valueTexts, and
    // ShowValues pairs those texts with the settings by position alone. The index passed to a row
    // sets only where it stands.
    page_->masterVolume = &VolumeRow(0, "volumemaster");
    page_->musicVolume = &VolumeRow(1, "volumemusic");
    page_->effectsVolume = &VolumeRow(2, "volumeeffects");
    page_->mouseSensitivity = &SensitivityRow(3, "sensmouse");
    page_->stickSensitivity = &SensitivityRow(4, "sensstick");
    page_->swipeSensitivity = &SensitivityRow(5, "sensswipe");
    page_->invertY = &SwitchRow(6, "invertlook");
    page_->fullscreen = &SwitchRow(7, "fullscreen");
    page_->frameRate = &ChoiceRow(8, "framerate");
    page_->language = &ChoiceRow(9, "language");
    page_->touchControls = &SwitchRow(10, "touchcontrols");
    page_->reduceMotion = &SwitchRow(11, "reducemotion");
    page_->nameTags = &ChoiceRow(12, "nametags");

    Button& reset =
        UiBuilder::CreateButton(*panel_, "ResetButton", "", kPink, kTop,
                                Vec2(0.0f, kFirstRow + 13 * kRowPitch + 14.0f), Vec2(620.0f, 76.0f), 38.0f);
    // The button is created with an empty caption, so its Label child is looked up and given the
    // key instead.
    Translate(*reset.Owner().Find("Label")->GetComponent<Text>(), "resetdefaults");
    reset.Owner().AddComponent<PressFeedback>();
    page_->resetButton = &reset;

    NavigationHints::Build(root, "hintback", true);

    page_->effectsSample = GameSounds::Clip("pop");
    page_->musicSample = GameSounds::Clip("coin");
    // Has to come after every control is stored, because Wire passes over the ones that are still
    // unset.
    page_->Wire();
    // Whoever opens the page activates it, and OnEnable then loads the current settings into the
    // controls.
    root.SetActive(false);
    return *page_;
  }

 private:
  // Texts are created empty and given a key here, so the words live in the language tables and not
  // in this layout. Returns the same text for further styling.
  static Text& Translate(Text& text, const char* key) {
    text.Owner().AddComponent<TranslateText>().id = key;
    return text;
  }

  void Header() {
    Image& band = UiBuilder::CreateImage(*panel_, "Header", Sprites::Get().Panel(), kHeader, kTop, Vec2(0.0f),
                                         Vec2(kPanelWidth, 112.0f));
    band.type = Image::Type::Sliced;
    // Decorations on this page take no part in hit tests, otherwise they would catch presses meant
    // for the control they lie on.
    band.raycastTarget = false;
    Text& title = UiBuilder::CreateText(band.Owner(), "Title", "", 72.0f, Color::White, kCentre,
                                        Vec2(0.0f, 2.0f), Vec2(900.0f, 100.0f));
    title.bold = true;
    title.wrap = false;
    UIOutline& outline = title.Owner().AddComponent<UIOutline>();
    outline.effectColor = kGrape;
    outline.m_size = 5.0f;
    Translate(title, "settings");
  }

  // The button hangs on the root, not on the panel, so it sits in the corner of the page.
  void Back(SceneObject& root) {
    Button& back = UiBuilder::CreateButton(root, "BackButton", "", kPink, kTopLeft, Vec2(40.0f, 36.0f),
                                           Vec2(132.0f, 120.0f));
    UiBuilder::CreateImage(back.Owner(), "Arrow", Sprites::Get().Find("arrow-left"), Color::White, kCentre,
                           Vec2(0.0f, -5.0f), Vec2(66.0f))
        .raycastTarget = false;
    back.Owner().AddComponent<PressFeedback>();
    // The page does not close itself: leaving it is up to the callback, and beyond that a press
    // only plays the click.
    back.onClick.AddListener(onBack_);
    page_->backButton = &back;
  }

  // The row's strip and label; the control goes on the returned row object.
  SceneObject& Row(int index, const char* key) {
    // Row 0 starts 136 below the top of the panel and row 12 at 136 + 12 * 58 = 832.
    const float y = kFirstRow + float(index) * kRowPitch;
    RectTransform& row = UiBuilder::CreateElement(*panel_, std::string("Row") + key, kTop, Vec2(0.0f, y),
                                                  Vec2(kPanelWidth - 60.0f, kRowHeight));
    // A strip behind every second row helps the eye get from the label across to its control.
    if (index % 2 == 0) {
      Image& stripe = UiBuilder::CreateImage(row.Owner(), "Stripe", Sprites::Get().Panel(), kStripe, kCentre,
                                             Vec2(0.0f), Vec2(0.0f));
      stripe.type = Image::Type::Sliced;
      stripe.Rect().Stretch(0.0f);
      stripe.raycastTarget = false;
    }
    Text& label = UiBuilder::CreateText(row.Owner(), "Label", "", 36.0f, kInk, kLeft, Vec2(30.0f, 0.0f),
                                        Vec2(kControlX - 70.0f, kRowHeight), Text::Alignment::MiddleLeft);
    label.wrap = false;
    // A long translation shrinks from 36 down to 22 to stay on its one line, as wrapping is off
    // and the row has height for one line only.
    label.bestFit = true;
    label.maxSize = 36.0f;
    label.minSize = 22.0f;
    label.raycastTarget = false;
    Translate(label, key);
    return row.Owner();
  }

  // Builds a slider from a clear press area with track, fill and handle inside it, and a number
  // text beside it. The number belongs to the row and not to the area, so pressing it does not
  // move the slider.
  Slider& SliderRow(int index, const char* key, float min, float max, float step) {
    SceneObject& row = Row(index, key);
    const float width = kControlWidth;
    // The slider's own rectangle is the reach of the track; clear, it only takes the presses.
    Image& area = UiBuilder::CreateImage(row, "Slider", nullptr, Color::Clear, kLeft,
                                         Vec2(kControlX - 30.0f, 0.0f), Vec2(width, kRowHeight));
    Slider& slider = area.Owner().AddComponent<Slider>();
    slider.minValue = min;
    slider.maxValue = max;
    slider.step = step;
    Image& track = UiBuilder::CreateImage(area.Owner(), "Track", Sprites::Get().Panel(), kTrack, kLeft,
                                          Vec2(0.0f), Vec2(0.0f, 18.0f));
    track.type = Image::Type::Sliced;
    track.pixelsPerUnitMultiplier = 2.0f;
    track.raycastTarget = false;
    // Replaces the left anchor from the call above: anchored to both sides with a width of 0
    // added, the track spans the whole area and keeps its own height of 18.
    track.Rect().anchorMin = Vec2(0.0f, 0.5f);
    track.Rect().anchorMax = Vec2(1.0f, 0.5f);
    track.Rect().pivot = Vec2(0.5f);
    track.Rect().anchoredPosition = Vec2(0.0f);
    Image& fill = UiBuilder::CreateImage(track.Owner(), "Fill", Sprites::Get().Panel(), kFill, kLeft,
                                         Vec2(0.0f), Vec2(0.0f));
    fill.type = Image::Type::Sliced;
    fill.pixelsPerUnitMultiplier = 2.0f;
    fill.raycastTarget = false;
    fill.Rect().SetOffsets(Vec2(0.0f), Vec2(0.0f));
    // Both x anchors at 0 make the fill start with no width, at the full height of the track.
    fill.Rect().anchorMin = Vec2(0.0f);
    fill.Rect().anchorMax = Vec2(0.0f, 1.0f);
    // A white knob with a violet rim and centre.
    Image& handle = UiBuilder::CreateImage(area.Owner(), "Handle", Sprites::Get().Circle(), kGrape, kLeft,
                                           Vec2(0.0f), Vec2(48.0f));
    handle.raycastTarget = false;
    UiBuilder::CreateImage(handle.Owner(), "Knob", Sprites::Get().Circle(), Color::White, kCentre, Vec2(0.0f),
                           Vec2(40.0f))
        .raycastTarget = false;
    UiBuilder::CreateImage(handle.Owner(), "Dot", Sprites::Get().Circle(), kFill, kCentre, Vec2(0.0f),
                           Vec2(18.0f))
        .raycastTarget = false;
    // The slider gets only these two rectangles; the knob and the dot are children of the handle
    // and travel with it.
    slider.fillRect = &fill.Rect();
    slider.handleRect = &handle.Rect();

    // The area runs from 590 to 1020, so after a gap of 20 the number takes 1040 to 1160, inside
    // the row's width of 1180.
    Text& value = UiBuilder::CreateText(row, "Value", "", 34.0f, kInk, kLeft,
                                        Vec2(kControlX - 30.0f + width + 20.0f, 0.0f),
                                        Vec2(kValueWidth, kRowHeight), Text::Alignment::MiddleRight);
    value.bold = true;
    value.wrap = false;
    value.raycastTarget = false;
    // The position in this list is what ties the text to its setting in ShowValues.
    page_->valueTexts.push_back(&value);
    return slider;
  }

  // Steps of 0.05 give 21 positions, from 0% to 100% in fives.
  Slider& VolumeRow(int index, const char* key) { return SliderRow(index, key, 0.0f, 1.0f, 0.05f); }
  Slider& SensitivityRow(int index, const char* key) {
    return SliderRow(index, key, SettingsPage::kMinSensitivity, SettingsPage::kMaxSensitivity, 0.1f);
  }

  // One look of the switch: its pill, the knob at one end and the word for the state.
  SceneObject& SwitchState(SceneObject& box, const char* name, Color pill, bool on) {
    // Each state is a complete picture stretched over the box, so the two lie on top of each other
    // and are meant to be shown one at a time.
    SceneObject& state = UiBuilder::CreateStretched(box, name).Owner();
    Image& track =
        UiBuilder::CreatePanel(state, "Pill", pill, kLeft, Vec2(8.0f, 0.0f), Vec2(112.0f, 40.0f), false);
    track.pixelsPerUnitMultiplier = 0.6f;  // fully round ends
    track.raycastTarget = false;
    UiBuilder::CreateImage(track.Owner(), "Knob", Sprites::Get().Circle(), Color::White, on ? kRight : kLeft,
                           Vec2(on ? -4.0f : 4.0f, 0.0f), Vec2(33.0f))
        .raycastTarget = false;
    // The pill ends at 8 + 112 = 120, which leaves a gap of 30 before the word. Its width of 260
    // ends it at 410, inside the box of 430.
    Text& word = UiBuilder::CreateText(state, "State", "", 32.0f, kInk, kLeft, Vec2(150.0f, 0.0f),
                                       Vec2(kControlWidth - 170.0f, kBoxHeight), Text::Alignment::MiddleLeft);
    word.bold = true;
    word.wrap = false;
    word.raycastTarget = false;
    Translate(word, on ? "on" : "off");
    return state;
  }

  Toggle& SwitchRow(int index, const char* key) {
    SceneObject& row = Row(index, key);
    Image& box = UiBuilder::CreatePanel(row, "Switch", kTrack, kLeft, Vec2(kControlX - 30.0f, 0.0f),
                                        Vec2(kControlWidth, kBoxHeight), false);
    Toggle& toggle = box.Owner().AddComponent<Toggle>();
    toggle.targetGraphic = &box;
    // The toggle receives both pictures, one for each state; the box behind them stays the same
    // and serves as its target graphic.
    toggle.offMark = &SwitchState(box.Owner(), "Off", kOff, false);
    toggle.checkmark = &SwitchState(box.Owner(), "On", kOn, true);
    return toggle;
  }

  // Builds a box that shows one option out of a list. The options themselves arrive later, from
  // ShowOptionTexts.
  Choice& ChoiceRow(int index, const char* key) {
    SceneObject& row = Row(index, key);
    Image& box = UiBuilder::CreatePanel(row, "Choice", kTrack, kLeft, Vec2(kControlX - 30.0f, 0.0f),
                                        Vec2(kControlWidth, kBoxHeight), false);
    Choice& choice = box.Owner().AddComponent<Choice>();
    choice.targetGraphic = &box;
    // The arrows are pictures without a press area of their own, so a press on one lands on the
    // box and is the choice's to interpret. The anchor decides both the side and the picture.
    for (const auto& [name, anchor, x] :
         {std::tuple{"Previous", kLeft, 14.0f}, std::tuple{"Next", kRight, -14.0f}}) {
      UiBuilder::CreateImage(box.Owner(), name,
                             Sprites::Get().Find(anchor == kLeft ? "arrow-left" : "arrow-right"), kFill,
                             anchor, Vec2(x, 0.0f), Vec2(36.0f))
          .raycastTarget = false;
    }
    // 120 less than the box leaves 60 on each side, and an arrow takes up 14 + 36 = 50 of that.
    Text& label = UiBuilder::CreateText(box.Owner(), "Value", "", 34.0f, kInk, kCentre, Vec2(0.0f),
                                        Vec2(kControlWidth - 120.0f, kBoxHeight));
    label.bold = true;
    label.wrap = false;
    label.bestFit = true;
    label.maxSize = 34.0f;
    label.minSize = 20.0f;
    label.raycastTarget = false;
    choice.label = &label;
    return choice;
  }

  SceneObject& parent_;
  std::function<void()> onBack_;
  // Both are null until Build sets them, so no row helper may run before that.
  SettingsPage* page_ = nullptr;
  SceneObject* panel_ = nullptr;
};

}  // namespace

// Connects the controls to Settings and must run once, since a second call would add every
// listener again. The listeners hold a Ref to the page and test it, because a control's event
// could still fire when the page is gone.
void SettingsPage::Wire() {
  const Ref<SettingsPage> self(this);
  // A pointer to a member names the setting, so one listener body serves all six sliders. The
  // group matters only for those that play a sample.
  auto slider = [&](Ref<Slider>& control, float Settings::*field, Mixer::Group group, bool sample) {
    if (!control) return;
    control->onValueChanged.AddListener([self, field, group, sample](float v) {
      if (!self) return;
      // Not saved here: a drag sends many values, and writing the file for each would be wasteful.
      // The commit listener below does it once.
      self->Change([&](Settings& s) { s.*field = v; }, false);
      if (sample) self->PlaySample(group);
    });
    // Saved once the player lets go, or at each step of the keys or the pad.
    control->onCommit.AddListener([](float) { Settings::SaveToFile(); });
  };
  // The master volume is tried out with the effects sample. It therefore shares the time limit in
  // PlaySample with the effects slider.
  slider(masterVolume, &Settings::masterVolume, Mixer::Group::Effects, true);
  slider(musicVolume, &Settings::musicVolume, Mixer::Group::Music, true);
  slider(effectsVolume, &Settings::effectsVolume, Mixer::Group::Effects, true);
  slider(mouseSensitivity, &Settings::mouseSensitivity, Mixer::Group::Effects, false);
  slider(stickSensitivity, &Settings::stickSensitivity, Mixer::Group::Effects, false);
  slider(swipeSensitivity, &Settings::touchSensitivity, Mixer::Group::Effects, false);

  // A switch has no drag, so each change is complete and is saved straight away.
  auto toggle = [&](Ref<Toggle>& control, bool Settings::*field) {
    if (!control) return;
    control->onValueChanged.AddListener([self, field](bool on) {
      if (self) self->Change([&](Settings& s) { s.*field = on; }, true);
    });
  };
  toggle(invertY, &Settings::invertY);
  toggle(fullscreen, &Settings::fullscreen);
  toggle(touchControls, &Settings::touchMode);
  toggle(reduceMotion, &Settings::reduceMotion);

  if (frameRate) {
    frameRate->onValueChanged.AddListener([self](int index) {
      // The index is used to read kFrameRates, so anything outside it is dropped.
      if (!self || index < 0 || index >= static_cast<int>(kFrameRates.size())) return;
      // The new cap has to be stored before the texts are rebuilt, because ShowOptionTexts reads
      // it back to decide whether a foreign cap still needs showing.
      self->Change([&](Settings& s) { s.frameRateCap = kFrameRates[static_cast<size_t>(index)]; }, true);
      self->ShowOptionTexts();  // a cap of the file's own is no longer among the options
    });
  }
  if (language) {
    // The index is cast directly to the enum, so the options in ShowOptionTexts must stay in the
    // order of Settings::Language. The page's texts follow later, when OnUpdate notices the new
    // language revision.
    language->onValueChanged.AddListener([self](int index) {
      if (self) self->Change([&](Settings& s) { s.language = static_cast<Settings::Language>(index); }, true);
    });
  }
  if (nameTags) {
    // The three options stand in the order of Settings::NameTags; a fourth would need the bound
    // here and the list in ShowOptionTexts to grow together.
    nameTags->onValueChanged.AddListener([self](int index) {
      if (self && index >= 0 && index < 3)
        self->Change([&](Settings& s) { s.nameTags = static_cast<Settings::NameTags>(index); }, true);
    });
  }
  if (resetButton) {
    resetButton->onClick.AddListener([self] {
      if (self) self->ResetToDefaults();
    });
  }
  // Every switch and choice clicks as it turns; the sliders have their own samples.
  for (Button* b : {static_cast<Button*>(invertY.Get()), static_cast<Button*>(fullscreen.Get()),
                    static_cast<Button*>(touchControls.Get()), static_cast<Button*>(frameRate.Get()),
                    static_cast<Button*>(language.Get()), static_cast<Button*>(reduceMotion.Get()),
                    static_cast<Button*>(nameTags.Get()), resetButton.Get(), backButton.Get()}) {
    if (!b) continue;
    // The clip is looked up once while wiring and kept by the listener, not searched for on each
    // press.
    b->onClick.AddListener([clip = GameSounds::Clip("click")] { Audio::Get().PlayClip(clip, 0.7f); });
  }
}

// The one way the page writes settings: edit, announce, then reprint the numbers. Pass complete as
// false while a value is still moving, and save it separately afterwards.
void SettingsPage::Change(const std::function<void(Settings&)>& edit, bool complete) {
  edit(Settings::Get());
  Settings::Changed();
  // Read after Changed, so that OnUpdate does not take the page's own edit for one from elsewhere
  // and refresh every control in the middle of a drag.
  settingsSeen_ = Settings::Revision();
  ShowValues();
  if (complete) Settings::SaveToFile();
}

void SettingsPage::PlaySample(Mixer::Group group) {
  // Often enough to hear the level follow the handle, never a buzz while it is dragged.
  const double now = Time::UnscaledTime();
  // Each mixer group has its own clock, so a music sample does not hold back an effects sample.
  // Unscaled time keeps this working while the game's time is slowed or stopped.
  double& last = lastSample_[static_cast<size_t>(group)];
  // A negative time stands for a group that has not played yet. Samples that come too soon are
  // dropped, not queued.
  if (last >= 0.0 && now - last < kSampleInterval) return;
  last = now;
  // The sample goes out through the group being adjusted, so it is heard at the level just set.
  const AudioClipRef& clip = group == Mixer::Group::Music ? musicSample : effectsSample;
  if (clip) Audio::Get().PlayClip(clip, 0.8f, 1.0f, group);
}

void SettingsPage::ResetToDefaults() {
  // A freshly constructed Settings supplies the defaults, so they are not repeated here. Fields
  // are copied one by one and whatever else Settings holds stays as it is, which means a new row
  // on the page needs a line here too.
  const Settings defaults;
  Change(
      [&](Settings& s) {
        s.masterVolume = defaults.masterVolume;
        s.musicVolume = defaults.musicVolume;
        s.effectsVolume = defaults.effectsVolume;
        s.mouseSensitivity = defaults.mouseSensitivity;
        s.stickSensitivity = defaults.stickSensitivity;
        s.touchSensitivity = defaults.touchSensitivity;
        s.invertY = defaults.invertY;
        s.fullscreen = defaults.fullscreen;
        s.frameRateCap = defaults.frameRateCap;
        s.language = defaults.language;
        s.touchMode = defaults.touchMode;
        s.reduceMotion = defaults.reduceMotion;
        s.nameTags = defaults.nameTags;
      },
      true);
  // Change reprints only the numbers; the handles, switches and choices still stand at their old
  // places until this.
  Refresh();
}

// Rebuilds the words inside the choices, which carry no translation component of their own. The
// language revision is noted first, so OnUpdate calls this again only after another change.
void SettingsPage::ShowOptionTexts() {
  if (const LanguageManager* words = LanguageManager::Instance.Get()) languageSeen_ = words->Revision();
  if (frameRate) {
    std::vector<std::string> texts;
    for (int rate : kFrameRates) {
      texts.push_back(rate == Settings::kDisplayFrameRate     ? Localised("fpsdisplay")
                      : rate == Settings::kUnlimitedFrameRate ? Localised("fpsunlimited")
                                                              : std::to_string(rate));
    }
    // A cap of the player's own from the file is shown as it is until another is chosen.
    const int cap = Settings::Get().frameRateCap;
    // If 75 is not an offered rate, the option the control stands on reads "75" instead of its
    // usual text. Refresh has already moved the control to option 0 in that case, so that is the
    // one replaced.
    if (FrameRateIndex(cap) < 0) texts[static_cast<size_t>(frameRate->Index())] = std::to_string(cap);
    frameRate->SetOptions(std::move(texts));
  }
  // Each language by its own name, so a player who cannot read the current one still finds theirs.
  if (language) language->SetOptions({Localised("languagesystem"), "English", "Espa\xC3\xB1ol"});
  if (nameTags)
    nameTags->SetOptions({Localised("nametagsall"), Localised("nametagsnearby"), Localised("off")});
}

// Prints the six numbers beside the sliders. The two arrays and valueTexts run in parallel, in the
// order in which Build makes the rows, so all three must change together.
void SettingsPage::ShowValues() {
  const Slider* sliders[] = {masterVolume.Get(),     musicVolume.Get(),      effectsVolume.Get(),
                             mouseSensitivity.Get(), stickSensitivity.Get(), swipeSensitivity.Get()};
  const Settings& s = Settings::Get();
  const float values[] = {s.masterVolume,     s.musicVolume,      s.effectsVolume,
                          s.mouseSensitivity, s.stickSensitivity, s.touchSensitivity};
  // Bounded by both lists, so a page with fewer texts is fine. The first three are volumes and
  // print as percentages, the rest as factors.
  for (size_t i = 0; i < valueTexts.size() && i < std::size(values); ++i) {
    if (Text* t = valueTexts[i].Get(); t && sliders[i])
      t->SetText(i < 3 ? Percent(values[i]) : Factor(values[i]));
  }
}

// Copies every setting into its control. Unset controls are skipped, so the page also works with
// only some of them.
void SettingsPage::Refresh() {
  const Settings& s = Settings::Get();
  // Noted before the copying starts, so the next OnUpdate sees nothing new unless the settings
  // change again.
  settingsSeen_ = Settings::Revision();
  if (masterVolume) masterVolume->SetValue(s.masterVolume, false);
  if (musicVolume) musicVolume->SetValue(s.musicVolume, false);
  if (effectsVolume) effectsVolume->SetValue(s.effectsVolume, false);
  if (mouseSensitivity) mouseSensitivity->SetValue(s.mouseSensitivity, false);
  if (stickSensitivity) stickSensitivity->SetValue(s.stickSensitivity, false);
  if (swipeSensitivity) swipeSensitivity->SetValue(s.touchSensitivity, false);
  if (invertY) invertY->SetIsOn(s.invertY, false);
  if (fullscreen) fullscreen->SetIsOn(s.fullscreen, false);
  if (touchControls) touchControls->SetIsOn(s.touchMode, false);
  if (reduceMotion) reduceMotion->SetIsOn(s.reduceMotion, false);
  if (nameTags) nameTags->SetIndex(static_cast<int>(s.nameTags), false);
  if (frameRate) {
    const int index = FrameRateIndex(s.frameRateCap);
    // A cap not offered sits where the display's rate would; ShowOptionTexts names it.
    frameRate->SetIndex(index < 0 ? 0 : index, false);
  }
  if (language) language->SetIndex(static_cast<int>(s.language), false);
  // Must follow the frame rate's SetIndex, because a foreign cap is written over the option the
  // control stands on at this moment.
  ShowOptionTexts();
  ShowValues();
}

// OnUpdate follows changes only while the page runs, so whatever changed while it was hidden is
// caught up here.
void SettingsPage::OnEnable() {
  Refresh();
}

// Compares two counters each frame and does work only when one has moved. A settings change renews
// everything, while a language change alone needs only the option texts, which leaves the control
// positions untouched.
void SettingsPage::OnUpdate() {
  if (Settings::Revision() != settingsSeen_) Refresh();
  const LanguageManager* words = LanguageManager::Instance.Get();
  if (words && words->Revision() != languageSeen_) ShowOptionTexts();
}

// The drawing runs once, on the first call, and the static set keeps the sprite for later ones.
std::shared_ptr<Sprite> SettingsPage::GearIcon() {
  static const Sprites set({{"gear", [] {
                               using P = SpritePainter;
                               P p(128, 128);
                               const Vec2 c(64.0f);
                               P::Distance gear = P::Circle(c, 38.0f);
                               // Eight teeth: squares turned round the middle.
                               for (int i = 0; i < 8; ++i) {
                                 // Eighths of a full turn, so the teeth stand 45 degrees apart.
                                 const float a = 6.2831853f * float(i) / 8.0f;
                                 // across is along turned by a quarter, which gives each tooth its
                                 // width whatever its angle.
                                 const Vec2 along(std::cos(a), std::sin(a)), across(-along.y, along.x);
                                 // The base lies at radius 34, inside the body's 38, so no gap
                                 // shows where a tooth meets the curve. The tip reaches 56, and
                                 // the tooth narrows from 24 wide to 18.
                                 const Vec2 base = c + along * 34.0f, tip = c + along * 56.0f;
                                 gear =
                                     P::Union(gear, P::Polygon({base - across * 12.0f, tip - across * 9.0f,
                                                                tip + across * 9.0f, base + across * 12.0f}));
                               }
                               // Growing by 2 widens the outline all round, with the teeth
                               // reaching about 58 of the 64 available. The hole is cut after
                               // that, so it keeps its radius of 17.
                               p.Fill(P::Subtract(P::Grow(gear, 2.0f), P::Circle(c, 17.0f)), Color::White);
                               return p;
                             }()}});
  return set.Find("gear");
}

// The builder is a temporary, while the page it returns lives on under the parent. The page comes
// back inactive, so the caller has to activate it to show it.
SettingsPage& BuildSettingsPage(SceneObject& parent, std::function<void()> onBack) {
  return PageBuilder(parent, std::move(onBack)).Build();
}

}  // namespace romp
