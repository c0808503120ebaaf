#pragma once
// The round HUD as the round scenes show it, built on the engine's UI: the level name sliding in
// during the opening flight, the big count popping at every number, the qualified counter at the top,
// the green qualified banner with its star and the orange round-over banner (one banner that pops in,
// holds, slides away and then switches itself off), the spectating control, the ceremony's remaining
// count, and in touch mode the joystick and the jump button. Every element is wired into the returned
// GameCanvas, and the elements that start hidden are hidden.
//
//   GameCanvas& hud = BuildGameCanvas(scene, {.controller = &input, .touchControls = true});
//   std::vector<Ref<Text>> tags = BuildNameTags(scene, bots + 1);
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/characters/MobileController.h"
#include "game/round/GameCanvas.h"

namespace romp {

struct HudOptions {
  MobileController* controller = nullptr;  // gets the joystick; the jump button presses its jump
  bool touchControls = false;              // show the joystick and the jump button
};

// Seconds from the banner's appearance until it switches itself off.
inline constexpr float kBannerSeconds = 2.4f;

GameCanvas& BuildGameCanvas(Scene& scene, const HudOptions& options = {});

// count name tags on their own canvas under the HUD: bold white texts whose bottom middle is placed
// on the screen point over a runner's head.
std::vector<Ref<Text>> BuildNameTags(Scene& scene, int count);

}  // namespace romp
