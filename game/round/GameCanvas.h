#pragma once
// The round's heads-up display: references to the elements that the round driver, the name tags,
// spectating and the ceremony show, hide and fill. It does nothing by itself beyond registering.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace romp {

class GameCanvas : public Behaviour {
 public:
  // The HUD of the loaded round scene; set at creation, never cleared.
  static Ref<GameCanvas> Instance;

  Ref<SceneObject> gameplayUI;           // the in-round HUD; hidden during the flight and the ceremony
  Ref<Text> qualifiedText;               // the qualified counter, "3/16"
  Ref<Image> banner;                     // qualified and round-over banner; starts hidden, hides itself
  std::shared_ptr<Sprite> orangeBanner;  // the round-over banner's picture
  Ref<Text> bannerText;
  Ref<SceneObject> star;     // decoration of the qualified banner
  Ref<SceneObject> counter;  // holder of the count
  Ref<Text> counterText;     // "3", "2", "1", go
  Ref<SceneObject> mapName;  // holder of the level name shown during the flight
  Ref<Text> mapNameText;
  Ref<SceneObject> spectating;  // the spectating control, shown once spectating begins
  Ref<SceneObject> jumpButton;  // touch jump button, hidden once spectating begins
  Ref<SceneObject> joystick;    // on-screen joystick, hidden once spectating begins
  Ref<Text> remainingText;      // the ceremony's remaining count and winner text

  void OnCreate() override { Instance = this; }

  // For the spectating control: watch the next runner.
  void SpectateNextPlayer();
};

}  // namespace romp
