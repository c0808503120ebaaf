#pragma once
// The full-screen advertisement page of our own local provider: while the provider has a card up, the
// page covers the game with a short animated card of the game, a countdown and, once the countdown has
// ended, a close control. A rewarded ad says when its reward is earned. Closing before the end (Escape or
// the pad's east button, as a phone's back key) pays nothing. It does nothing with any other provider,
// which draws its own ads.
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace romp {

class LocalAdProvider;

class AdCardPage : public Behaviour {
 public:
  // The page of the run (the first made); never cleared, absent once its object is gone.
  static Ref<AdCardPage> Instance;

  Ref<SceneObject> card;                 // everything shown while a card is up (a child of this object)
  Ref<RectTransform> panel;              // the card itself, which springs in when it appears
  Ref<Text> countdownText;               // whole seconds left
  Ref<SceneObject> countdown;            // the countdown badge, hidden when it ends
  Ref<Image> progress;                   // a filled bar along the card's foot
  Ref<Text> rewardText;                  // rewarded ads: "reward in ..." then "reward earned"
  Ref<Button> closeButton;               // appears when the countdown ends
  Ref<Transform> title;                  // bounces
  std::vector<Ref<Transform>> bobbers;   // icons that bob in a wave
  std::vector<Ref<Transform>> spinners;  // sparkles that turn

  // True while the page covers the screen.
  bool IsShown() const;
  // True while a card whose countdown is over waits for the player to close it.
  bool WaitsForClose() const;
  // Closes the card now, as the close control does (before the end of the countdown, no reward).
  void Close();

  void OnCreate() override;
  void OnUpdate() override;

 private:
  LocalAdProvider* Provider() const;
  void Localise(bool rewarded);

  float shownFor_ = 0.0f;  // seconds the current card has been up
  bool wasUp_ = false;
  int lastSeconds_ = -1;
};

}  // namespace romp
