/*
 * Gives the scene manager a builder for each scene under the name by which it is loaded. The names
 * are the link to the level catalogue, whose entries point to their scenes with the same strings,
 * so a scene renamed here must be renamed there too.
 */
#include "game/content/Scenes.h"

#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/content/BumbleMeadowScene.h"
#include "game/content/CannonCausewayScene.h"
#include "game/content/CharacterSandboxScene.h"
#include "game/content/CloverCrossingScene.h"
#include "game/content/DoorRushScene.h"
#include "game/content/GuessBlockScene.h"
#include "game/content/MenuScene.h"
#include "game/content/PlaygroundScene.h"
#include "game/content/RenderCheckScene.h"
#include "game/content/RoundCheckScene.h"
#include "game/content/SettingsCheckScene.h"
#include "game/content/SkinParadeScene.h"
#include "game/content/UiCheckScene.h"
#include "game/content/WhirlSummitScene.h"
#include "game/content/WobbleIslesScene.h"

namespace romp {

void RegisterGameScenes(SceneManager& scenes) {
  // First: the scene the game opens on, and the one every tournament returns to.
  scenes.Register("Menu", BuildMenu);
  // Settings are read inside the lambda, so each build of the scene picks up the touch mode of
  // that moment and not the one at registration.
  scenes.Register("Playground", [](Scene& scene) {
    PlaygroundOptions options;
    options.touchControls = Settings::Get().touchMode;
    BuildPlayground(scene, options);
  });
  scenes.Register("BumbleMeadow", BuildBumbleMeadow);
  scenes.Register("CloverCrossing", BuildCloverCrossing);
  scenes.Register("WobbleIsles", BuildWobbleIsles);
  scenes.Register("WhirlSummit", BuildWhirlSummit);
  scenes.Register("DoorRush", BuildDoorRush);
  scenes.Register("GuessBlock", BuildGuessBlock);
  scenes.Register("CannonCauseway", BuildCannonCauseway);
  scenes.Register("CharacterSandbox", [](Scene& scene) { BuildCharacterSandbox(scene); });
  scenes.Register("SkinParade", BuildSkinParade);
  // The builder also needs a character count, which the lambda supplies; six characters come to
  // about sixty primitives.
  scenes.Register("RenderCheck", [](Scene& scene) { BuildRenderCheck(scene, 6); });
  scenes.Register("UiCheck", BuildUiCheck);
  scenes.Register("RoundCheck", BuildRoundCheck);
  scenes.Register("RewardCheck", BuildRewardCheck);
  scenes.Register("SettingsCheck", BuildSettingsCheck);
  // Nothing in it: the loop can run before any course exists.
  scenes.Register("Empty", [](Scene& scene) { scene.CreateObject("Root"); });
}

}  // namespace romp
