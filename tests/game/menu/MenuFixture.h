#pragma once
// The game's own menu scene, headless: an in-memory store (optionally holding a saved record), our local
// advertisement provider with short delays, a recording audio backend, the UI's event system, and frames
// with scripted input (pointer taps on UI elements, keys, pad buttons).
#include <functional>
#include <optional>
#include <string>

#include "engine/ads/AdProvider.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/Json.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/menu/Scenes.h"
#include "game/menu/CountUpText.h"
#include "game/menu/Menu.h"
#include "game/session/LanguageManager.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"
#include "support/TestWorld.h"

namespace romp::test {

// A record with the starting skins, a name and these balances.
inline SaveData Record(int coins, int gems, std::vector<std::string> owned = {"common_sunny", "common_minty"},
                       std::string worn = "common_sunny") {
  SaveData r;
  r.playerName = "Ana";
  r.coins = coins;
  r.gems = gems;
  r.unlockedSkins = std::move(owned);
  r.currentSkin = std::move(worn);
  return r;
}

struct MenuOptions {
  bool holdAds = false;  // a finished ad waits for its close control, as in a window
  bool fill = true;      // the provider has ads to show
};

class MenuWorld {
 public:
  explicit MenuWorld(const std::optional<SaveData>& stored = std::nullopt, MenuOptions options = {})
      : store(stored ? MemoryStore::Map{{SaveManager::kKey, ToJson(*stored)}} : MemoryStore::Map{}) {
    Input::Get().Reset();
    DeviceStore::Set(&store);
    ads.loadDelay = 0.1f;
    ads.showDuration = 1.0f;
    ads.holdAfterCountdown = options.holdAds;
    ads.fill = options.fill;
    AdProvider::Set(&ads);
    audio = &RecordingAudioBackend::Install();
    world.platform.SetScreen({1280, 720, 60, 1.0f});
    world.loop.AddInputHook([this] {
      Input::Get().SyncFrame();
      if (next_) {
        auto act = std::move(next_);
        next_ = nullptr;
        act(Input::Get());
      }
    });
    events = UiModule::Install(world.loop);
    RegisterGameScenes(world.scenes);
    world.scenes.LoadScene("Menu");
    // The menu starts, the placements are made and their ads load.
    Step(12);
  }
  ~MenuWorld() {
    AdProvider::Set(nullptr);
    DeviceStore::Set(nullptr);
    Input::Get().Reset();
  }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  Menu& menu() { return *Menu::Instance; }
  SaveData& record() { return SaveManager::Instance->saveData; }
  LevelManager& levels() { return *LevelManager::Instance; }
  std::string Text(const std::string& key) { return LanguageManager::Instance->Text(key); }

  // The record a reopened store would read: what survives a crash now.
  SaveData Stored() const {
    SaveData r;
    const auto it = store.Snapshot().find(SaveManager::kKey);
    if (it != store.Snapshot().end()) static_cast<void>(FromJson(it->second, r));  // unreadable: defaults
    return r;
  }
  bool HasStored() const { return store.Snapshot().count(SaveManager::kKey) > 0; }

  // An object of the menu scene (or the persistent one) by path.
  SceneObject* Find(const std::string& path) {
    if (SceneObject* o = world.Active().Find(path)) return o;
    return world.scenes.PersistentScene().Find(path);
  }
  Button& ButtonAt(const std::string& path) { return *Find(path)->GetComponent<Button>(); }
  bool Shown(const Ref<SceneObject>& page) { return page && page->ActiveInHierarchy(); }
  // The label text of a button: its first text.
  std::string Label(Button& b) { return b.Owner().GetComponentInChildren<romp::Text>(true)->GetText(); }

  // One frame whose input is what act injects.
  void Frame(std::function<void(Input&)> act = {}) {
    next_ = std::move(act);
    world.Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  bool StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Frame();
    }
    return condition();
  }
  // Lets rolling counts and pop-in animations settle.
  void Settle() { Step(120); }

  // A mouse tap at the centre of a UI element: down in one frame, up in the next.
  void Tap(const std::string& path) {
    SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is hidden";
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenCenter();
    Frame([at](Input& in) {
      in.InjectMouseMove(at);
      in.InjectMouseButton(MouseButton::Left, true);
    });
    Frame([at](Input& in) { in.InjectMouseButton(MouseButton::Left, false); });
  }
  // A finger tap at the centre of a UI element, as on a touch screen.
  void TouchTap(const std::string& path) {
    SceneObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenCenter();
    Frame([at](Input& in) { in.InjectTouch(0, Touch::Phase::Began, at); });
    Frame([at](Input& in) { in.InjectTouch(0, Touch::Phase::Ended, at); });
  }
  void PressKey(romp::Key key) {
    Frame([key](Input& in) { in.InjectKey(key, true); });
    Frame([key](Input& in) { in.InjectKey(key, false); });
  }
  void Pad(Gamepad::Button button) {
    Frame([button](Input& in) { in.InjectGamepadButton(1, button, true); });
    Frame([button](Input& in) { in.InjectGamepadButton(1, button, false); });
  }
  void Type(const std::string& text) {
    Frame([text](Input& in) { in.InjectText(text); });
  }

  MemoryStore store;
  LocalAdProvider ads;
  RecordingAudioBackend* audio = nullptr;
  TestWorld world;
  std::shared_ptr<EventSystem> events;

 private:
  std::function<void(Input&)> next_;
};

// The number a count shows once it has rolled to its end.
inline int32_t Count(const Ref<romp::Text>& text) {
  if (const CountUpText* c = text->Owner().GetComponent<CountUpText>()) return c->Target();
  return std::stoi(text->GetText());
}

}  // namespace romp::test
