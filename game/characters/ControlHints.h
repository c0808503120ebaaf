#pragma once
// On-screen hints for a player new to the controls: which keys, buttons or swipes run, jump, slide and
// look, in the player's language and for the input in use (keyboard and mouse, a game controller, or
// touch). They stay until the player has played for a few seconds, then fade out and hide.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "game/characters/MobileController.h"

namespace romp {

class SceneObject;

class ControlHints : public Behaviour {
 public:
  enum class Mode { Keys, Pad, Touch };

  Ref<MobileController> controller;  // whose mode the hints follow; the scene's controller when empty
  float playTime = 4.0f;             // seconds of play (any input) before the hints fade
  float fadeTime = 1.0f;             // seconds of the fade
  std::array<Ref<Text>, 4> rows;     // run, jump, slide, look

  void OnStart() override;
  void OnUpdate() override;

  Mode CurrentMode() const { return mode; }
  float Played() const { return played; }
  // 1 while shown, falling to 0 during the fade.
  float Opacity() const { return opacity; }

  // The table keys of the rows for a mode: the control's name, then what it does.
  static std::array<std::pair<const char*, const char*>, 4> Keys(Mode mode);

  // A panel of four rows at the top left of parent (a canvas), its texts filled at start.
  static ControlHints& Build(SceneObject& parent, MobileController* controller = nullptr);

 private:
  Mode Wanted() const;
  void Fill();

  Mode mode = Mode::Keys;
  bool filled = false;
  uint64_t languageSeen = 0;  // the table's language revision the rows were filled in
  float played = 0.0f;
  float opacity = 1.0f;
  // The graphics under the panel, as of a hierarchy revision: looked up again only when objects or
  // components came, went or moved.
  std::vector<Graphic*> graphics;
  uint64_t graphicsRevision = ~uint64_t(0);
};

}  // namespace romp
