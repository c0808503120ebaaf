#pragma once
// The strip along the bottom of a page that says how to get round it without a pointer: which key or
// pad button chooses, goes back and (on pages with sliders and choices) changes a value. It names keys
// while the keyboard or the mouse was used last and pad buttons once the pad was, and hides for touch,
// where every control is in plain reach.
#include <array>

#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace romp {

class SceneObject;

class NavigationHints : public Behaviour {
 public:
  // What each entry does, in order: choose, back, change.
  enum Entry { kChoose, kBack, kChange, kEntries };

  std::array<Ref<Text>, kEntries> keys;  // the key or button of each entry
  Ref<SceneObject> strip;                // hidden for touch
  bool change = true;                    // the page has values to change with left and right

  // What an entry's key reads for a device ("Enter", "A", ...).
  static const char* KeyName(Entry entry, InputDevice device);
  InputDevice Shown() const { return shown_; }

  void OnStart() override { Show(Input::Get().LastDevice()); }
  void OnUpdate() override;

  // A strip at the bottom of parent (a page filling the screen); backKey names what back does on this
  // page ("back", or "resume" on the pause page).
  static NavigationHints& Build(SceneObject& parent, const char* backKey, bool change);

 private:
  void Show(InputDevice device);
  InputDevice shown_ = InputDevice::KeyboardMouse;
  bool started_ = false;
};

}  // namespace romp
